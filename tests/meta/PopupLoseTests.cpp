// The lose popup, reached the player's way (time-out, then the revive popup's close): its show, and
// each of its five choices with and without an ad: where it goes, what it asks of the ad facade and
// what it reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "meta/PopupLose.h"
#include "meta/PopupNextRoom.h"
#include "meta/PopupRevive.h"
#include "meta/PopupWin.h"
#include "tests/support/GameSceneTestSupport.h"

namespace popup_flow {
namespace {

using platform::AdShowOutcome;

// Brings a lost Kitchen level to the lose popup by taps and then checks what leaving it does.
// Lost() does the approach for the table-driven test and the late-reward test. The table-driven
// test queues one ad answer, taps one button and reads the popup stack before and after that
// answer arrives. It then lets the transition finish before it looks at the screen, the ad
// requests and the tracker. Each table row holds its expectations as data, with an optional
// function for the level, timer or saved record. An ad answer has to be queued before the tap that
// asks for it.
class PopupLoseTest : public PopupFlowTest {
protected:
    // Kitchen level 1 lost and given up: the lose popup on top, shown in full.
    PopupLose* Lost() {
        Play(LevelType::Kitchen, 1);
        // gtest's ASSERT macros need a void function, so a failed step returns null here and the
        // caller's ASSERT_TRUE(lose) reports it.
        if (!Level()) return nullptr;
        Level()->Lose();
        auto* revive = Top<PopupRevive>();
        if (!revive) return nullptr;
        Tap(revive->closeButton);
        auto* lose = Top<PopupLose>();
        // The popup is fetched before this wait, so the extra 0.1 s only makes sure that its
        // scale-in has ended before a test taps a button.
        Run(PopupLose::kAnimationSeconds + 0.1);
        return lose;
    }
};

// Repeats the steps of Lost() instead of calling it, because Lost() returns after the scale-in and
// the starting scale could no longer be seen.
TEST_F(PopupLoseTest, ShowsWithItsSoundAndNothingButItsButtonsClosesIt) {
    Play(LevelType::Kitchen, 1);
    ASSERT_TRUE(Level());
    Level()->Lose();
    Tap(Top<PopupRevive>()->closeButton);
    PopupLose* lose = Top<PopupLose>();
    ASSERT_TRUE(lose);
    EXPECT_EQ(Played(AudioClipId::Lose), 1);
    // The tap that opened the popup also ran frames, so the scale may already have moved a little;
    // hence the tolerance.
    EXPECT_NEAR(lose->gameObject()->localScale().x, PopupLose::kShowFrom, 0.05);
    Run(PopupLose::kAnimationSeconds + 0.1);
    EXPECT_FLOAT_EQ(lose->gameObject()->localScale().x, 1);
    // Still false with the show over, so the Escape press and the tap below are tried when the
    // animation can no longer be what blocks them.
    EXPECT_FALSE(lose->canClose);
    Key(engine::Key::Escape);
    TapAt({40, 40});  // the blocker
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLose});
}

// Home and Replay ask for an interstitial, the other three for a rewarded ad; the test picks the
// queue to script from this split.
enum class LoseButton { Home, Replay, ReplayAds, Revive, Skip };

// The two flags read together: true/true leaves without waiting for the answer, false/true leaves
// once it comes, false/false stays because the ad failed.
struct LoseCase {
    const char* name;
    LoseButton button;
    AdShowOutcome outcome;
    bool closesAtOnce;    // before the ad's answer
    bool closes;          // once the answer came
    const char* screen;   // showing once the cover has gone
    std::vector<std::string> shows;
    std::vector<std::string> tracked;
    std::function<void(PopupFlowTest&, const BaseCustomLv* lost)> check;
};

// Takes Lost() from the fixture and the row from WithParamInterface, which is what lets TEST_P use
// both.
class PopupLoseButtonTest : public PopupLoseTest, public testing::WithParamInterface<LoseCase> {};

