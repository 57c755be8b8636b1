/*
 * Checks remote configuration from the pull to its use: the request built from stored facts, the
 * POST to a loopback server, the answer kept in the pool, the config classes filled from it, and
 * the update prompt decided by them. A good answer replaces the one in force and outlives the run,
 * while a failed pull leaves the old one standing. The server listens in each fixture test, but
 * requests go to it only after PointAtServer. Two extra init steps let the tests see how the init
 * chain goes on or stops.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "services/vantor/ForceUpdateConfig.h"
#include "services/vantor/VConfigRepo.h"
#include "services/vantor/VGenerics.h"
#include "services/vantor/VantorConfig.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using namespace Vantor;

// A configuration class with one field of each kind the answer may carry.
struct SampleConfig {
    int v_count = 1;
    bool v_flag = false;
    std::string v_text = "default";
    // The string is the key looked up in the answer, and the member's initial value is its
    // default. A field that is not passed here cannot be filled.
    template <class V>
    void Fields(V& v) {
        v("v_count", v_count);
        v("v_flag", v_flag);
        v("v_text", v_text);
    }
};

// Init steps after the pull, switched on by the test that needs them.
std::atomic<bool> g_failingStepOn{false};
// Counts the runs of LaterStep, which shows whether the chain got past FailingStep.
std::atomic<int> g_stepsAfter{0};
struct FailingStep : IVInit {
    engine::Routine Init() override {
        // Waits a frame first, so the exception comes out when the step is resumed and not inside
        // the call that started it.
        co_await engine::NextFrame();
        if (g_failingStepOn) throw std::runtime_error("step failed");
    }
};
struct LaterStep : IVInit {
    engine::Routine Init() override {
        // Registered one place after FailingStep, so this is reached only if that step ended
        // without throwing.
        ++g_stepsAfter;
        co_return;
    }
};
// Registered for the whole test program, so an init started by another test runs these steps too.
// That is why FailingStep throws only on request.
const bool g_testSteps = VGenerics::Register<IVInit>("Test.FailingStep", 100, [] { return std::make_shared<FailingStep>(); }) &&
                         VGenerics::Register<IVInit>("Test.LaterStep", 101, [] { return std::make_shared<LaterStep>(); });

class VantorConfigTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        // These two are globals and keep their values between tests, so each test has to start
        // from a reset.
        g_failingStepOn = false;
        g_stepsAfter = 0;
        // The handler reads status_ and answer_ when a request arrives, so a test sets them before
        // it pulls, not before the server starts.
        http_.server().Post(VantorConfig::kRequestPath, [this](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            lastBody_ = req.body;
            res.status = status_;
            res.set_content(answer_, "application/json");
        });
        http_.Start();
    }
    void TearDown() override {
        http_.Stop();
        VantorTest::TearDown();
    }
    void StoreResponse(const std::string& json) {
        // Puts an answer in force without any network, which gives a test a known starting point.
        VConfigRepo::Store(ConfigResponse::FromJson(nlohmann::json::parse(json), "test"));
    }
    void PointAtServer() { VantorSettings::SetAbTestingHost(http_.Url()); }

    LoopbackHttpServer http_;
    std::atomic<int> requests_{0};
    std::string lastBody_;
    int status_ = 200;
    std::string answer_;
};

TEST_F(VantorConfigTest, AnswerFillsConfigClassesByFieldName) {
    StoreResponse(R"({"runningAbTesting":"t1","abTestingFields":["a","b"],
                      "configs":{"b":2,"a":"x","c":true,"v_count":7,"v_text":"hi"}})");
    EXPECT_EQ(VantorConfig::RunningAbTesting(), "t1");
    // a and b are listed as test fields and go into this string as name:value pairs joined by an
    // underscore. The other entries, c among them, end up in NonTestConfigs.
    EXPECT_EQ(VantorConfig::AbTestingString(), "a:x_b:2");
    EXPECT_EQ(VConfigRepo::NonTestConfigs(), nlohmann::json({{"c", true}, {"v_count", 7}, {"v_text", "hi"}}));
    const auto config = VantorConfig::Instance<SampleConfig>();
    EXPECT_EQ(config->v_count, 7);
    EXPECT_FALSE(config->v_flag);  // missing: the class default
    EXPECT_EQ(config->v_text, "hi");
    // Compares pointers: a second call returns the same object, not an equal copy.
    EXPECT_EQ(VantorConfig::Instance<SampleConfig>(), config);  // made once per answer

    StoreResponse(R"({"configs":{"v_count":"seven","v_text":"hi"}})");  // a wrong type: defaults
    // One field of the wrong type discards the whole object. v_text carries a valid "hi" and still
    // comes out as "default".
    EXPECT_EQ(VantorConfig::CreateInstance<SampleConfig>().v_text, "default");
}

TEST_F(VantorConfigTest, NothingCachedGivesTheDefaultsAndNoUpdate) {
    EXPECT_EQ(VantorConfig::Instance<ForceUpdateConfig>()->v_core_popupUpdate_minVersion_android, "");
    EXPECT_EQ(DecideForceUpdate(*VantorConfig::Instance<ForceUpdateConfig>(), "1.0"), ForceUpdateForm::None);
    EXPECT_TRUE(VDataPool::Instance().HasKey(VConfigRepo::kPoolKey));  // an empty answer is stored
    EXPECT_FALSE(VantorConfig::UpdateFromWeb());  // no gateway set: no request at all
    EXPECT_EQ(VantorConfig::UpdateFromNet(), ExecState::Failed);
    // The server is up, but no host was set, so both pulls fail before anything is sent.
    EXPECT_EQ(requests_, 0);
}

TEST_F(VantorConfigTest, RequestBodyKeepsTheServicesFieldOrder) {
    // The clock and the create date below lie 200,000,000 ms apart, about 2.3 days, which gives
    // the retentionDay of 2 in the body.
    VTime::SetFakeNowMillis(1'700'000'000'000);
    VDeviceInfoRepo::SetPackageName("Com.Example.Game");
    VDataPool& pool = VDataPool::Instance();
    // Written straight to the pool so that the body does not depend on generated ids or earlier
    // runs. No account id is stored, so accountId repeats the device id.
    pool.Save<std::string>(VDeviceInfoRepo::kDeviceIdKey, "device-1234");
    pool.Save<int64_t>(VPlayerInfoRepo::kCreateDateKey, 1'699'800'000'000);
    pool.Save<std::string>(VPlayerInfoRepo::kInstallVersionKey, "0.9.0");
    pool.Save(VPlayerInfoRepo::kMaxLevelKey, 7);
    pool.Save(VPlayerInfoRepo::kAdLtvKey, 0.25);
    pool.Save(VPlayerInfoRepo::Ad::CountKey(AdType::Interstitial), 3);
    pool.Save(VPlayerInfoRepo::Ad::CountKey(AdType::Reward), 1);
    // The two cases of a custom property: platform replaces the built-in value and keeps its place
    // at the front, while advertisingId is new and goes to the end.
    VPlayerInfoRepo::SelfDefine::AddProperties({{"advertisingId", "ad-1"}, {"platform", "override"}});
    StoreResponse(R"({"runningAbTesting":"test_7","abTestingFields":["b","a"],"campaignMeta":{"new":true},
                      "configs":{"a":"x","b":2,"c":true}})");

    // Device facts differ between machines and may hold quotes, so they are escaped by the same
    // JSON encoder as the body.
    auto text = [](const std::string& value) { return nlohmann::json(value).dump(); };
    // Compared as text, so the order of the keys counts. abTestingConfigs follows the list in
    // abTestingFields (b, then a), not the order in configs, and leaves out c, which is not under
    // test.
    const std::string expected =
        R"({"runningAbTesting":"test_7","packageName":"com.example.game","abTestingConfigs":{"b":2,"a":"x"},)"
        R"("campaignMeta":{"new":true},"properties":{"platform":"override","appversion":)" +
        text(VDeviceInfoRepo::AppVersion()) + R"(,"deviceId":"device-1234","deviceName":)" +
        text(VDeviceInfoRepo::DeviceName()) + R"(,"deviceOs":)" + text(VDeviceInfoRepo::DeviceOs()) +
        R"(,"firstLogin":1699800000000,"installVersion":"0.9.0","accountId":"device-1234","level":7,"adLtv":0.25,)"
        R"("interAdCount":3,"rewardAdCount":1,"retentionDay":2,"advertisingId":"ad-1"}})";
    EXPECT_EQ(VantorConfig::BuildRequest().dump(), expected);

    PointAtServer();
    answer_ = "{}";
    ASSERT_TRUE(VantorConfig::UpdateFromWeb());
    // The request still describes the answer that was in force before the pull. The new answer
    // "{}" takes effect only afterwards.
    EXPECT_EQ(lastBody_, expected);
}

TEST_F(VantorConfigTest, PullOutcomes) {
    struct Case {
        const char* name;
        int status;
        std::string answer;
        bool ok;
    };
    // Status 200 is not enough: text that is not JSON, an empty body and a configs that is no
    // object all count as failures.
    const Case cases[] = {
        {"answer", 200, R"({"runningAbTesting":"t2","abTestingFields":["v_count"],"configs":{"v_count":9}})", true},
        {"server error", 500, "oops", false},
        {"not JSON", 200, "<html>", false},
        {"empty", 200, "", false},
        {"wrong shape", 200, R"({"configs":[1]})", false},
    };
    PointAtServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from t1 and 3 again, because the first one leaves t2 and 9 behind.
        StoreResponse(R"({"runningAbTesting":"t1","configs":{"v_count":3}})");
        // Reading before the pull makes the cached object exist. The 9 expected after a good pull
        // then shows that a new answer replaces that object too.
        EXPECT_EQ(VantorConfig::Instance<SampleConfig>()->v_count, 3);
        status_ = c.status;
        answer_ = c.answer;
        EXPECT_EQ(VantorConfig::UpdateFromWeb(), c.ok);
        // Pulls a second time by the other entry point, which reports the same outcome as a state
        // in place of a bool.
        EXPECT_EQ(VantorConfig::UpdateFromNet(), c.ok ? ExecState::Succeed : ExecState::Failed);
        EXPECT_EQ(VantorConfig::Instance<SampleConfig>()->v_count, c.ok ? 9 : 3);
        EXPECT_EQ(VantorConfig::RunningAbTesting(), c.ok ? "t2" : "t1");
        NextRun();  // the answer in force persists through the pool
        EXPECT_EQ(VantorConfig::RunningAbTesting(), c.ok ? "t2" : "t1");
    }
}

TEST_F(VantorConfigTest, InitRunsThePullAndRaisesTheEventsOnTheMainThread) {
    PointAtServer();
    answer_ = R"({"configs":{"v_core_popupUpdate_minVersion_android":"2.0"}})";
    StartHost();
    int updates = 0, completes = 0;
    // Subscribed before Init, so that no event can be missed.
    VantorConfig::OnUpdateFromNet.Subscribe([&] { ++updates; });
    VantorMain::OnInitComplete.Subscribe([&] { ++completes; });
    VantorMain::Init();
    // Init returns while the work is still under way; the steps go on as frames are run.
    EXPECT_EQ(VantorMain::InitState(), ExecState::Processing);
    // The limit of ten frames turns an init that hangs into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 10 && !VantorMain::InitComplete(); ++i) Frame();
    EXPECT_TRUE(VantorMain::InitComplete());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(requests_, 1);
    // The update event is checked one frame later, which leaves time for it if it is still queued
    // when the init completes.
    Frame();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(DecideForceUpdate(*VantorConfig::Instance<ForceUpdateConfig>(), "1.9.9"), ForceUpdateForm::OkOnly);
    g_failingStepOn = true;
    VantorMain::Init();  // succeeded once: does not run again
    EXPECT_EQ(requests_, 1);
}

TEST_F(VantorConfigTest, AStepThatThrowsFailsTheInitForTheRun) {
    g_failingStepOn = true;
    StartHost();
    int completes = 0;
    VantorMain::OnInitComplete.Subscribe([&] { ++completes; });
    VantorMain::Init();  // offline: the pull fails, the init goes on to the failing step
    // Ends as soon as the state leaves Processing, whichever way, or after ten frames.
    for (int i = 0; i < 10 && VantorMain::InitState() == ExecState::Processing; ++i) Frame();
    EXPECT_EQ(VantorMain::InitState(), ExecState::Failed);
    EXPECT_FALSE(VantorMain::InitComplete());
    EXPECT_EQ(completes, 0);
    // A throw ends the chain: LaterStep is not started and no completion is announced. A failed
    // pull is milder, since the chain got past it to reach FailingStep.
    EXPECT_EQ(g_stepsAfter, 0);
}

TEST(CompareVersionTest, PartsCompareAsNumbersOverTheShorterLength) {
    struct Case {
        const char* first;
        const char* second;
        int expected;
    };
    const Case cases[] = {
        {"2.0", "1.9.9", 1},   {"1.9.9", "1.9.9.1", 0}, {"1.2", "1.2.5", 0}, {"1.10", "1.9", 1},
        {"1.2.3", "1.2.4", -1}, {"x.5", "0.4", 1},      {"", "1.0", -1},     {"", "0.3", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CompareVersion(c.first, c.second), c.expected) << c.first << " vs " << c.second;
}

TEST(ForceUpdateTest, DecisionTableAndStoreLinks) {
    struct Case {
        const char* minVersion;
        const char* targetVersion;
        const char* app;
        ForceUpdateForm expected;
    };
    const Case cases[] = {
        {"2.0", "", "1.9.9", ForceUpdateForm::OkOnly},
        {"2.0", "3.0", "1.9.9", ForceUpdateForm::OkOnly},
        {"1.9.9", "", "1.9.9.1", ForceUpdateForm::None},
        {"1.0", "1.5", "1.2", ForceUpdateForm::OkCancel},
        {"", "1.2", "1.2", ForceUpdateForm::None},
        {"", "", "1.0", ForceUpdateForm::None},
    };
    for (const Case& c : cases) {
        ForceUpdateConfig config;
        config.v_core_popupUpdate_minVersion_android = c.minVersion;
        config.v_core_popupUpdate_targetVersion_android = c.targetVersion;
        EXPECT_EQ(DecideForceUpdate(config, c.app), c.expected) << c.minVersion << "/" << c.targetVersion << " " << c.app;
    }
    // A link is used as given when it is https. An empty one, a script and even plain http give
    // way to the market link built from the package name.
    EXPECT_EQ(ForceUpdateStoreLink("", "com.a.b"), "market://details?id=com.a.b");
    EXPECT_EQ(ForceUpdateStoreLink("https://store.example/app", "com.a.b"), "https://store.example/app");
    EXPECT_EQ(ForceUpdateStoreLink("javascript:alert(1)", "com.a.b"), "market://details?id=com.a.b");
    EXPECT_EQ(ForceUpdateStoreLink("http://store.example/app", "com.a.b"), "market://details?id=com.a.b");
}

}  // namespace
