// The win popup after a real win of the gameplay screen: its show (buttons out, then flying in),
// that nothing closes it but its buttons, and where each button goes, with and without an ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "meta/PopupLose.h"
#include "meta/PopupNextRoom.h"
#include "meta/PopupRevive.h"
#include "meta/PopupWin.h"
#include "tests/support/GameSceneTestSupport.h"

namespace popup_flow {
namespace {

using platform::AdShowOutcome;

// Wins a kitchen level through the level's own Win call, so the popup under test is the one the
// game itself opens, and then follows it on the game clock. Win notes the moment of the win and
// RunUntilSinceWin steps frames to a given time after it, which lets a test look before, during
// and after the button slide. The button tests wait for the slide to end, tap, and read the result
// from the screen shown, the ad calls and the progress data.
class PopupWinTest : public PopupFlowTest {
protected:
    // Wins level `level` of the kitchen; the win popup on top.
    PopupWin* Win(int level = 1) {
        Play(LevelType::Kitchen, level);
        if (!Level()) return nullptr;
        Level()->Win();
        winAt_ = world.time().time;
        return Top<PopupWin>();
    }
    double SinceWin() const { return world.time().time - winAt_; }
    // Steps whole frames, so it can stop a little past the target, and it does nothing if that
    // time has already gone by. The 1e-9 keeps rounding in the summed frame times from costing one
    // more frame.
    void RunUntilSinceWin(double seconds) {
        while (SinceWin() < seconds - 1e-9) Frame();
    }
    double winAt_ = 0;
};

TEST_F(PopupWinTest, ShowsWithItsButtonsOutAndFliesThemInAfterOneAndAHalfSeconds) {
    PopupWin* win = Win();
    ASSERT_TRUE(win);
    // The popup must name the level that was won, although the win has already moved the current
    // level on to 2.
    EXPECT_EQ(win->room, LevelType::Kitchen);
    EXPECT_EQ(win->level, 1);
    EXPECT_EQ(Played(AudioClipId::Confetti), 1);
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    engine::SceneObject* replay = win->btnReplay.get();
    engine::SceneObject* next = win->btnNext.get();
    ASSERT_TRUE(replay && next);

    Frame();
    EXPECT_FALSE(replay->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    // Replay waits on the left and Next on the right, so they slide in from opposite sides.
    EXPECT_FLOAT_EQ(replay->localPosition().x, -PopupWin::kSlideFrom);
    EXPECT_FLOAT_EQ(next->localPosition().x, PopupWin::kSlideFrom);

    // Neither the back key nor a tap beside the panel closes it.
    Key(engine::Key::Escape);
    TapAt({40, 40});
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupWin});
    EXPECT_FALSE(win->canClose);

    // Looks 0.05 s either side of the delay: before it the buttons are inactive and have not
    // moved, after it they are active and on their way in.
    RunUntilSinceWin(PopupWin::kSlideDelaySeconds - 0.05);
    EXPECT_FALSE(replay->activeSelf());
    EXPECT_FLOAT_EQ(replay->localPosition().x, -PopupWin::kSlideFrom);
    RunUntilSinceWin(PopupWin::kSlideDelaySeconds + 0.05);
    EXPECT_TRUE(replay->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_GT(replay->localPosition().x, -PopupWin::kSlideFrom);
    EXPECT_LT(next->localPosition().x, PopupWin::kSlideFrom);
    RunUntilSinceWin(PopupWin::kSlideDelaySeconds + PopupWin::kSlideSeconds + 0.05);
    // Back in the places the template gives them, left and right of home.
    EXPECT_NEAR(replay->localPosition().x, -260, 0.01);
    EXPECT_NEAR(next->localPosition().x, 260, 0.01);
    EXPECT_NEAR(replay->localPosition().y, next->localPosition().y, 0.01);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupWin});
}

enum class WinButton { Next, Replay, Home };

// adShows picks the outcome queued for the ad, adShows_ lists the show requests expected and
// tracked the analytics expected. A request that fails still counts in adShows_ but leaves tracked
// empty.
struct WinButtonCase {
    const char* name;
    WinButton button;
    bool adShows;
    const char* screen;  // the screen that shows once the cover has gone
    std::vector<std::string> adShows_;
    std::vector<std::string> tracked;
    bool stopsEffects;
};

