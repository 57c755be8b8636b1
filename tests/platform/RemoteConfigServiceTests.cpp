// The remote-configuration and analytics stand-ins: answers on a later frame, the scripted
// outcomes, defaults and typed values, the cache lifetime and the demo file.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ScopedDataFolder.h"
#include "platform/AnalyticsService.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/RemoteConfigService.h"

using platform::AnalyticsService;
using platform::ConfigValue;
using platform::DependencyStatus;
using platform::FetchFailureReason;
using platform::LastFetchStatus;
using platform::MainThreadDispatcher;
using platform::RemoteConfigService;
using platform::ServiceTask;
using platform::TaskOutcome;
using platform::ValueSource;
using Fetch = RemoteConfigService::ScriptedFetch;

namespace {

// Checks the dispatcher, the remote-configuration service and the analytics service, which answer
// their asynchronous calls on a later frame. Calls are posted to the dispatcher, and ticking the
// fixture's world at this fixed step is what delivers them. A configuration value passes through
// three stages: it is fetched, activated, and only then read, with defaults standing in for keys
// that were not fetched. Both services are singletons, so the fixture resets them before and after
// each test.
constexpr double kStep = 1.0 / 60.0;

class StandInTest : public ::testing::Test {
protected:
    StandInTest() {
        service().Reset();
        AnalyticsService::Instance().Reset();
    }
    ~StandInTest() override {
        service().Reset();
        AnalyticsService::Instance().Reset();
    }
    static RemoteConfigService& service() { return RemoteConfigService::Instance(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Tick(kStep);
    }
    // Fetches and returns the task once it arrived (at most `frames` frames later).
    std::optional<ServiceTask> FetchAndWait(double cacheSeconds = 0, int frames = 2) {
        // An empty result means that no answer came within the allowed frames, which is how the
        // silent case is told apart from a failed one. The loop stops ticking as soon as the task
        // arrives.
        std::optional<ServiceTask> result;
        service().FetchAsync(cacheSeconds, [&](ServiceTask task) { result = task; });
        EXPECT_FALSE(result) << "a fetch must not answer inside the call";
        for (int i = 0; i < frames && !result; ++i) world_->Tick(kStep);
        return result;
    }
    void Activate() {
        bool done = false;
        service().ActivateAsync([&](ServiceTask, bool) { done = true; });
        Frames(1);
        ASSERT_TRUE(done);
    }

    // Declared before the world, so the world is destroyed first and the data folder is still in
    // place while it goes.
    engine::ScopedDataFolder folder_;
    // Held by pointer so that a test can destroy the world and make a new one halfway through.
    std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
};

TEST_F(StandInTest, DispatcherRunsOnALaterFrameAfterItsRealTimeDelay) {
    std::vector<std::string> journal;
    MainThreadDispatcher::Post([&] {
        journal.push_back("first");
        // Posted while draining: waits for the next frame.
        MainThreadDispatcher::Post([&] { journal.push_back("chained"); });
    });
    // 0.1 s are six frames. After all eight frames ticked below, 0.133 s, the call must have run.
    MainThreadDispatcher::Post([&] { journal.push_back("delayed"); }, 0.1);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "chained"}));
    Frames(3);  // 0.067 s in all: the delayed call still waits
    EXPECT_EQ(journal.size(), 2u);
    Frames(3);
    EXPECT_EQ(journal.back(), "delayed");
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(StandInTest, DispatcherDropsCallsOfAWorldThatWentAway) {
    bool ran = false;
    MainThreadDispatcher::Post([&] { ran = true; });
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u);
    // Destroying the world empties the queue, so a call cannot reach into a world that is gone.
    world_.reset();
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
    {
        // With no world a release build refuses the call: no frame would ever run it.
        engine::assertion::ScopedHandler handler(engine::assertion::LogHandler);
        // The handler above turns the failed assertion into a log line, and this capture is where
        // the test reads it.
        engine::log::ScopedCapture capture;
        MainThreadDispatcher::Post([&] { ran = true; });
        EXPECT_TRUE(capture.Contains("MainThreadDispatcher::Post needs a World"));
    }
    world_ = std::make_unique<engine::World>();
    // Neither the call of the old world nor the one posted without a world may turn up in the new
    // one.
    Frames(2);
    EXPECT_FALSE(ran);
    // The new world drains its own calls.
    MainThreadDispatcher::Post([&] { ran = true; });
    Frames(1);
    EXPECT_TRUE(ran);
}