TEST_P(PopupLoseButtonTest, EachChoiceLeavesTheLossOrKeepsThePopupWhenItsAdFails) {
    const LoseCase& c = GetParam();
    PopupLose* lose = Lost();
    ASSERT_TRUE(lose);
    const BaseCustomLv* lost = Level();
    // Scripting the wrong queue would leave the button's own request without the outcome the row
    // names.
    const bool rewarded = c.button != LoseButton::Home && c.button != LoseButton::Replay;
    // Answers come half a second after the request, so what happens before them shows.
    platform::AdStandIn::Get().scriptedDelaySeconds = 0.5f;
    if (rewarded)
        platform::AdStandIn::Get().QueueRewarded(c.outcome);
    else
        platform::AdStandIn::Get().QueueInterstitial(c.outcome);
    // Drops the sounds recorded on the way here, so the click counted below can only come from
    // this choice.
    nullAudio.ClearEvents();
    // The last branch is a catch-all: a new LoseButton value without a branch of its own would tap
    // skipButton.
    const engine::Ref<engine::Button> button = c.button == LoseButton::Home        ? lose->homeButton
                                               : c.button == LoseButton::Replay    ? lose->replayButton
                                               : c.button == LoseButton::ReplayAds ? lose->replayAdsButton
                                               : c.button == LoseButton::Revive    ? lose->reviveButton
                                                                                   : lose->skipButton;
    Tap(button);
    // Tap runs two frames, about 0.03 s, so the answer due at 0.5 s is still pending here.
    EXPECT_EQ(Stack().empty(), c.closesAtOnce);
    // 36 frames, which carries the clock past the 0.5 s answer.
    Run(0.6);
    EXPECT_EQ(Stack().empty(), c.closes);
    EXPECT_GE(Played(AudioClipId::ClickBtn), 1);
    Run(TransitionManager::kCoverSeconds + 0.1);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Showing()->TypeName(), c.screen);
    EXPECT_EQ(AdShows(), c.shows);
    EXPECT_EQ(AdsTracked(), c.tracked);
    // Play resumes with the popup's closing, even when the room screen is the one showing; a popup
    // kept open keeps the game paused.
    EXPECT_EQ(GameManager::GameState(), c.closes ? GameState::Playing : GameState::Pause);
    // Checks use lost for its address only: after a replay the screen holds another level, so the
    // old one must not be read through this pointer.
    if (c.check) c.check(*this, lost);
}

const char* kPlay = "GamePlayScreen";
const char* kRoom = "RoomSelect";

