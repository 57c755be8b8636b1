// The remote-configuration chain through the real frame loop: how each outcome ends (statics,
// isLoading, the event raised once), one chain per Init burst, each step's time-out, and the checks on
// fetched and cached time-limit texts.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/GameRemoteConfigHandler.h"
#include "core/QDEventDispatcher.h"
#include "core/RemoteConfig.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "core/TimeLimit.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "platform/AnalyticsService.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/RemoteConfigService.h"

using platform::AnalyticsService;
using platform::DependencyStatus;
using platform::RemoteConfigService;
using Fetch = RemoteConfigService::ScriptedFetch;

namespace {

// One frame at 60 frames per second, so seconds divided by kStep gives a number of frames: 2 s is
// about 120 ticks.
constexpr double kStep = 1.0 / 60.0;
// Two rows: the pair -1/-1 is the catch-all with 100, and room 2, level 1 has its own limit of 45.
constexpr const char* kRemoteTable = R"({"data":[{"room":-1,"level":-1,"time":100},{"room":2,"level":1,"time":45}]})";

// A handler of the other modules' slots, with behaviour chosen per test.
class ProbeHandler : public BaseRemoteConfigHandler {
public:
    // Left as they are, these functions offer no defaults and ignore the data, so a test replaces
    // just the one it needs.
    std::function<RemoteConfigDefaults()> defaults = [] { return RemoteConfigDefaults{}; };
    std::function<void(RemoteConfigService&)> handle = [](RemoteConfigService&) {};
    RemoteConfigDefaults GetDefaults() override { return defaults(); }
    void HandleData(RemoteConfigService& store) override { handle(store); }
};

class RemoteConfigTest : public CoreTest {
protected:
    RemoteConfigTest() {
        ScriptServices();
        // Registered once per test. Table tests only set the counter back to zero between cases,
        // so one listener counts throughout and an event is never counted twice.
        eventCallback_ = QDEventDispatcher::Register(QDEventId::RemoteConfig, [this](const std::any&) { ++events_; });
    }
    // The services, the handler's statics and the slot factories outlive the fixture, so they are
    // reset after the test as well as before it; otherwise a script left over from one test would
    // answer the next.
    ~RemoteConfigTest() override { ResetServices(); }
    static void ResetServices() {
        RemoteConfigService::Instance().Reset();
        AnalyticsService::Instance().Reset();
        platform::MainThreadDispatcher::Clear();
        GameRemoteConfigHandler::ResetStatics();
        RemoteConfig::ResetHandlerFactories();
    }
    static RemoteConfigService& service() { return RemoteConfigService::Instance(); }
    static AnalyticsService& analytics() { return AnalyticsService::Instance(); }
    // Services reset and scripted, nothing else installed.
    static void ScriptServices() {
        ResetServices();
        service().SetMode(RemoteConfigService::Mode::Scripted);
        analytics().SetMode(AnalyticsService::Mode::Scripted);
    }
    // A fresh case of a table: scripted services, no event counted yet, then the case's script.
    void FreshCase(const std::function<void()>& script) {
        // The reset comes first because it clears whatever has been scripted; a script run before
        // it would be lost.
        ScriptServices();
        events_ = 0;
        script();
    }