TEST_F(StandInTest, ScriptedFetchOutcomesSetTheTaskAndTheRecord) {
    struct Case {
        Fetch::Kind kind;
        TaskOutcome outcome;
        LastFetchStatus status;
        FetchFailureReason reason;
    };
    // The task and the record can disagree. A pending fetch completes its task while the record
    // says Pending, and a cancelled one is recorded as a failure without a reason.
    const Case cases[] = {
        {Fetch::Kind::Success, TaskOutcome::Completed, LastFetchStatus::Success, FetchFailureReason::None},
        {Fetch::Kind::Pending, TaskOutcome::Completed, LastFetchStatus::Pending, FetchFailureReason::None},
        {Fetch::Kind::Throttled, TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        {Fetch::Kind::Error, TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {Fetch::Kind::Canceled, TaskOutcome::Canceled, LastFetchStatus::Failure, FetchFailureReason::None},
    };
    service().SetMode(RemoteConfigService::Mode::Scripted);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        service().QueueFetch(Fetch::Of(c.kind));
        auto task = FetchAndWait();
        ASSERT_TRUE(task);
        EXPECT_EQ(task->outcome, c.outcome);
        EXPECT_EQ(service().Info().lastFetchStatus, c.status);
        EXPECT_EQ(service().Info().lastFetchFailureReason, c.reason);
    }
    // Set by the throttled case, the end time outlives the error and the cancellation that came
    // after it.
    EXPECT_GT(service().Info().throttledEndTime, RemoteConfigService::Clock::now());
    // Every kind in the table counts as a fetch, whatever its outcome, and none of them is left
    // open.
    EXPECT_EQ(service().FetchCount(), 5);
    EXPECT_EQ(service().OutstandingFetches(), 0);

    // Silence never answers; Throw fails inside the call; an empty script fails like an offline device.
    service().QueueFetch(Fetch::Of(Fetch::Kind::Silence));
    EXPECT_FALSE(FetchAndWait(0, 30));
    // The silent fetch stays outstanding, since only an answer closes it.
    EXPECT_EQ(service().OutstandingFetches(), 1);
    service().QueueFetch(Fetch::Of(Fetch::Kind::Throw));
    // The null callback does no harm here, because the call throws before there is anything to
    // deliver.
    EXPECT_THROW(service().FetchAsync(0, nullptr), std::runtime_error);
    // The silent and the throwing step are used up, so this fetch meets an empty script.
    auto offline = FetchAndWait();
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->outcome, TaskOutcome::Faulted);
    EXPECT_EQ(service().Info().lastFetchFailureReason, FetchFailureReason::Error);
}

TEST_F(StandInTest, ValuesComeFromActivatedFetchesThenDefaults) {
    service().SetMode(RemoteConfigService::Mode::Scripted);
    bool defaultsDone = false;
    service().SetDefaultsAsync({{"flag", true}, {"count", int64_t{10}}, {"ratio", 0.5}, {"text", std::string("a")}},
                               [&](ServiceTask) { defaultsDone = true; });
    EXPECT_FALSE(defaultsDone);
    // Defaults can be read as soon as the call returns; only the completion callback waits for a
    // frame.
    EXPECT_EQ(service().GetValue("count").source(), ValueSource::Default);
    EXPECT_EQ(service().GetValue("count").LongValue(), 10);
    EXPECT_EQ(service().GetValue("flag").BooleanValue(), true);
    EXPECT_EQ(service().GetValue("ratio").DoubleValue(), 0.5);
    // An unknown key gives a value marked Static instead of an error, so callers can tell it from
    // a real default.
    EXPECT_EQ(service().GetValue("missing").source(), ValueSource::Static);
    Frames(1);
    EXPECT_TRUE(defaultsDone);

    // Fetched values stay inactive until activation.
    service().QueueFetch(Fetch::Succeed({{"count", "99"}, {"extra", "x"}}));
    // The fetch has succeeded, yet "count" still reads 10 from the defaults. Activation makes it
    // 99.
    ASSERT_TRUE(FetchAndWait());
    EXPECT_EQ(service().GetValue("count").LongValue(), 10);
    // Left empty at first, so a callback that did not run is not mistaken for one that reported
    // false.
    std::optional<bool> activated;
    service().ActivateAsync([&](ServiceTask, bool changed) { activated = changed; });
    Frames(1);
    EXPECT_EQ(activated, true);
    EXPECT_EQ(service().GetValue("count").LongValue(), 99);
    EXPECT_EQ(service().GetValue("count").source(), ValueSource::Remote);
    // The fetch did not mention "text", so its default still shows through after activation.
    EXPECT_EQ(service().GetValue("text").StringValue(), "a");
    // The keys are the sorted union of fetched values and defaults: "count" is in both but listed
    // once, and "extra" comes from the fetch alone.
    EXPECT_EQ(service().Keys(), (std::vector<std::string>{"count", "extra", "flag", "ratio", "text"}));
    // Nothing new fetched: activation changes nothing.
    service().ActivateAsync([&](ServiceTask, bool changed) { activated = changed; });
    Frames(1);
    EXPECT_EQ(activated, false);
}