// A request is listed in shows even when the ad fails, while tracked stays empty for a failed ad.
// The row's name ends the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Meta, PopupLoseButtonTest,
    testing::Values(
        LoseCase{"HomeAfterAnAd", LoseButton::Home, AdShowOutcome::Reward, true, true, kRoom,
                 {"ShowInterstitialAdInGamePlay:GameLose_Home"}, {"TrackAdInterstitial:GameLose_Home"}, nullptr},
        LoseCase{"HomeWithoutAnAd", LoseButton::Home, AdShowOutcome::Fail, true, true, kRoom,
                 {"ShowInterstitialAdInGamePlay:GameLose_Home"}, {}, nullptr},
        LoseCase{"ReplayAfterAnAd", LoseButton::Replay, AdShowOutcome::Reward, false, true, kPlay,
                 {"ShowInterstitialAdInGamePlay:GameLose_Replay"}, {"TrackAdInterstitial:GameLose_Replay"},
                 [](PopupFlowTest& t, const BaseCustomLv* lost) {
                     ASSERT_TRUE(t.Level());
                     EXPECT_NE(t.Level(), lost);
                     // The table gives level 1 a limit of 120 s; the window leaves up to one
                     // second for play since the restart.
                     EXPECT_GT(t.screen->timer, 119.0f);
                     EXPECT_LE(t.screen->timer, 120.0f);
                 }},
        // No interstitial ready: the facade refuses at once, so the popup closes at once.
        LoseCase{"ReplayWithoutAnAd", LoseButton::Replay, AdShowOutcome::Fail, true, true, kPlay,
                 {"ShowInterstitialAdInGamePlay:GameLose_Replay"}, {},
                 [](PopupFlowTest& t, const BaseCustomLv* lost) { EXPECT_NE(t.Level(), lost); }},
        LoseCase{"ReplayWithThirtySecondsMore", LoseButton::ReplayAds, AdShowOutcome::Reward, false, true, kPlay,
                 {"ShowRewardedAd:GameLose_Replay30s"}, {"TrackAdReward:GameLose_Replay30s"},
                 [](PopupFlowTest& t, const BaseCustomLv* lost) {
                     EXPECT_NE(t.Level(), lost);
                     // 120 s from the table plus the 30 s bonus, again with up to a second already
                     // played.
                     EXPECT_GT(t.screen->timer, 149.0f);
                     EXPECT_LE(t.screen->timer, 150.0f);
                 }},
        LoseCase{"ReplayWithThirtySecondsMoreWithoutAnAd", LoseButton::ReplayAds, AdShowOutcome::Fail, false, false,
                 kPlay, {"ShowRewardedAd:GameLose_Replay30s"}, {},
                 [](PopupFlowTest& t, const BaseCustomLv* lost) { EXPECT_EQ(t.Level(), lost); }},
        // The lose popup's revive reports no placement of its own.
        LoseCase{"Revive", LoseButton::Revive, AdShowOutcome::Reward, false, true, kPlay,
                 {"ShowRewardedAd:GameLose_Revive"}, {},
                 [](PopupFlowTest& t, const BaseCustomLv* lost) {
                     // Revive keeps the same level object and clears its finished flag, where a
                     // replay swaps the object.
                     EXPECT_EQ(t.Level(), lost);
                     EXPECT_FALSE(t.Level()->isFinish);
                 }},
        LoseCase{"ReviveWithoutAnAd", LoseButton::Revive, AdShowOutcome::Fail, false, false, kPlay,
                 {"ShowRewardedAd:GameLose_Revive"}, {},
                 [](PopupFlowTest& t, const BaseCustomLv*) { EXPECT_TRUE(t.Level()->isFinish); }},
        LoseCase{"SkipCountsTheLevelAsWon", LoseButton::Skip, AdShowOutcome::Reward, false, true, kRoom,
                 {"ShowRewardedAd:GameLose_SkipLevel"}, {"TrackAdReward:GameLose_SkipLevel"},
                 [](PopupFlowTest& t, const BaseCustomLv*) {
                     // The skip saves the level as completed and moves currentLevel from 1 to 2,
                     // yet sends no TrackLevelWin.
                     EXPECT_TRUE(t.SavedLevel(LevelType::Kitchen, 1)->completed);
                     EXPECT_EQ(t.data->gameData.currentLevel, 2);
                     EXPECT_EQ(Tracker::CallCount("TrackLevelWin"), 0u);
                 }},
        LoseCase{"SkipWithoutAnAd", LoseButton::Skip, AdShowOutcome::Fail, false, false, kPlay,
                 {"ShowRewardedAd:GameLose_SkipLevel"}, {},
                 [](PopupFlowTest& t, const BaseCustomLv*) {
                     EXPECT_FALSE(t.SavedLevel(LevelType::Kitchen, 1)->completed);
                     EXPECT_EQ(t.data->gameData.currentLevel, 1);
                 }}),
    [](const testing::TestParamInfo<LoseCase>& info) { return std::string(info.param.name); });

// Once one choice has closed the popup, a late answer to another does nothing.
TEST_F(PopupLoseTest, ALateRewardAfterLeavingDoesNothing) {
    PopupLose* lose = Lost();
    ASSERT_TRUE(lose);
    platform::AdStandIn::Get().scriptedDelaySeconds = 0.5f;
    platform::AdStandIn::Get().QueueRewarded(AdShowOutcome::Reward);
    platform::AdStandIn::Get().QueueInterstitial(AdShowOutcome::Fail);
    // The skip's reward is still pending when Home is tapped two frames later, and Home closes the
    // popup without waiting for its own ad.
    Tap(lose->skipButton);
    Tap(lose->homeButton);
    Run(0.6 + TransitionManager::kCoverSeconds + 0.1);
    EXPECT_EQ(Showing(), room);
    EXPECT_FALSE(SavedLevel(LevelType::Kitchen, 1)->completed);
    // The interstitial was scripted to fail, so an entry here could only come from the late
    // reward.
    EXPECT_TRUE(AdsTracked().empty());
}

}  // namespace
}  // namespace popup_flow
