/*
 * Drives a chain of asynchronous service calls in which each answer starts the next request: Init,
 * OnDependencies, InitializeService, FetchDataAsync, FetchComplete, OnActivated. Callbacks carry
 * the number of their chain and enter through Answer, which drops stale ones, disarms the time-out
 * and runs the work under Step's exception handling. All paths meet in EndChain, which clears
 * isLoading and notifies the listeners. The handlers supply defaults before the fetch and read the
 * store after activation.
 */
#include "core/RemoteConfig.h"

#include <exception>
#include <map>
#include <string>
#include <utility>

#include "core/GameRemoteConfigHandler.h"
#include "ads/AdvertisementRemoteConfigHandler.h"
#include "services/AdButtonRemoteConfigHandler.h"
#include "core/Logger.h"
#include "core/QDEventDispatcher.h"
#include "engine/log/Log.h"
#include "platform/AnalyticsService.h"
#include "platform/ConfigInfo.h"
#include "platform/DependencyStatus.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServiceTask.h"
#include "services/vantor/VDeviceInfoRepo.h"

namespace {

// All steps share this one timer name, so arming or cancelling acts on whichever step is waiting;
// there is one time-out at a time.
constexpr const char* kTimeoutInvoke = "StepTimeout";

platform::RemoteConfigService::Default StoreDefault(const RemoteConfigDefault& value) {
    struct {
        platform::RemoteConfigService::Default operator()(bool v) const { return v; }
        platform::RemoteConfigService::Default operator()(int64_t v) const { return v; }
        platform::RemoteConfigService::Default operator()(double v) const { return v; }
        platform::RemoteConfigService::Default operator()(const std::string& v) const { return v; }
        // The store keeps values as text: an object travels as its JSON.
        platform::RemoteConfigService::Default operator()(const nlohmann::json& v) const { return v.dump(); }
    } visitor;
    return std::visit(visitor, value);
}

}  // namespace

// Built on first use, so a module may install its factory during static initialisation, whatever
// the order of the source files.
std::array<RemoteConfig::HandlerFactory, RemoteConfig::kHandlerSlots>& RemoteConfig::Factories() {
    static std::array<HandlerFactory, kHandlerSlots> factories = [] {
        std::array<HandlerFactory, kHandlerSlots> made;
        made[static_cast<size_t>(HandlerSlot::Advertisement)] = [] {
            return std::make_unique<AdvertisementRemoteConfigHandler>();
        };
        made[static_cast<size_t>(HandlerSlot::AdButton)] = [] { return std::make_unique<AdButtonRemoteConfigHandler>(); };
        made[static_cast<size_t>(HandlerSlot::Game)] = [] { return std::make_unique<GameRemoteConfigHandler>(); };
        return made;
    }();
    return factories;
}

// Takes effect only for components constructed afterwards, because the constructor calls the
// factories once.
void RemoteConfig::SetHandlerFactory(HandlerSlot slot, HandlerFactory factory) {
    Factories()[static_cast<size_t>(slot)] = std::move(factory);
}

void RemoteConfig::ResetHandlerFactories() {
    for (auto& factory : Factories()) factory = nullptr;
    SetHandlerFactory(HandlerSlot::Game, [] { return std::make_unique<GameRemoteConfigHandler>(); });
}

// A factory may also return null and is then left out, so a position in handlers need not equal
// its slot number.
RemoteConfig::RemoteConfig() {
    for (auto& factory : Factories())
        if (factory)
            if (auto handler = factory()) handlers.push_back(std::move(handler));
}

void RemoteConfig::OnStart() { Init(); }

// The number and isLoading are both needed. If chain 1 timed out and chain 2 is running, a late
// answer carrying 1 fails the number test; if nothing was started since, the number still matches
// and isLoading stops it.
template <class F>
void RemoteConfig::Step(uint64_t chain, F&& step) {
    if (chain != chain_ || !isLoading) return;  // an answer of a chain that already ended
    try {
        step();
    } catch (const std::exception& e) {
        Logger::Error(e.what());
        EndChain();
    } catch (...) {
        Logger::Error("RemoteConfig: unknown exception");
        EndChain();
    }
}

