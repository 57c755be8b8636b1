/*
 * Remembers which thread is the main one and empties a queue of actions on it, one entry per raise
 * of the host's update event. Init records the calling thread and subscribes the step, while
 * OnPreContinue only records the thread. The thread id and its flag are atomics, so workers can
 * ask without a lock.
 */
#include "services/vantor/VThreadService.h"

#include <atomic>

#include "engine/log/Log.h"
#include "services/vantor/VAction.h"
#include "services/vantor/VGameObj.h"
#include "services/vantor/VGenerics.h"
#include "services/vantor/VSdkException.h"

namespace Vantor {

namespace {
std::atomic<bool> g_hasMainThread{false};
std::atomic<std::thread::id> g_mainThread{};
VEvent::Id g_stepSubscription = 0;

void SetMainThread() {
    // The id goes in before the flag, so a reader that sees the flag also sees a recorded id. In
    // the reverse order it could read the default id, which matches no running thread.
    g_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
    g_hasMainThread.store(true, std::memory_order_release);
}
}  // namespace

void VThreadService::Init() {
    SetMainThread();
    // Zero means not attached; without this check a second Init would run the step twice per
    // event.
    if (!g_stepSubscription) g_stepSubscription = VGameObj::OnUpdateEvent.Subscribe(MainThreadStep);
}

std::optional<std::thread::id> VThreadService::MainThreadId() {
    if (!g_hasMainThread.load(std::memory_order_acquire)) return std::nullopt;
    return g_mainThread.load(std::memory_order_acquire);
}

bool VThreadService::IsMainThread() {
    const auto id = MainThreadId();
    return id && *id == std::this_thread::get_id();
}

VQueue<std::shared_ptr<MainThreadAction>>& VThreadService::MainThreadActions() {
    static auto* const queue = new VQueue<std::shared_ptr<MainThreadAction>>();  // workers use it until exit
    return *queue;
}

void VThreadService::MainThreadStep() {
    auto action = MainThreadActions().TryDequeue();
    // A null entry is dropped and still uses up this step.
    if (!action || !*action) return;
    try {
        (*action)->Invoke();
    } catch (...) {
        TH_LOG_ERROR("Vantor: a main-thread action failed: ", ExceptionMessage(std::current_exception()));
    }
}

void VThreadService::Reset() {
    g_hasMainThread.store(false, std::memory_order_release);
    MainThreadActions().Clear();
    if (g_stepSubscription) VGameObj::OnUpdateEvent.Unsubscribe(g_stepSubscription);
    g_stepSubscription = 0;
}

void VThreadService::OnPreContinue() { SetMainThread(); }

}  // namespace Vantor

namespace Vantor {
namespace {
const bool g_registered = VGenerics::Register<IPioneerService>("Vantor.VThreadService", 0, [] {
    return std::make_shared<VThreadService>();
});
}  // namespace
}  // namespace Vantor
