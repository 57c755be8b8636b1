/*
 * Keeps the advertising identifier in memory behind a mutex, in front of the copy in the data
 * pool. Fetch begins with the pooled value, replaces it when the platform answers, and puts the
 * result in memory; AdvertisingId loads from the pool if it is asked first.
 */
#include "services/vantor/VantorAdvertisingId.h"

#include <mutex>
#include <optional>

#include "platform/AdvertisingIdClient.h"
#include "services/vantor/VDataPool.h"
#include "services/vantor/VGenerics.h"
#include "services/vantor/VPlayerInfoRepo.h"

namespace Vantor {

namespace {
struct State {
    std::mutex mutex;
    // None means not loaded yet. An empty text counts as loaded, so the pool is not asked again.
    std::optional<std::string> id;
};
State& GetState() {
    static State* const state = new State();
    return *state;
}

const bool g_registered = VGenerics::Register<IVInit>("Vantor.VantorAdvertisingId", 10, [] {
    return std::make_shared<VantorAdvertisingId>();
});
}  // namespace

std::string VantorAdvertisingId::AdvertisingId() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.id) state.id = VDataPool::Instance().GetOrDefault<std::string>(kPoolKey, "");
    return *state.id;
}

void VantorAdvertisingId::Fetch() {
    std::string id = VDataPool::Instance().GetOrSet<std::string>(kPoolKey, "");
    try {
        // If this call throws, id still holds the pooled value, and neither the pool nor the
        // player property is touched.
        id = platform::AdvertisingIdClient::Instance().getAdvertisingIdInfo().id;
        VDataPool::Instance().Save(kPoolKey, id);
        VPlayerInfoRepo::SelfDefine::AddProperty("advertisingId", id);
    } catch (...) {
        // No advertising service on this device: the stored identifier stays in force.
    }
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.id = std::move(id);
}

engine::Routine VantorAdvertisingId::Init() {
    Fetch();
    co_return;
}

void VantorAdvertisingId::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.id.reset();
}

}  // namespace Vantor
