#pragma once
// Runs the remote-configuration chain: dependency check, the handlers' defaults, fetch, activation,
// the handlers' HandleData, then QDEventId::RemoteConfig on the event bus.
//
// Every way a chain ends raises the event exactly once (the fetched values published, or the
// defaults and cached values still in force), so whoever waits on it never waits forever: each step
// that waits on the service (dependency check, defaults, fetch, activation) has its own time-out, a
// step that has not answered by then ends the chain as failed, and its late answer is ignored.
// Continuations run on the main thread (the service calls back on a later frame).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/BaseRemoteConfigHandler.h"
#include "core/SingletonComponent.h"
#include "engine/scene/ComponentRegistry.h"

namespace platform {
struct ServiceTask;
enum class DependencyStatus;
}  // namespace platform

class RemoteConfig : public SingletonComponent<RemoteConfig> {
public:
    TH_COMPONENT(RemoteConfig)

    // How long each step may wait for the service (frame time).
    static constexpr double kDependencyTimeoutSeconds = 10;
    static constexpr double kDefaultsTimeoutSeconds = 10;
    static constexpr double kFetchTimeoutSeconds = 15;
    static constexpr double kActivateTimeoutSeconds = 10;
    static constexpr double kCacheExpirationSeconds = 0;  // always ask the service

    // The handlers' places, in the order they run. The ad settings and ad button handlers belong to
    // their modules, which install factories for them before the component is created.
    enum class HandlerSlot { Advertisement = 0, AdButton = 1, Game = 2 };
    static constexpr size_t kHandlerSlots = 3;
    using HandlerFactory = std::function<std::unique_ptr<BaseRemoteConfigHandler>()>;
    static void SetHandlerFactory(HandlerSlot slot, HandlerFactory factory);
    // Only the game handler again (tests).
    static void ResetHandlerFactories();

    RemoteConfig();

    // Made at construction from the installed factories, in slot order; empty slots are left out.
    std::vector<std::unique_ptr<BaseRemoteConfigHandler>> handlers;
    bool isLoading = false;

    // Starts a chain unless one is running.
    void Init();
    // Collects and sets the defaults, then fetches.
    void InitializeService();
    void FetchDataAsync();
    void FetchComplete(const platform::ServiceTask& task);
    // HandleData of every handler in order; one handler's exception is logged and the next follows.
    void GetData();
    void ShowKeys();

    // Chains started and ended since the component was made (tests and diagnostics).
    uint64_t chainsStarted() const { return chain_; }
    uint64_t chainsEnded() const { return chainsEnded_; }

protected:
    void OnStart() override;

private:
    // Runs `step` for the current chain only; an exception ends the chain (logged).
    template <class F>
    void Step(uint64_t chain, F&& step);
    // Runs `step` for an answer of the current chain: the waiting step's time-out is disarmed first.
    template <class F>
    void Answer(uint64_t chain, F&& step);
    // A step that waits on the service ends the chain with `logLine` unless answered in time.
    void ArmTimeout(uint64_t chain, double seconds, const char* logLine);
    void OnDependencies(platform::DependencyStatus status);
    void OnActivated();
    // Clears isLoading and raises the event; later answers of this chain are ignored.
    void EndChain();

    uint64_t chain_ = 0;
    uint64_t chainsEnded_ = 0;
    static std::array<HandlerFactory, kHandlerSlots>& Factories();
};
