// The progress rule as the player meets it: a level won and left through the win popup's next, or
// lost and skipped through the lose popup, from different records; both roads end on the room
// screen with the same progress, the same saved record and the same current pair.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "meta/PopupLose.h"
#include "meta/PopupNextRoom.h"
#include "meta/PopupRevive.h"
#include "meta/PopupWin.h"
#include "tests/support/GameSceneTestSupport.h"

namespace popup_flow {
namespace {

using platform::AdShowOutcome;

enum class Road { WinThenNext, LoseThenSkip };

struct ProgressCase {
    const char* name;
    LevelType room;
    int level;
    std::function<void(PopupFlowTest&)> before;
    std::function<void(PopupFlowTest&)> check;  // the progress once the room screen shows
    bool saves;
    // The current pair on the room screen (in memory) and in the saved record.
    LevelType shownRoom;
    int shownLevel;
    LevelType savedRoom;
    int savedLevel;
};

class ProgressRuleTest : public PopupFlowTest, public testing::WithParamInterface<std::tuple<ProgressCase, Road>> {
protected:
    // Ends the level on `road` and follows it to the room screen.
    void EndLevel(Road road) {
        ASSERT_TRUE(Level());
        if (road == Road::WinThenNext) {
            data->showPopupRate = true;  // the rating prompt (tested on its own) came at an earlier win
            Level()->Win();
            auto* win = Top<PopupWin>();
            ASSERT_TRUE(win);
            Run(PopupWin::kSlideDelaySeconds + PopupWin::kSlideSeconds);
            platform::AdStandIn::Get().QueueInterstitial(AdShowOutcome::Reward);
            Tap(win->nextButton);
        } else {
            Level()->Lose();
            auto* revive = Top<PopupRevive>();
            ASSERT_TRUE(revive);
            Tap(revive->closeButton);
            auto* lose = Top<PopupLose>();
            ASSERT_TRUE(lose);
            platform::AdStandIn::Get().QueueRewarded(AdShowOutcome::Reward);
            Tap(lose->skipButton);
        }
        Run(TransitionManager::kCoverSeconds + 0.1);
    }
};

TEST_P(ProgressRuleTest, ALevelWonOrSkippedMovesTheProgressOnAndEndsOnTheRoomScreen) {
    const auto& [c, road] = GetParam();
    if (c.before) c.before(*this);
    Play(c.room, c.level);
    ASSERT_TRUE(engine::AtomicWrite(PlayerData::GetFilePath(), "sentinel"));
    EndLevel(road);

    EXPECT_EQ(Showing(), room);
    EXPECT_TRUE(Stack().empty());
    c.check(*this);
    EXPECT_EQ(data->gameData.currentRoom, c.shownRoom);
    EXPECT_EQ(data->gameData.currentLevel, c.shownLevel);
    const std::string saved = SavedRecord();
    ASSERT_EQ(saved != "sentinel", c.saves);
    if (c.saves) {
        const auto record = nlohmann::json::parse(saved);
        EXPECT_EQ(record["gameData"]["currentRoom"], static_cast<int>(c.savedRoom));
        EXPECT_EQ(record["gameData"]["currentLevel"], c.savedLevel);
    }
    // A skip counts as a win without the win's own popup and analytics.
    EXPECT_EQ(Tracker::CallCount("TrackLevelWin"), road == Road::WinThenNext ? 1u : 0u);
    EXPECT_EQ(Tracker::CallCount(road == Road::WinThenNext ? "TrackAdInterstitial" : "TrackAdReward"), 1u);
    // The level records name the level that was played, whatever the progress made current after it.
    for (const char* record : {"TrackLevelStart", road == Road::WinThenNext ? "TrackLevelWin" : "TrackLevelFail"}) {
        SCOPED_TRACE(record);
        const Tracker::Call* call = Tracker::LastCall(record);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->args["room"], LevelTypeName(c.room));
        EXPECT_EQ(call->args["level_index"], c.level);
    }
}

void CompleteKitchenUpTo(PopupFlowTest& t, int last) {
    for (int id = 1; id <= last; ++id) {
        auto* level = t.data->gameData.GetLevel(LevelType::Kitchen, id);
        level->unlocked = level->completed = true;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Meta, ProgressRuleTest,
    testing::Combine(
        testing::Values(
            ProgressCase{"TheNextLevelOfTheRoom", LevelType::Kitchen, 1, nullptr,
                         [](PopupFlowTest& t) {
                             EXPECT_TRUE(t.SavedLevel(LevelType::Kitchen, 1)->completed);
                             EXPECT_TRUE(t.SavedLevel(LevelType::Kitchen, 2)->unlocked);
                             EXPECT_FALSE(t.data->showUnlockRoomAnim);
                         },
                         true, LevelType::Kitchen, 2, LevelType::Kitchen, 2},
            // Level 3 was opened by an ad; level 1 is still dirty and comes first.
            ProgressCase{"AnEarlierDirtyLevelComesBeforeALaterOne", LevelType::Kitchen, 2,
                         [](PopupFlowTest& t) {
                             t.SavedLevel(LevelType::Kitchen, 2)->unlocked = true;
                             t.SavedLevel(LevelType::Kitchen, 3)->unlocked = true;
                         },
                         [](PopupFlowTest& t) {
                             EXPECT_TRUE(t.SavedLevel(LevelType::Kitchen, 2)->completed);
                             EXPECT_FALSE(t.SavedLevel(LevelType::Kitchen, 1)->completed);
                         },
                         true, LevelType::Kitchen, 1, LevelType::Kitchen, 1},
            // The room screen gets the kitchen back to play its effect; the record keeps the bathroom.
            ProgressCase{"TheLastLevelOfARoomOpensTheNextRoom", LevelType::Kitchen, 3,
                         [](PopupFlowTest& t) { CompleteKitchenUpTo(t, 2); },
                         [](PopupFlowTest& t) {
                             EXPECT_TRUE(t.SavedRoom(LevelType::Kitchen)->completed);
                             EXPECT_TRUE(t.data->showUnlockRoomAnim);
                             EXPECT_TRUE(t.data->showUnlockHomeRoomAnim);
                             EXPECT_EQ(t.data->unlockRoomType, LevelType::Kitchen);
                             EXPECT_EQ(t.data->unlockNextRoomType, LevelType::BathRoom);
                             EXPECT_TRUE(t.SavedRoom(LevelType::BathRoom)->unlocked);
                             EXPECT_TRUE(t.SavedLevel(LevelType::BathRoom, 1)->unlocked);
                         },
                         true, LevelType::Kitchen, 3, LevelType::BathRoom, 1},
            ProgressCase{"TheLastRoomKeepsTheCurrentRoom", LevelType::Kitchen, 3,
                         [](PopupFlowTest& t) {
                             CompleteKitchenUpTo(t, 2);
                             for (auto& r : t.data->gameData.rooms) r.unlocked = true;
                         },
                         [](PopupFlowTest& t) {
                             EXPECT_TRUE(t.SavedRoom(LevelType::Kitchen)->completed);
                             EXPECT_TRUE(t.data->showUnlockRoomAnim && t.data->showUnlockHomeRoomAnim);
                             EXPECT_EQ(t.data->unlockNextRoomType, LevelType::None);
                         },
                         true, LevelType::Kitchen, 3, LevelType::Kitchen, 3},
            ProgressCase{"HouseWorkIsNeverCompleted", LevelType::HouseWork, 1,
                         [](PopupFlowTest& t) { t.data->gameData.UnlockRoom(LevelType::HouseWork); },
                         [](PopupFlowTest& t) {
                             EXPECT_TRUE(t.SavedLevel(LevelType::HouseWork, 1)->completed);
                             EXPECT_FALSE(t.SavedRoom(LevelType::HouseWork)->completed);
                             EXPECT_FALSE(t.data->showUnlockRoomAnim || t.data->showUnlockHomeRoomAnim);
                         },
                         true, LevelType::HouseWork, 1, LevelType::HouseWork, 1},
            ProgressCase{"ACompletedRoomChangesNothingAndSavesNothing", LevelType::Kitchen, 2,
                         [](PopupFlowTest& t) {
                             CompleteKitchenUpTo(t, 1);
                             t.SavedRoom(LevelType::Kitchen)->completed = true;
                         },
                         [](PopupFlowTest& t) {
                             EXPECT_FALSE(t.SavedLevel(LevelType::Kitchen, 2)->completed);
                             EXPECT_FALSE(t.data->showUnlockRoomAnim);
                         },
                         false, LevelType::Kitchen, 2, LevelType::Kitchen, 2},
            // A cleaned level played again: nothing moves, the record is saved all the same.
            ProgressCase{"AReplayedCleanedLevelMovesNothing", LevelType::Kitchen, 1,
                         [](PopupFlowTest& t) {
                             CompleteKitchenUpTo(t, 1);
                             t.SavedLevel(LevelType::Kitchen, 2)->unlocked = true;
                         },
                         [](PopupFlowTest& t) {
                             EXPECT_FALSE(t.SavedLevel(LevelType::Kitchen, 2)->completed);
                             EXPECT_FALSE(t.SavedLevel(LevelType::Kitchen, 3)->unlocked);
                         },
                         true, LevelType::Kitchen, 1, LevelType::Kitchen, 1}),
        testing::Values(Road::WinThenNext, Road::LoseThenSkip)),
    [](const testing::TestParamInfo<std::tuple<ProgressCase, Road>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Road::WinThenNext ? "_Won" : "_Skipped");
    });

}  // namespace
}  // namespace popup_flow