    // The component as a scene holds it: its first frame starts the chain.
    RemoteConfig* Create() {
        auto* object = engine::SceneObject::Create("RemoteConfig");
        // Adding the component builds its handlers but starts no chain. Until the first tick a
        // test can still set up the probes or call Init itself.
        config_ = object->AddComponent<RemoteConfig>();
        return config_;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.Tick(kStep);
    }
    // Starts the chain: the component's first frame in the first case, a new Init in a later one.
    void StartChain() {
        // One component serves all cases of a table. It starts by itself only on its first frame,
        // so later cases need an explicit Init.
        if (!config_) Create();
        else config_->Init();
    }
    // Runs frames until the chain ended (or `limit` frames passed).
    void RunChain(int limit = 120) {
        // The first frame runs unconditionally: on a new component isLoading is still false before
        // that frame, and the loop would otherwise stop without starting anything. The default
        // limit of 120 frames is 2 s of game time.
        for (int i = 0; i < limit && (i == 0 || config_->isLoading); ++i) world_.Tick(kStep);
    }
    // A slot filled with a probe before the component is made.
    void InstallProbe(RemoteConfig::HandlerSlot slot) {
        // A shared cell links the test to a handler that does not exist yet. The factory runs when
        // the component is made, stores the raw pointer in the cell and hands the ownership to the
        // component.
        auto probe = std::make_shared<ProbeHandler*>(nullptr);
        RemoteConfig::SetHandlerFactory(slot, [probe] {
            auto made = std::make_unique<ProbeHandler>();
            *probe = made.get();
            return made;
        });
        probes_.push_back(probe);
    }
    // The index follows the order of the InstallProbe calls, not the slot. The pointer is null
    // until Create has run, and it is valid only as long as the component keeps its handler.
    ProbeHandler* Probe(size_t index) const { return *probes_.at(index); }

