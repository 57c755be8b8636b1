// The tracker calls the game makes become the publisher's records: ad records for interstitial,
// rewarded and app-open placements, level records for a win and for the first loss or skip only.
#include <gtest/gtest.h>

#include "core/DateTimeUtility.h"
#include "core/PlayerData.h"
#include "services/Tracker.h"
#include "tests/support/AnalyticsTestSupport.h"
#include "tests/support/VantorTestSupport.h"

namespace {

// PlayerData::current is global, so each test gets a fresh object and the previous pointer is put
// back afterwards.
class TrackerRecordsTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        StartHost();
        saved_ = PlayerData::current;
        PlayerData::current = std::make_shared<PlayerData>();
        // The source of the 4 that the expected ad and level records carry.
        PlayerData::current->level = 4;
    }
    void TearDown() override {
        PlayerData::current = saved_;
        VantorTest::TearDown();
    }
    std::shared_ptr<PlayerData> saved_;
};

TEST_F(TrackerRecordsTest, AdAndLevelCallsBecomeRecords) {
    struct Case {
        const char* name;
        std::function<void()> call;
        // Null also steers the loop: the queue must not grow, and no field is compared.
        const char* event;  // none: no record
        nlohmann::json expected;  // own fields the record must carry
    };
    const DateTime start = DateTimeUtility::GetNow();
    // The rows build on each other and can't be reordered. The first loss gives failCount 1, and
    // the first skip is recorded as another loss with failCount 2. The win is then the third
    // recorded play, playCount 3, because the two calls that left no record were not counted.
    const Case cases[] = {
        {"interstitial", [] { Tracker::TrackAdInterstitial("GameWin_NextLevel"); }, "v_sdk_ads_data",
         {{"type$", 1}, {"adWhere$", "GameWin_NextLevel"}, {"currentLevel", 4}}},
        {"rewarded", [] { Tracker::TrackAdReward("GamePlay_Hint"); }, "v_sdk_ads_data",
         {{"type$", 2}, {"adWhere$", "GamePlay_Hint"}, {"typeCount", 1}}},
        {"app open", [] { Tracker::TrackAdAppOpen("AppOpen_Start"); }, "v_sdk_ads_data", {{"type$", 3}, {"adLtv", nullptr}}},
        {"first loss", [start] { Tracker::TrackLevelFail(1, start); }, "v_sdk_level_data",
         {{"status$", 0}, {"currentLevel$", 4}, {"difficulty$", "easy"}, {"wave", 1}, {"failCount", 1}}},
        {"second loss", [start] { Tracker::TrackLevelFail(2, start); }, nullptr, {}},
        {"skip after a loss", [start] { Tracker::TrackLevelSkip(2, start); }, nullptr, {}},
        {"first skip", [start] { Tracker::TrackLevelSkip(1, start); }, "v_sdk_level_data", {{"status$", 0}, {"failCount", 2}}},
        {"win", [start] { Tracker::TrackLevelWin(start); }, "v_sdk_level_data", {{"status$", 1}, {"level", 4}, {"playCount", 3}}},
        {"level start", [] { Tracker::TrackLevelStart(); }, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue is not emptied between rows, so each row is judged by its growth of one or
        // none.
        const size_t before = Vantor::LogSendService::Instance().QueuedCount();
        c.call();
        const auto queued = Vantor::LogSendService::Instance().Queued();
        // Fatal, since back() below needs a record to be there.
        ASSERT_EQ(queued.size(), before + (c.event ? 1 : 0));
        if (!c.event) continue;
        EXPECT_EQ(queued.back().event, c.event);
        const auto record = tidyhome_test::RecordJson(queued.back());
        // Only the listed fields are compared; a record may carry more.
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(record[key], value) << key;
    }
}

}  // namespace