template <class F>
void RemoteConfig::Answer(uint64_t chain, F&& step) {
    // Tested here as well as in Step, because a stale answer must not cancel the timer of the
    // chain now running.
    if (chain != chain_ || !isLoading) return;
    // Must come before the step, which usually arms the timer of the next request; cancelling
    // afterwards would remove that new timer.
    CancelInvoke(kTimeoutInvoke);
    Step(chain, std::forward<F>(step));
}

// The log line is kept as a bare pointer until the timer fires, so pass a string literal or other
// text that lives as long.
void RemoteConfig::ArmTimeout(uint64_t chain, double seconds, const char* logLine) {
    CancelInvoke(kTimeoutInvoke);
    engine::Ref<RemoteConfig> self(this);
    Invoke(kTimeoutInvoke, static_cast<float>(seconds), [self, chain, logLine] {
        if (RemoteConfig* config = self.get())
            config->Step(chain, [&] {
                Logger::Error(logLine);
                config->EndChain();
            });
    });
}

void RemoteConfig::EndChain() {
    // If a listener throws while a step is ending the chain, Step's handler calls this again;
    // isLoading is already false, so no second event follows.
    if (!isLoading) return;
    CancelInvoke(kTimeoutInvoke);
    // Cleared before the event goes out, so a listener may call Init and start a new chain at
    // once.
    isLoading = false;
    ++chainsEnded_;
    QDEventDispatcher::Notify(QDEventId::RemoteConfig);
}

void RemoteConfig::Init() {
    Logger::Error("RemoteConfig init");
    if (isLoading) return;
    isLoading = true;
    // A new number per chain is what lets Step and Answer tell late answers apart.
    const uint64_t chain = ++chain_;
    engine::Ref<RemoteConfig> self(this);
    Step(chain, [&] {
        platform::AnalyticsService::Instance().CheckAndFixDependencies([self, chain](platform::DependencyStatus status) {
            if (RemoteConfig* config = self.get()) config->Answer(chain, [&] { config->OnDependencies(status); });
        });
        // Armed after the request, which relies on the service answering on a later frame. An
        // answer from inside the call would run the next step first, and this line would then
        // replace that step's timer. If the request throws, no timer is armed and Step ends the
        // chain.
        ArmTimeout(chain, kDependencyTimeoutSeconds, "RemoteConfig dependency check timed out.");
    });
}

void RemoteConfig::OnDependencies(platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        engine::log::Error(engine::Str("RemoteConfig dependencies not available: ", platform::DependencyStatusName(status)));
        EndChain();
        return;
    }
    Logger::Error("RemoteConfig DependencyStatus.Available");
    InitializeService();
    // Handled locally because the defaults request is already under way, and an exception reaching
    // Step would end the chain.
    try {
        platform::AnalyticsService::Instance().SetUserId(Vantor::VDeviceInfoRepo::DeviceId());
    } catch (const std::exception& e) {
        Logger::Error(e.what());  // the chain goes on without a user id
    }
}

// On a duplicate key the first handler in slot order wins and the later value is only logged. A
// handler that throws does not stop the others from adding theirs.
void RemoteConfig::InitializeService() {
    RemoteConfigDefaults defaults;
    for (auto& handler : handlers) {
        try {
            for (auto& [key, value] : handler->GetDefaults()) {
                if (defaults.contains(key))
                    Logger::Error("An item with the same key has already been added. Key: " + key);
                else
                    defaults.emplace(key, std::move(value));
            }
        } catch (const std::exception& e) {
            Logger::Error(e.what());
        }
    }

    Logger::Error("RemoteConfig SetDefaultsAsync");
    std::map<std::string, platform::RemoteConfigService::Default> storeDefaults;
    for (const auto& [key, value] : defaults) storeDefaults.emplace(key, StoreDefault(value));
    engine::Ref<RemoteConfig> self(this);
    const uint64_t chain = chain_;
    Step(chain, [&] {
        // The task's outcome is not read: any answer in time leads on to the fetch.
        platform::RemoteConfigService::Instance().SetDefaultsAsync(storeDefaults, [self, chain](const platform::ServiceTask&) {
            if (RemoteConfig* config = self.get())
                config->Answer(chain, [&] {
                    Logger::Error("RemoteConfig configured and ready!");
                    config->FetchDataAsync();
                });
        });
        ArmTimeout(chain, kDefaultsTimeoutSeconds, "RemoteConfig SetDefaultsAsync timed out.");
    });
}