    RemoteConfig* config_ = nullptr;
    int events_ = 0;
    QDEventDispatcher::Callback eventCallback_;
    std::vector<std::shared_ptr<ProbeHandler*>> probes_;
};

TEST_F(RemoteConfigTest, EveryOutcomeEndsTheChainWithOneEvent) {
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* logLine;
        bool published;  // the fetched tool_effect reached the statics
    };
    // Neither value matches what the statics hold without a fetch (false and 300), so the checks
    // can tell a published result from an untouched one.
    const std::map<std::string, std::string> values{{"tool_effect", "true"}, {"coin_reward", "500"}};
    const Case cases[] = {
        {"success", [&] { service().QueueFetch(Fetch::Succeed(values)); }, "Remote data loaded and ready (last fetch time ", true},
        {"pending", [] { service().QueueFetch(Fetch::Of(Fetch::Kind::Pending)); }, "Latest Fetch call still pending.", false},
        {"throttled", [] { service().QueueFetch(Fetch::Of(Fetch::Kind::Throttled)); }, "Fetch throttled until ", false},
        {"error", [] { service().QueueFetch(Fetch::Of(Fetch::Kind::Error)); }, "Fetch failed for unknown reason", false},
        {"canceled", [] { service().QueueFetch(Fetch::Of(Fetch::Kind::Canceled)); }, "Fetch canceled.", false},
        {"missing dependencies", [] { analytics().ScriptDependencies(DependencyStatus::UnavailableMissing); },
         "RemoteConfig dependencies not available: UnavailableMissing", false},
        {"dependency check throws", [] { analytics().ScriptDependencyCheckThrow("check exploded"); }, "check exploded", false},
        {"set defaults throws",
         [] { service().ScriptThrow(RemoteConfigService::Operation::SetDefaults, "defaults exploded"); },
         "defaults exploded", false},
        {"fetch throws", [] { service().QueueFetch(Fetch::Of(Fetch::Kind::Throw)); }, "scripted failure", false},
        {"activate throws",
         [&] {
             // The fetch succeeds here and only the activation fails, so this row shows that
             // fetched values do not reach the statics before they are activated.
             service().QueueFetch(Fetch::Succeed(values));
             service().ScriptThrow(RemoteConfigService::Operation::Activate, "activate exploded");
         },
         "activate exploded", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshCase(c.script);
        engine::log::ScopedCapture capture;
        StartChain();
        RunChain();
        EXPECT_FALSE(config_->isLoading);
        EXPECT_EQ(events_, 1);
        EXPECT_TRUE(capture.Contains(c.logLine));
        EXPECT_EQ(GameRemoteConfigHandler::tool_effect, c.published);
        EXPECT_EQ(GameRemoteConfigHandler::coin_reward, c.published ? 500 : 300);
        // None of the scripted values contains a time-limit text, so even the successful case has
        // to keep the built-in table.
        EXPECT_EQ(GameRemoteConfigHandler::CurrentTimeLimit(), TimeLimit::BuiltIn());
        // A few frames past the end would expose a second event raised by a step that was still
        // running.
        Frames(5);
        EXPECT_EQ(events_, 1) << "nothing arrives after the end";
    }
}

TEST_F(RemoteConfigTest, SuccessRunsEveryStepAndSetsTheAnalyticsUserId) {
    // 4294967301 is 2^32 + 5, so keeping the low 32 bits leaves 5. The text "yes" has to read as
    // true, and coin_reward is left out on purpose so that its value comes from the defaults.
    service().QueueFetch(Fetch::Succeed({{"level_check_internet", "4294967301"}, {"useIAR", "yes"},
                                         {"cf_timeLimit", kRemoteTable}, {"config_level_s1", "x"}}));
    engine::log::ScopedCapture capture;
    Create();
    RunChain();
    for (const char* line : {"RemoteConfig init", "RemoteConfig DependencyStatus.Available", "RemoteConfig SetDefaultsAsync",
                             "RemoteConfig configured and ready!", "RemoteConfig FetchDataAsync",
                             "Fetch completed successfully!"})
        EXPECT_TRUE(capture.Contains(line)) << line;
    EXPECT_EQ(GameRemoteConfigHandler::level_check_internet, 5) << "read as 64 bits, narrowed to 32";
    EXPECT_TRUE(GameRemoteConfigHandler::useIAR);
    std::string error;
    EXPECT_EQ(GameRemoteConfigHandler::CurrentTimeLimit(), *TimeLimit::Parse(kRemoteTable, error));
    // The cached text is parsed before it is compared, since it may be laid out differently from
    // the fetched text while holding the same rows.
    EXPECT_EQ(*TimeLimit::Parse(engine::Prefs::Instance().GetString("cf_timeLimit"), error),
              *TimeLimit::Parse(kRemoteTable, error));
    EXPECT_EQ(analytics().UserId(), Vantor::VDeviceInfoRepo::DeviceId());  // the SDK's device id
    EXPECT_EQ(service().GetValue("coin_reward").source(), platform::ValueSource::Default);

    config_->ShowKeys();
    EXPECT_TRUE(capture.Contains("Current Keys:"));
    EXPECT_EQ(capture.sink().Count(" config_level_s1"), 2u) << "listed among all keys and among the level keys";
}

TEST_F(RemoteConfigTest, InitTwiceInOneFrameStartsOneChainAndALaterInitAnother) {
    service().QueueFetch(Fetch::Succeed({{"coin_reward", "1"}}));
    Create();
    // Both calls come before the first frame, which would start a chain by itself. All three
    // requests must end up as one chain, seen below as one dependency check, one fetch and one
    // event.
    config_->Init();
    config_->Init();
    RunChain();
    EXPECT_EQ(analytics().DependencyCheckCount(), 1);
    EXPECT_EQ(service().FetchCount(), 1);
    EXPECT_EQ(events_, 1);
    EXPECT_EQ(config_->chainsStarted(), 1u);

    // After the end a complete new chain runs: defaults from the current statics, fetch, event.
    service().QueueFetch(Fetch::Of(Fetch::Kind::Error));
    config_->Init();
    // Init sets isLoading at once, without waiting for a frame, so a caller can rely on it
    // directly after the call.
    EXPECT_TRUE(config_->isLoading);
    RunChain();
    EXPECT_EQ(service().FetchCount(), 2);
    EXPECT_EQ(events_, 2);
    EXPECT_EQ(service().GetValue("coin_reward").StringValue(), "1") << "the fetched value stays active";
}

TEST_F(RemoteConfigTest, AFetchWithoutAnswerTimesOutAndItsLateAnswerIsIgnored) {
    // The answer is due 5 s after the time-out, so the chain has to end without it.
    service().QueueFetch(Fetch::Succeed({{"tool_effect", "true"}}, RemoteConfig::kFetchTimeoutSeconds + 5));
    engine::log::ScopedCapture capture;
    Create();
    // The checks stand 1 s before and 1 s after the time-out. The cast to int can drop part of a
    // frame, and the margin absorbs that.
    Frames(static_cast<int>((RemoteConfig::kFetchTimeoutSeconds - 1) / kStep));
    EXPECT_TRUE(config_->isLoading);
    EXPECT_EQ(events_, 0);
    Frames(static_cast<int>(2 / kStep));
    EXPECT_FALSE(config_->isLoading);
    EXPECT_EQ(events_, 1);
    EXPECT_TRUE(capture.Contains("Fetch timed out."));

    Frames(static_cast<int>(5 / kStep));  // the answer arrives now
    // Shows that the late answer really came in: the clock is now about 6 s past the time-out and
    // the answer was due at 5 s. Without this check the next ones could pass simply because
    // nothing had arrived yet.
    EXPECT_EQ(service().OutstandingFetches(), 0);
    EXPECT_EQ(events_, 1);
    EXPECT_FALSE(GameRemoteConfigHandler::tool_effect);
    EXPECT_FALSE(config_->isLoading);
}

TEST_F(RemoteConfigTest, ASilentStepEndsTheChainAtItsTimeOutWithOneEventAndTheNextChainRuns) {
    struct Case {
        const char* name;
        std::function<void()> script;
        // Measured from the start of the chain, which holds only because the steps before the
        // silent one take next to no time. A row that delayed an earlier step would need that
        // delay added.
        double timeout;  // seconds from the start of the chain, the earlier steps answering at once
        const char* logLine;
    };
    const Case cases[] = {
        {"dependency check", [] { analytics().ScriptDependencySilence(); }, RemoteConfig::kDependencyTimeoutSeconds,
         "RemoteConfig dependency check timed out."},
        {"defaults", [] { service().ScriptSilence(RemoteConfigService::Operation::SetDefaults); },
         RemoteConfig::kDefaultsTimeoutSeconds, "RemoteConfig SetDefaultsAsync timed out."},
        {"fetch", [] { service().QueueFetch(Fetch::Of(Fetch::Kind::Silence)); }, RemoteConfig::kFetchTimeoutSeconds,
         "Fetch timed out."},
        {"activation",
         [] {
             // The fetch has to succeed first, or the chain would end before it reached the
             // activation that stays silent.
             service().QueueFetch(Fetch::Succeed({{"tool_effect", "true"}}));
             service().ScriptSilence(RemoteConfigService::Operation::Activate);
         },
         RemoteConfig::kActivateTimeoutSeconds, "Activate timed out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshCase(c.script);
        engine::log::ScopedCapture capture;
        StartChain();
        // Stops half a second before the time-out; the following second ends half a second after
        // it. That margin also covers the few frames used by the earlier steps.
        Frames(static_cast<int>((c.timeout - 0.5) / kStep));
        EXPECT_TRUE(config_->isLoading);
        EXPECT_EQ(events_, 0);
        Frames(static_cast<int>(1 / kStep));
        EXPECT_FALSE(config_->isLoading);
        EXPECT_EQ(events_, 1);
        EXPECT_TRUE(capture.Contains(c.logLine));
        EXPECT_FALSE(GameRemoteConfigHandler::tool_effect) << "the defaults stay in force";
        // Twenty more seconds leave room for a leftover timer or answer to raise a second event.
        Frames(static_cast<int>(20 / kStep));
        EXPECT_EQ(events_, 1);

        // The service answers again: the next chain runs through and publishes.
        service().QueueFetch(Fetch::Succeed({{"tool_effect", "true"}}));
        // Nothing is reset before this Init, so the run also shows that a timed-out step does not
        // block the component and that the scripted silence covers a single call.
        config_->Init();
        RunChain();
        EXPECT_EQ(events_, 2);
        EXPECT_TRUE(GameRemoteConfigHandler::tool_effect);
    }
}

TEST_F(RemoteConfigTest, HandlersRunInSlotOrderAndOneFailureSparesTheOthers) {
    InstallProbe(RemoteConfig::HandlerSlot::Advertisement);
    InstallProbe(RemoteConfig::HandlerSlot::AdButton);
    Create();
    // The two installed probes plus the game handler, which is present without being installed and
    // comes last.
    ASSERT_EQ(config_->handlers.size(), 3u);
    ProbeHandler* ads = Probe(0);
    ProbeHandler* button = Probe(1);
    ASSERT_EQ(config_->handlers[0].get(), ads);
    ASSERT_EQ(config_->handlers[1].get(), button);
    std::vector<std::string> order;
    ads->defaults = [] { return RemoteConfigDefaults{{"shared", int64_t{1}}, {"ads_only", true}}; };
    // Only the defaults of this handler fail. Its HandleData must still be called later, which the
    // recorded order confirms.
    button->defaults = []() -> RemoteConfigDefaults { throw std::runtime_error("button defaults exploded"); };
    ads->handle = [&](RemoteConfigService&) {
        order.push_back("ads");
        throw std::runtime_error("ads handler exploded");
    };
    button->handle = [&](RemoteConfigService& store) {
        order.push_back("button");
        // A default offered by one handler can be read by the others, as they all work on the same
        // store.
        EXPECT_EQ(store.GetValue("shared").LongValue(), 1);
    };
    // The game handler's own key offered again by the first handler: the first one wins.
    ads->defaults = [] { return RemoteConfigDefaults{{"shared", int64_t{1}}, {"coin_reward", int64_t{7}}}; };
    service().QueueFetch(Fetch::Succeed({{"tool_effect", "true"}}));

    engine::log::ScopedCapture capture;
    RunChain();
    EXPECT_EQ(order, (std::vector<std::string>{"ads", "button"}));
    EXPECT_TRUE(capture.Contains("button defaults exploded"));
    EXPECT_TRUE(capture.Contains("ads handler exploded"));
    EXPECT_TRUE(capture.Contains("An item with the same key has already been added. Key: coin_reward"));
    // The fetch brings no coin_reward, so the game handler reads the default from the store: 7
    // from the first handler instead of its own 300.
    EXPECT_EQ(GameRemoteConfigHandler::coin_reward, 7) << "the first handler's default is the store's";
    EXPECT_TRUE(GameRemoteConfigHandler::tool_effect) << "the game handler ran after the failing one";
    EXPECT_EQ(events_, 1);
}

TEST_F(RemoteConfigTest, InvalidTimeLimitTextsLeaveTheTableAndTheCacheAsTheyWere) {
    const std::string cached = R"({"data":[{"room":3,"level":2,"time":33}]})";
    // Stored before the component is created, so that the chain finds a valid cached table to fall
    // back on.
    engine::Prefs::Instance().SetString("cf_timeLimit", cached);
    std::string error;
    const TimeLimit cachedTable = *TimeLimit::Parse(cached, error);
    // The texts fail at different depths: no JSON, no data list, an empty list, then rows that are
    // all bad. In the last text 18446744073709551615 is 2^64 - 1, which cut to 32 bits would read
    // as -1 for both room and level, and 2147483648 is one more than the largest int.
    const char* invalid[] = {
        "not json",
        R"({"rows":[]})",
        R"({"data":[]})",
        R"({"data":[{"room":9,"level":1,"time":10},{"room":1,"level":0,"time":10},{"room":1,"level":2,"time":0},)"
        R"({"room":-1,"level":3,"time":10},{"room":"1","level":2,"time":10},null]})",
        // Numbers outside the int range never wrap into a valid (or the catch-all) row.
        R"({"data":[{"room":18446744073709551615,"level":18446744073709551615,"time":10},)"
        R"({"room":1,"level":2,"time":2147483648},{"room":1,"level":-9223372036854775808,"time":10}]})",
    };
    Create();
    for (const char* text : invalid) {
        SCOPED_TRACE(text);
        service().QueueFetch(Fetch::Succeed({{"cf_timeLimit", text}}));
        // The first pass is started by the component's own first frame; the later ones need an
        // Init.
        if (config_->chainsStarted() > 0) config_->Init();
        RunChain();
        // Checked after every text, so a bad one can neither clear the table nor replace it with
        // the built-in one.
        EXPECT_EQ(GameRemoteConfigHandler::CurrentTimeLimit(), cachedTable);
        EXPECT_EQ(engine::Prefs::Instance().GetString("cf_timeLimit"), cached);
    }

    // A text with some valid rows keeps those, and the cache holds them only.
    service().QueueFetch(Fetch::Succeed({{"cf_timeLimit", R"({"data":[{"room":9,"level":1,"time":10},{"room":4,"level":1,"time":80}]})"}}));
    config_->Init();
    RunChain();
    // The fields are room, level and time. The row for room 9 is dropped and the one for room 4
    // stays, so a single bad row does not discard the whole text.
    const TimeLimit expected{{{4, 1, 80}}};
    EXPECT_EQ(GameRemoteConfigHandler::CurrentTimeLimit(), expected);
    EXPECT_EQ(*TimeLimit::Parse(engine::Prefs::Instance().GetString("cf_timeLimit"), error), expected);
}

TEST_F(RemoteConfigTest, OfflineStartUsesTheCacheWhenValidElseTheBuiltInTable) {
    struct Case {
        const char* cache;
        bool cacheUsed;
    };
    // The row for room 7 is well-formed JSON but not a valid limit, so parsing alone is not enough
    // for a cache to be used. Only the last text holds a usable row, 42 for room 1, level 1.
    const Case cases[] = {{"", false}, {"{broken", false}, {R"({"data":[{"room":7,"level":1,"time":5}]})", false},
                          {R"({"data":[{"room":1,"level":1,"time":42}]})", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cache);
        // The current table is static and would carry over from the case before, hiding whether
        // this cache was read. The cache itself must be written before the chain starts.
        GameRemoteConfigHandler::ResetStatics();
        engine::Prefs::Instance().SetString("cf_timeLimit", c.cache);
        events_ = 0;
        StartChain();
        RunChain();  // nothing scripted: the fetch fails like an offline device
        EXPECT_EQ(events_, 1);
        EXPECT_FALSE(GameRemoteConfigHandler::tool_effect);
        std::string error;
        // The chain fails in every case, so what differs is only where the table comes from: the
        // cache if it parses, otherwise the built-in rows.
        EXPECT_EQ(GameRemoteConfigHandler::CurrentTimeLimit(),
                  c.cacheUsed ? *TimeLimit::Parse(c.cache, error) : TimeLimit::BuiltIn());
        EXPECT_EQ(engine::Prefs::Instance().GetString("cf_timeLimit"), c.cache) << "a failed fetch writes nothing";
    }
}

TEST(TimeLimitTest, BuiltInTableHasTheWildcardAndTheTenRoomRows) {
    const TimeLimit table = TimeLimit::BuiltIn();
    // One catch-all row, which comes first, and ten rows for single levels, the last being room 4,
    // level 4 with 70.
    ASSERT_EQ(table.data.size(), 11u);
    EXPECT_EQ(table.data.front(), (TimeLimitData{-1, -1, 120}));
    EXPECT_EQ(table.data.back(), (TimeLimitData{4, 4, 70}));
    std::string error;
    // The result is compared without being dereferenced, so a failed parse shows up as a failed
    // check instead of a read of a missing value.
    EXPECT_EQ(TimeLimit::Parse(table.ToText(), error), table) << "the text form reads back";
}

}  // namespace