class PopupWinButtonTest : public PopupWinTest, public testing::WithParamInterface<WinButtonCase> {};

TEST_P(PopupWinButtonTest, EachButtonClosesThePopupAtOnceAndLeavesWithOrWithoutAnAd) {
    const WinButtonCase& c = GetParam();
    PopupWin* win = Win();
    ASSERT_TRUE(win);
    // The buttons are inactive until the delay is over and then moving, so the tap waits until the
    // slide time has passed.
    RunUntilSinceWin(PopupWin::kSlideDelaySeconds + PopupWin::kSlideSeconds);
    // Drops the sounds of the win itself, so that the click count below belongs to the tap alone.
    nullAudio.ClearEvents();
    platform::AdStandIn::Get().QueueInterstitial(c.adShows ? AdShowOutcome::Reward : AdShowOutcome::Fail);
    const engine::Ref<engine::Button> button = c.button == WinButton::Next     ? win->nextButton
                                               : c.button == WinButton::Replay ? win->replayButton
                                                                               : win->homeButton;
    Tap(button);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Played(AudioClipId::ClickBtn), 1);
    EXPECT_EQ(EffectStops() > 0, c.stopsEffects);

    Run(TransitionManager::kCoverSeconds + 0.1);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Showing()->TypeName(), c.screen);
    EXPECT_EQ(AdShows(), c.adShows_);
    EXPECT_EQ(AdsTracked(), c.tracked);
}

// Replay has an ad ready (adShows is true) and still expects no request, so the row proves it does
// not ask for one. Home is the one button that does not stop the sound effects.
INSTANTIATE_TEST_SUITE_P(
    Meta, PopupWinButtonTest,
    testing::Values(
        WinButtonCase{"NextAfterAnAd", WinButton::Next, true, "RoomSelect", {"ShowInterstitialAdInGamePlay:GameWin_NextLevel"},
                      {"TrackAdInterstitial:GameWin_NextLevel"}, true},
        WinButtonCase{"NextWithoutAnAd", WinButton::Next, false, "RoomSelect", {"ShowInterstitialAdInGamePlay:GameWin_NextLevel"}, {}, true},
        WinButtonCase{"HomeAfterAnAd", WinButton::Home, true, "HomeScreen", {"ShowInterstitialAdInGamePlay:GameWin_Home"},
                      {"TrackAdInterstitial:GameWin_Home"}, false},
        WinButtonCase{"HomeWithoutAnAd", WinButton::Home, false, "HomeScreen", {"ShowInterstitialAdInGamePlay:GameWin_Home"}, {}, false},
        WinButtonCase{"ReplayWithoutAnyAd", WinButton::Replay, true, "GamePlayScreen", {}, {}, true}),
    [](const testing::TestParamInfo<WinButtonCase>& info) { return std::string(info.param.name); });

TEST_F(PopupWinTest, ReplayPlaysTheWonLevelAgainWhileTheRecordKeepsTheNextOne) {
    PopupWin* win = Win(1);
    ASSERT_TRUE(win);
    ASSERT_EQ(data->gameData.currentLevel, 2);  // the win moved the progress on
    const BaseCustomLv* won = Level();
    RunUntilSinceWin(PopupWin::kSlideDelaySeconds + PopupWin::kSlideSeconds);
    Tap(win->replayButton);
    // Read before the cover runs: the tap itself sets the level in memory back from 2 to 1, and
    // the screen then loads level 1 from it.
    EXPECT_EQ(data->gameData.currentLevel, 1);
    Run(TransitionManager::kCoverSeconds + 0.1);
    ASSERT_TRUE(Level());
    EXPECT_NE(Level(), won);
    EXPECT_EQ(screen->levelData.globalIndex, 1);
    EXPECT_GT(screen->timer, 119.0f);  // the level's own time limit, counting down afresh
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    // Parsed from the saved file, since memory now says 1. Replay must not save that step back, or
    // the progress on disk would drop from 2 to 1.
    const auto saved = nlohmann::json::parse(SavedRecord());
    EXPECT_EQ(saved["gameData"]["currentLevel"], 2);
}

}  // namespace
}  // namespace popup_flow