TEST_F(StandInTest, TypedValuesRefuseTextOfAnotherType) {
    struct Case {
        const char* text;
        std::optional<int64_t> asLong;
        std::optional<bool> asBool;
    };
    // The whole text must fit the type. Spaces around -7 are accepted, but the tail of "12abc" is
    // not, and the twenty-digit number is beyond the 64-bit range. "1" and "0" count as both
    // number and boolean.
    const Case cases[] = {
        {"42", 42, std::nullopt},      {" -7 ", -7, std::nullopt},  {"1", 1, true},
        {"0", 0, false},               {"TRUE", std::nullopt, true}, {"off", std::nullopt, false},
        {"", std::nullopt, std::nullopt}, {"12abc", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigValue value(c.text, ValueSource::Remote);
        EXPECT_EQ(value.LongValue(), c.asLong);
        EXPECT_EQ(value.BooleanValue(), c.asBool);
    }
    EXPECT_EQ(ConfigValue("1.5e3", ValueSource::Remote).DoubleValue(), 1500.0);
    // Number parsers commonly accept "nan", so it needs its own refusal.
    EXPECT_FALSE(ConfigValue("nan", ValueSource::Remote).DoubleValue());
}

TEST_F(StandInTest, CacheLifetimeAnswersFromTheLastSuccessWithoutAsking) {
    service().SetMode(RemoteConfigService::Mode::Scripted);
    service().QueueFetch(Fetch::Succeed({{"k", "1"}}));
    ASSERT_TRUE(FetchAndWait());
    // The last success is younger than 3600 s, so it answers. The count stays at one, and with the
    // script now empty a real request would have failed.
    auto cached = FetchAndWait(3600);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->outcome, TaskOutcome::Completed);
    EXPECT_EQ(service().FetchCount(), 1);
    // A lifetime of zero always asks (here: nothing scripted, so it fails).
    auto asked = FetchAndWait(0);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->outcome, TaskOutcome::Faulted);
    // The failed request counts too, which proves that the zero lifetime went past the cache.
    EXPECT_EQ(service().FetchCount(), 2);
}

