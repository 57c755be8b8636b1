/*
 * Builds the publisher SDK's data records on a faked clock and compares them with golden JSON
 * files or with counts worked out by hand. Many fields come from stored history: creating a record
 * can raise a counter or remember a day, so the order in which a test creates its records is part
 * of what it expects. NextRun starts another run on the same stored data, which shows what has to
 * last. Sent records wait in LogSendService's queue, where the tests read them back. The golden
 * comparison also needs a fixed installation, and the values that differ from run to run or
 * between machines are masked first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "services/vantor/DWHLog.h"
#include "services/vantor/RetentionCheckService.h"
#include "services/vantor/VGuid.h"
#include "tests/support/AnalyticsTestSupport.h"
#include "tests/support/SourceDir.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using namespace Vantor;
using tidyhome_test::QueuedRecords;

constexpr int64_t kNoon = 1'773'144'000'000;  // 2026-03-10 12:00 UTC: the same local date in nearly every zone

class AnalyticsRecordsTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        StartHost();
        VTime::SetFakeNowMillis(kNoon);
        VDeviceInfoRepo::SetPackageName("com.tidyhome.game");
    }
    // A fixed installation: device id, attribution values and advertising id.
    void PinInstall() {
        VDataPool::Instance().Save<std::string>(VDeviceInfoRepo::kDeviceIdKey, "device-1234");
        VPlayerInfoRepo::Init();
        platform::AdvertisingIdClient::Instance().SetMode(platform::AdvertisingIdClient::Mode::Scripted);
        platform::AdvertisingIdClient::Instance().ScriptId("38400000-8cf0-11bd-b23e-10b96e40000d");
        VantorAdvertisingId::Fetch();
        VantorAppsFlyerAndAdjust::onConversionDataSuccess(
            R"({"af_status":"Non-organic","media_source":"demo_network","campaign_id":"c-1","is_first_launch":"True",)"
            R"("is_retargeting":false,"advertising_id":"38400000-8cf0-11bd-b23e-10b96e40000d","orig_cost":null})");
    }
};

// Values that belong to the machine running the test, not to the record type.
const char* const kMachineKeys[] = {"appVersion$", "installVersion$", "deviceOs", "deviceName", "deviceModel",
                                    "screenWidth", "screenHeight",   "screenDpi", "deviceGpu",  "deviceCpu",
                                    "language"};

// Takes the record by value and masks what can't be the same twice. The ordered JSON type keeps
// the keys as written, so a golden file also fixes their order.
std::string Normalised(nlohmann::ordered_json record) {
    // A missing uuid reads as an empty string and fails the check instead of throwing.
    EXPECT_TRUE(VGuid::IsGuid(record.value("uuid", ""))) << record.value("uuid", "");
    record["uuid"] = "<uuid>";
    // Only some record types carry a session id, so it is checked only where present.
    if (record.contains("sessionUid")) {
        EXPECT_TRUE(VGuid::IsGuid(record["sessionUid"].get<std::string>()));
        record["sessionUid"] = "<uuid>";
    }
    for (const char* key : kMachineKeys) {
        // Must come before the assignment, which would silently add a missing key and hide its
        // absence.
        EXPECT_TRUE(record.contains(key)) << key;
        record[key] = "<machine>";
    }
    return record.dump(2) + "\n";
}

std::string GoldenPath(const std::string& name) {
    // Built from the source tree, so the files are found from any working directory, and an update
    // rewrites them in place.
    return std::string(TIDYHOME_SOURCE_DIR) + "/tests/services/vantor/golden/" + name + ".json";
}

void ExpectGolden(const std::string& name, const std::string& actual) {
    const std::string path = GoldenPath(name);
    // Any value of the variable counts, even an empty one. The file is written and closed before
    // it is read below, so an updating run compares the text with itself and passes. Without the
    // variable, a missing file reads as empty and the comparison fails.
    if (std::getenv("TIDYHOME_UPDATE_GOLDEN")) std::ofstream(path) << actual;
    std::ifstream in(path);
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "golden file " << path << " (TIDYHOME_UPDATE_GOLDEN=1 rewrites it)";
}

TEST_F(AnalyticsRecordsTest, EveryRecordTypeAndTheEnvelopeMatchTheirGoldenJson) {
    PinInstall();
    VPlayerInfoRepo::Ad::IncrementAdCount(AdType::Interstitial);
    VantorSettings::SetCollectorHost("https://collector.example.com/");

    // The records are created in a fixed order because some of their numbers depend on it: the two
    // ad records share one running apiId, so the first gets 0 and the second 1.
    VLevelLog level(3, "easy", LevelStatus::Pass, 75, 1);
    level.Send();
    VAdLog ad(AdType::Reward, "GamePlay_Hint", "exact", "VN", 0.0125, "ADMOB", "LEVELPLAY", 3, 0.5);
    VAdLog shortAd(AdType::Banner, "GamePlay", 2);
    VSessionLog session("USER_TOTAL_TIME", 42, 0);
    VRetentionLog retention(0, "2026-03-10");
    VActionLog action("OpenShop");
    VFunnelLog funnel("tutorial", "step_done", 0, 1);
    VPropertyLog property("theme", "dark", 1, 2);
    VResourceLog resource(FlowType::Sink, "booster", "coin", "hammer", 30, 4);

    const std::pair<const char*, const BaseVantorLog*> records[] = {
        {"level", &level},     {"ad", &ad},           {"ad_short", &shortAd}, {"session", &session}, {"retention", &retention},
        {"action", &action},   {"funnel", &funnel},   {"property", &property}, {"resource", &resource},
    };
    for (const auto& [name, record] : records) {
        SCOPED_TRACE(name);
        const auto json = nlohmann::ordered_json::parse(record->ToJson());
        // These names belong to the record object in memory and must not leak into the JSON.
        EXPECT_FALSE(json.contains("Event") || json.contains("CreatedTime") || json.contains("LevelId"));
        ExpectGolden(name, Normalised(json));
    }

    // The envelope: its keys in order, the record's text as one string, the single-record address.
    const DataWrapper envelope(level);
    // The record sits in the envelope as a string of JSON text, not as a nested object. It must
    // match the record's own text exactly, and is then masked because it contains a random uuid.
    auto json = nlohmann::ordered_json::parse(envelope.ToJson());
    ASSERT_TRUE(json["data"].is_string());
    EXPECT_EQ(json["data"].get<std::string>(), level.ToJson());
    json["data"] = "<record>";
    ExpectGolden("envelope", json.dump(2) + "\n");
    // Read back, it is the same envelope (what a saved queue holds).
    const auto back = DataWrapper::FromJson(nlohmann::json::parse(envelope.ToJson()));
    ASSERT_TRUE(back);
    // Compared as text, so a queue that is saved and loaded sends exactly what it would have sent
    // before.
    EXPECT_EQ(back->ToJson(), envelope.ToJson());
    EXPECT_EQ(back->uuid, level.uuid);
}

TEST_F(AnalyticsRecordsTest, LevelStatusFollowsTheLevelsHistory) {
    struct Step {
        int level;
        // The status the game reports, against the one the record carries after the history is
        // consulted.
        LevelStatus given;
        LevelStatus sent;
        int failCount, playCount, maxPassed;
    };
    // One history runs through all rows. On level 7 a skip raises the play count to 3 but leaves
    // the loss count at 2. After the first pass, a pass turns into ReplayPass and a loss into
    // ReplayFail, and the loss count runs on to 3. Levels 5 and 0 begin their own counts.
    const Step steps[] = {
        {7, LevelStatus::Fail, LevelStatus::Fail, 1, 1, 0},
        {7, LevelStatus::Fail, LevelStatus::Fail, 2, 2, 0},
        {7, LevelStatus::Skip, LevelStatus::Skip, 2, 3, 0},
        {7, LevelStatus::Pass, LevelStatus::Pass, 2, 4, 7},
        {7, LevelStatus::Pass, LevelStatus::ReplayPass, 2, 5, 7},
        {7, LevelStatus::Fail, LevelStatus::ReplayFail, 3, 6, 7},
        {5, LevelStatus::Pass, LevelStatus::Pass, 0, 1, 7},  // a lower first pass does not lower the level
        {-4, LevelStatus::Fail, LevelStatus::Fail, 1, 1, 7},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index);
        DWHLog::Instance().LevelLog(step.level, 30, 1, "easy", step.given);
        const auto record = QueuedRecords().back();
        EXPECT_EQ(record["status$"], static_cast<int>(step.sent));
        EXPECT_EQ(record["failCount"], step.failCount);
        EXPECT_EQ(record["playCount"], step.playCount);
        EXPECT_EQ(record["level"], step.maxPassed);
        // A negative level is sent as 0, which matches the stored key checked below.
        EXPECT_EQ(record["currentLevel$"], step.level < 0 ? 0 : step.level);
        ++index;
    }
    EXPECT_TRUE(VDataPool::Instance().HasKey("HasPassedLevel_7_Difficulty_easy"));
    // Level 0 was only lost, so it must not be marked as passed.
    EXPECT_FALSE(VDataPool::Instance().HasKey("HasPassedLevel_0_Difficulty_easy"));
    EXPECT_TRUE(VDataPool::Instance().HasKey("Play_Count_Level_0_Difficulty_easy"));  // -4 is counted as level 0
    EXPECT_EQ(QueuedRecords().size(), std::size(steps));
}

TEST_F(AnalyticsRecordsTest, AdRecordsCountTheirTypeAndTheShownAds) {
    // Two interstitials and one rewarded ad make 3 ads shown before the first record is built.
    for (int i = 0; i < 2; ++i) VPlayerInfoRepo::Ad::IncrementAdCount(AdType::Interstitial);
    VPlayerInfoRepo::Ad::IncrementAdCount(AdType::Reward);

    struct Case {
        AdType type;
        double revenue;
        int typeCount, adCount;
        double sentRevenue;
    };
    // The interstitial is the third of its type and brings the total from 3 to 4. The rewarded ad
    // is the second of its type and brings it to 5. The banner and the app-open ad count within
    // their type but leave the total alone. Negative revenue is sent as 0.
    const Case cases[] = {
        {AdType::Interstitial, 0.02, 3, 4, 0.02},  // the ad itself is among the counted ones
        {AdType::Banner, -0.5, 1, 4, 0.0},        // a banner is not: 3 + 1 shown so far
        {AdType::Reward, 0, 2, 5, 0.0},
        {AdType::AppOpen, 0, 1, 5, 0.0},
    };
    for (const Case& c : cases) {
        VAdLog record(c.type, "here", "p", "VN", c.revenue, "ADMOB", "LEVELPLAY", 1);
        EXPECT_EQ(record.typeCount, c.typeCount) << static_cast<int>(c.type);
        EXPECT_EQ(record.adCount, c.adCount) << static_cast<int>(c.type);
        EXPECT_EQ(record.adRev, c.sentRevenue);
    }
    // apiId runs per record type, on across runs.
    EXPECT_EQ(VAdLog(AdType::Banner, "x", 0).apiId, 4);
    // Session records have their own number series: this is the first, although five ad records
    // already exist.
    EXPECT_EQ(VSessionLog("m", 1, 0).apiId, 0);
    NextRun();
    EXPECT_EQ(VAdLog(AdType::Banner, "x", 0).apiId, 5);
    EXPECT_EQ(VSessionLog("m", 1, 0).apiId, 1);
}

TEST_F(AnalyticsRecordsTest, SessionRecordsAddUpTheirModesTime) {
    // The constructor itself adds the time to the stored total, so a record that is never sent
    // still counts: 42 here, and 42 + 10 = 52 in the next run.
    EXPECT_EQ(VSessionLog("USER_TOTAL_TIME", 42, 0).modeTotalTime, 42);
    NextRun();
    const VSessionLog second("USER_TOTAL_TIME", 10, 0);
    EXPECT_EQ(second.modeTotalTime, 52);
    EXPECT_EQ(second.sessionTime, 10);
    // Each mode has its own total, so the 52 of the other mode does not show here.
    EXPECT_EQ(VSessionLog("OTHER", 5, 0).modeTotalTime, 5);
    EXPECT_EQ(VSessionLog("OTHER", -3, 0).sessionTime, 0);  // never negative
}

TEST_F(AnalyticsRecordsTest, ActionRecordsChainTheRunsActionsAndFollowTheSwitch) {
    // Starts the clock for the first action's time, so the 12 s are measured from this call.
    PlayTimeCheckService::Init();
    VTime::AdvanceFakeMillis(12'000);
    VActionLog first("OpenShop");
    EXPECT_EQ(first.aFrom, "GameStart");
    EXPECT_EQ(first.aTime, 12);
    VTime::AdvanceFakeMillis(3'000);
    VActionLog second("Buy");
    // Each action names the one before it and the time since then. Creating the record is enough
    // for that; the first one is never sent.
    EXPECT_EQ(second.aFrom, "OpenShop");
    EXPECT_EQ(second.aTime, 3);
    EXPECT_EQ(second.sessionUid, first.sessionUid);
    EXPECT_TRUE(VGuid::IsGuid(first.sessionUid));

    second.Send();  // the switch is off by default
    EXPECT_EQ(LogSendService::Instance().QueuedCount(), 0u);
    VConfigRepo::Store(ConfigResponse::FromJson(nlohmann::json::parse(R"({"configs":{"vCoreAnalyticActionLogEnable":true}})"), "test"));
    // Comes after the new configuration is stored, so that the switch is taken from it and not
    // from an earlier read.
    AnalyticConfigs::Reset();
    VActionLog("Close").Send();
    // Only the last action is in the queue: the one refused while the switch was off is gone for
    // good.
    EXPECT_EQ(LogSendService::Instance().QueuedCount(), 1u);
}

TEST_F(AnalyticsRecordsTest, FunnelStepsOutOfOrderOrTwiceAreLoggedAndStillBuilt) {
    engine::log::ScopedCapture log;
    // Step 2 without steps 0 and 1 is only logged as wrong; the record is built all the same.
    VFunnelLog step2("tutorial", "skip", 2, 0);
    EXPECT_TRUE(log.Contains("Dwh Log invalid logic : Funnel tutorial not created in order in this device instance"));
    EXPECT_EQ(step2.funnelDay, "2026-03-10");  // step 0 never recorded: today
    // Moves the clock on by exactly one day to 2026-03-11, so the unchanged day below must come
    // from storage.
    VTime::AdvanceFakeMillis(86'400'000);
    VFunnelLog again("tutorial", "skip", 2, 0);
    EXPECT_TRUE(log.Contains("This device already joined the funnel tutorial of the priority 2"));
    EXPECT_EQ(again.funnelDay, "2026-03-10");  // the day of step 0 stays
    // A negative priority is raised to 0.
    EXPECT_EQ(VFunnelLog("shop", "open", -1, 0).priority, 0);
}

TEST_F(AnalyticsRecordsTest, RetentionRecordOnTheFirstStartOfEachDayOnceInitSucceeded) {
    VPlayerInfoRepo::Init();
    // Stands for a game start: the check is started, and a few frames let it act if it can.
    auto startRun = [&] {
        RetentionCheckService::Init();
        Frame(3);
    };
    startRun();
    EXPECT_TRUE(QueuedRecords().empty());  // waits for the SDK init
    EXPECT_FALSE(VDataPool::Instance().HasKey(RetentionCheckService::kLatestDateKey));  // the day is not taken yet
    VantorMain::Init();
    // The limit of 60 frames turns an initialisation that never finishes into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 60 && !VantorMain::InitComplete(); ++i) Frame();
    ASSERT_TRUE(VantorMain::InitComplete());
    Frame(5);
    // The check begun before the initialisation was still waiting and now queues its record
    // without another start.
    ASSERT_EQ(QueuedRecords().size(), 1u);
    EXPECT_EQ(QueuedRecords()[0]["day"], 0);
    EXPECT_EQ(QueuedRecords()[0]["localDate"], "2026-03-10");
    EXPECT_TRUE(VDataPool::Instance().HasKey(RetentionCheckService::kLatestDateKey));

    startRun();  // the same day again: none
    Frame(5);
    EXPECT_EQ(QueuedRecords().size(), 1u);
    // One full day later the next start counts as day 1, and it is the first return, so both
    // numbers are 1.
    VTime::AdvanceFakeMillis(86'400'000);
    startRun();
    Frame(5);
    ASSERT_EQ(QueuedRecords().size(), 2u);
    EXPECT_EQ(QueuedRecords()[1]["day"], 1);
    EXPECT_EQ(QueuedRecords()[1]["retentionDay$"], 1);
}

}  // namespace