// Does its work only while a chain is running, since Step returns at once when isLoading is false.
void RemoteConfig::FetchDataAsync() {
    Logger::Error("RemoteConfig FetchDataAsync");
    engine::Ref<RemoteConfig> self(this);
    const uint64_t chain = chain_;
    Step(chain, [&] {
        platform::RemoteConfigService::Instance().FetchAsync(
            kCacheExpirationSeconds, [self, chain](const platform::ServiceTask& task) {
                if (RemoteConfig* config = self.get()) config->Answer(chain, [&] { config->FetchComplete(task); });
            });
        ArmTimeout(chain, kFetchTimeoutSeconds, "Fetch timed out.");
    });
}

// The task's outcome is only logged; the store's lastFetchStatus decides what follows. A canceled
// task with status Success still goes on to activation.
void RemoteConfig::FetchComplete(const platform::ServiceTask& task) {
    CancelInvoke(kTimeoutInvoke);
    switch (task.outcome) {
        case platform::TaskOutcome::Canceled: Logger::Error("Fetch canceled."); break;
        case platform::TaskOutcome::Faulted: Logger::Error("Fetch encountered an error."); break;
        case platform::TaskOutcome::Completed: Logger::Error("Fetch completed successfully!"); break;
    }
    platform::RemoteConfigService& store = platform::RemoteConfigService::Instance();
    const platform::ConfigInfo& info = store.Info();
    // Each case must either end the chain or start a request with a time-out. Otherwise isLoading
    // would stay true, the event would not come and Init would return early from then on.
    switch (info.lastFetchStatus) {
        case platform::LastFetchStatus::Success: {
            engine::Ref<RemoteConfig> self(this);
            const uint64_t chain = chain_;
            // Needs no Step of its own when reached through Answer, whose Step already catches
            // what is thrown here.
            store.ActivateAsync([self, chain](const platform::ServiceTask&, bool) {
                if (RemoteConfig* config = self.get()) config->Answer(chain, [&] { config->OnActivated(); });
            });
            ArmTimeout(chain, kActivateTimeoutSeconds, "Activate timed out.");
            break;
        }
        case platform::LastFetchStatus::Pending:
            Logger::Error("Latest Fetch call still pending.");
            EndChain();
            break;
        case platform::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
                Logger::Error("Fetch throttled until " + platform::ConfigInfo::FormatTime(info.throttledEndTime));
            else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
                Logger::Error("Fetch failed for unknown reason");
            // Reached for every failure reason, including one that is not logged above.
            EndChain();
            break;
    }
}

void RemoteConfig::OnActivated() {
    const platform::ConfigInfo& info = platform::RemoteConfigService::Instance().Info();
    Logger::ErrorFormat("Remote data loaded and ready (last fetch time {0}).", platform::ConfigInfo::FormatTime(info.fetchTime));
    // Runs before EndChain, so that the handlers have had the fetched values by the time listeners
    // receive the event.
    GetData();
    EndChain();
}

void RemoteConfig::GetData() {
    platform::RemoteConfigService& store = platform::RemoteConfigService::Instance();
    for (auto& handler : handlers) {
        try {
            handler->HandleData(store);
        } catch (const std::exception& e) {
            Logger::Error(e.what());
        }
    }
}

void RemoteConfig::ShowKeys() {
    const std::vector<std::string> keys = platform::RemoteConfigService::Instance().Keys();
    engine::log::Info("Current Keys:");
    for (const auto& key : keys) engine::log::Info(" " + key);
    engine::log::Info("Level config keys:");
    // rfind with position 0 tests the prefix only: "config_level_s1" matches, "my_config_level_s1"
    // does not.
    for (const auto& key : keys)
        if (key.rfind("config_level_s", 0) == 0) engine::log::Info(" " + key);
}