TEST_F(StandInTest, DemoAnswersFromTheDataFolderFileAfterItsDelay) {
    // Worked out from the setting, so the test follows a changed delay. The cast drops any
    // fraction of a frame, hence the spare frames added to each wait.
    const int delayFrames = static_cast<int>(service().settings().fetchDelaySeconds / kStep);
    // No file: fails like an offline device.
    auto offline = FetchAndWait(0, delayFrames + 2);
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->outcome, TaskOutcome::Faulted);

    ASSERT_TRUE(engine::AtomicWrite(engine::DataFolder::Path() / "remote_config.json",
                                    R"({"tool_effect": true, "coin_reward": 500, "cf": {"data": []}, "s": "t"})"));
    std::optional<ServiceTask> task;
    service().FetchAsync(0, [&](ServiceTask t) { task = t; });
    // Two frames short of the delay there must be no answer; the four that follow carry it past.
    Frames(delayFrames - 2);
    EXPECT_FALSE(task) << "the demo answers after its delay, not at once";
    Frames(4);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->outcome, TaskOutcome::Completed);
    // Fetched values are not readable until this, even in demo mode.
    Activate();
    EXPECT_EQ(service().GetValue("tool_effect").BooleanValue(), true);
    EXPECT_EQ(service().GetValue("coin_reward").LongValue(), 500);
    // Values are kept as text. A nested object is written back as compact JSON, without the space
    // the file had, and a plain string loses its quotes.
    EXPECT_EQ(service().GetValue("cf").StringValue(), R"({"data":[]})");
    EXPECT_EQ(service().GetValue("s").StringValue(), "t");

    // A damaged file is a logged fetch error; the active values stay.
    ASSERT_TRUE(engine::AtomicWrite(engine::DataFolder::Path() / "remote_config.json", "{not json"));
    // Capturing starts before the fetch, because the parse error is logged while the fetch is
    // being answered.
    engine::log::ScopedCapture capture;
    auto bad = FetchAndWait(0, delayFrames + 2);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->outcome, TaskOutcome::Faulted);
    EXPECT_TRUE(capture.Contains("remote_config.json: not valid JSON"));
    // The failed fetch was not activated and did not disturb what was: 500 comes from the earlier
    // good file.
    EXPECT_EQ(service().GetValue("coin_reward").LongValue(), 500);
}

TEST_F(StandInTest, ScriptedThrowsHitOnlyTheNextCallOfThatOperation) {
    // Both throws are set up front. The one for activation survives the two SetDefaults calls, so
    // each operation keeps its own.
    service().ScriptThrow(RemoteConfigService::Operation::SetDefaults, "defaults broke");
    service().ScriptThrow(RemoteConfigService::Operation::Activate, "activate broke");
    EXPECT_THROW(service().SetDefaultsAsync({}, nullptr), std::runtime_error);
    EXPECT_NO_THROW(service().SetDefaultsAsync({}, nullptr));
    EXPECT_THROW(service().ActivateAsync(nullptr), std::runtime_error);
    EXPECT_NO_THROW(service().ActivateAsync(nullptr));
    // Delivers what the two accepted calls posted, which must also work with null callbacks.
    Frames(1);
}

TEST_F(StandInTest, SettingsAreCheckedAsAWhole) {
    std::string error;
    EXPECT_TRUE(service().ApplySettings(nlohmann::json{{"mode", "scripted"}, {"fetchDelaySeconds", 2}}, error));
    EXPECT_EQ(service().mode(), RemoteConfigService::Mode::Scripted);
    EXPECT_EQ(service().settings().fetchDelaySeconds, 2.0);
    // The mode is valid by itself, but the unknown key refuses the whole set, so the service stays
    // scripted. The message names the offending key.
    EXPECT_FALSE(service().ApplySettings(nlohmann::json{{"mode", "demo"}, {"colour", 1}}, error));
    EXPECT_NE(error.find("colour"), std::string::npos);
    EXPECT_FALSE(service().ApplySettings(nlohmann::json{{"fetchDelaySeconds", -1}}, error));
    EXPECT_EQ(service().mode(), RemoteConfigService::Mode::Scripted) << "a refused set changes nothing";
}

TEST_F(StandInTest, DependencyCheckAnswersLaterAsScripted) {
    AnalyticsService& analytics = AnalyticsService::Instance();
    std::vector<DependencyStatus> seen;
    // Nothing is scripted yet, and the default mode reports the dependencies as available.
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { seen.push_back(s); });
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<DependencyStatus>{DependencyStatus::Available}));

    analytics.SetMode(AnalyticsService::Mode::Scripted);
    analytics.ScriptDependencies(DependencyStatus::UnavailableMissing);
    // Queued after the status, so the first check below still answers normally and the second one
    // throws.
    analytics.ScriptDependencyCheckThrow("check broke");
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { seen.push_back(s); });
    EXPECT_THROW(analytics.CheckAndFixDependencies(nullptr), std::runtime_error);
    Frames(1);
    EXPECT_EQ(seen.back(), DependencyStatus::UnavailableMissing);
    // The check that threw is counted along with the two that answered.
    EXPECT_EQ(analytics.DependencyCheckCount(), 3);
}

}  // namespace
