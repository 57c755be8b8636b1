/*
 * Keeps one shared copy of the analytics switches, loaded on first use and replaced whenever a
 * configuration pull succeeds. Readers hold a shared pointer, so a replacement leaves the copy
 * they are using intact.
 */
#include "services/vantor/AnalyticConfig.h"

#include <mutex>

#include "services/vantor/VantorConfig.h"

namespace Vantor {

namespace {
struct State {
    std::mutex mutex;
    std::shared_ptr<const AnalyticConfig> instance;
    VEvent::Id subscription = 0;
};
State& GetState() {
    static State* const state = new State();
    return *state;
}
}  // namespace

std::shared_ptr<const AnalyticConfig> AnalyticConfigs::Instance() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Loaded with the mutex held, so VantorConfig::Instance must not call back into this class.
    if (!state.instance) state.instance = VantorConfig::Instance<AnalyticConfig>();
    return state.instance;
}

void AnalyticConfigs::AssignEvent() {
    State& state = GetState();
    if (state.subscription) return;
    state.subscription = VantorConfig::OnUpdateFromNet.Subscribe([] {
        // Loaded before locking, so readers wait only for the swap.
        auto fresh = VantorConfig::Instance<AnalyticConfig>();
        State& s = GetState();
        std::lock_guard lock(s.mutex);
        s.instance = std::move(fresh);
    });
}

void AnalyticConfigs::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.instance.reset();
    state.subscription = 0;
}

}  // namespace Vantor
