// The revive popup after a real time-out of the gameplay screen: the countdown from 5 over its six
// seconds into the lose popup, the revive for a rewarded ad and without one, and that it hands over
// to the lose popup only once however it is closed.
#include <gtest/gtest.h>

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

class PopupReviveTest : public PopupFlowTest {
protected:
    // Lets the kitchen's level 3 (45 s) run out of time; the revive popup on top.
    PopupRevive* TimeOut() {
        Play(LevelType::Kitchen, 3);
        if (!Level()) return nullptr;
        while (Stack().empty() && world.time().time < 60) Frame();
        lostAt_ = world.time().time;
        return Top<PopupRevive>();
    }
    double SinceLoss() const { return world.time().time - lostAt_; }
    void RunUntilSinceLoss(double seconds) {
        while (SinceLoss() < seconds - 1e-9) Frame();
    }
    std::string Label(PopupRevive* revive) const { return revive->btnReviveText->text; }
    double lostAt_ = 0;
};

TEST_F(PopupReviveTest, CountsDownFromFiveOneSecondEachThenOpensTheLosePopup) {
    PopupRevive* revive = TimeOut();
    ASSERT_TRUE(revive);
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    EXPECT_EQ(Played(AudioClipId::TimeUp), 1);
    EXPECT_NEAR(revive->gameObject()->localScale().x, PopupRevive::kShowFrom, 0.02);
    const int clocksBefore = Played(AudioClipId::FastClock);  // the screen's own last seconds

    // The countdown starts when the scale-in ends; each number shows for one second.
    const double start = PopupRevive::kAnimationSeconds;
    for (int n = 5; n >= 0; --n) {
        RunUntilSinceLoss(start + (5 - n) + 0.5);
        EXPECT_EQ(Label(revive), "Revive (" + std::to_string(n) + ")");
        EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRevive}) << "at " << n;
    }
    EXPECT_EQ(Played(AudioClipId::FastClock) - clocksBefore, 6);
    // The back key and the blocker do not close it meanwhile.
    Key(engine::Key::Escape);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRevive});

    RunUntilSinceLoss(start + 6 - 0.05);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRevive});
    RunUntilSinceLoss(start + 6 + 0.05);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLose});
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    EXPECT_GT(EffectStops(), 0);
    // The revive popup scales out, then goes.
    Run(PopupRevive::kAnimationSeconds + 0.05);
    EXPECT_EQ(Instances<PopupRevive>(), 0);
    EXPECT_EQ(Instances<PopupLose>(), 1);
    EXPECT_TRUE(AdShows().empty());
}

// The title says why play stopped: the time ran out, or the back key stopped it with time left.
TEST_F(PopupReviveTest, TheTitleSaysOutOfTimeOnlyWhenTheTimeRanOut) {
    PopupRevive* timedOut = TimeOut();
    ASSERT_TRUE(timedOut);
    EXPECT_EQ(timedOut->titleText->key, PopupRevive::kTitleKey);
    EXPECT_EQ(timedOut->titleText->text->text, "Out of time!");
    PopupSystem::Instance()->CloseAllPopupsImmediately();

    Play(LevelType::Kitchen, 1);
    ASSERT_TRUE(Level());
    Run(1);
    Key(engine::Key::Escape);  // the same press opens the popup and does not reach it
    auto* stopped = Top<PopupRevive>();
    ASSERT_TRUE(stopped);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRevive});
    EXPECT_EQ(stopped->titleText->key, PopupRevive::kPausedTitleKey);
    EXPECT_EQ(stopped->titleText->text->text, "Give up?");
}

TEST_F(PopupReviveTest, ARewardedAdRevivesTheLevelWithItsBonusAndClosesEveryPopup) {
    PopupRevive* revive = TimeOut();
    ASSERT_TRUE(revive);
    RunUntilSinceLoss(PopupRevive::kAnimationSeconds + 2.5);  // "Revive (3)"
    platform::AdStandIn::Get().QueueRewarded(AdShowOutcome::Reward);
    Tap(revive->reviveButton);
    Frame();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    ASSERT_TRUE(Level());
    EXPECT_FALSE(Level()->isFinish);
    EXPECT_GT(screen->timer, 29.0f);  // the bonus over a time that had run out
    EXPECT_EQ(AdShows(), std::vector<std::string>{"ShowRewardedAd:GameLose_Revive"});
    EXPECT_EQ(AdsTracked(), std::vector<std::string>{"TrackAdReward:GameLose_Revive"});
    // Play goes on: no lose popup comes later.
    Run(7);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupReviveTest, WithoutAnAdTheCountdownStaysStoppedUntilThePlayerCloses) {
    PopupRevive* revive = TimeOut();
    ASSERT_TRUE(revive);
    RunUntilSinceLoss(PopupRevive::kAnimationSeconds + 1.5);  // "Revive (4)"
    platform::AdStandIn::Get().QueueRewarded(AdShowOutcome::Fail);
    Tap(revive->reviveButton);
    Run(10);
    EXPECT_EQ(Label(revive), "Revive (4)");
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRevive});
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    EXPECT_TRUE(AdsTracked().empty());

    Tap(revive->closeButton);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLose});
}

// However often it is closed, and whatever is still due of its countdown, one lose popup opens.
TEST_F(PopupReviveTest, ClosingTwiceOrBeforeTheCountdownEndsOpensOneLosePopup) {
    PopupRevive* revive = TimeOut();
    ASSERT_TRUE(revive);
    RunUntilSinceLoss(PopupRevive::kAnimationSeconds + 4.5);  // "Revive (1)"
    const engine::Vec2 close = revive->closeButton->gameObject()->GetComponent<engine::RectTransform>()->ScreenPosition();
    Tap(revive->closeButton);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLose});
    const engine::Ref<PopupLose> lose(Top<PopupLose>());
    // The same spot again while the revive popup scales out, then past the countdown's old end.
    revive->BtnClose();
    TapAt(close);
    Run(3);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupLose});
    EXPECT_EQ(Instances<PopupLose>(), 1);
    EXPECT_EQ(Top<PopupLose>(), lose.get());  // not replaced by a second one
    EXPECT_EQ(Played(AudioClipId::Lose), 1);
    EXPECT_EQ(Instances<PopupRevive>(), 0);
}

// Closed from outside (every popup closes) a moment before its countdown ends: nothing follows.
TEST_F(PopupReviveTest, ClosedJustBeforeTheCountdownEndsItOpensNoLosePopup) {
    PopupRevive* revive = TimeOut();
    ASSERT_TRUE(revive);
    RunUntilSinceLoss(PopupRevive::kAnimationSeconds + 6 - 0.1);
    popups->CloseAllPopups();
    EXPECT_TRUE(revive->HandedOver());
    Run(1);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Instances<PopupLose>(), 0);
    EXPECT_EQ(Instances<PopupRevive>(), 0);
}

TEST_F(PopupReviveTest, ClosingTheLosePopupResumesPlay) {
    PopupRevive* revive = TimeOut();
    ASSERT_TRUE(revive);
    Tap(revive->closeButton);
    PopupLose* lose = Top<PopupLose>();
    ASSERT_TRUE(lose);
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    popups->CloseAllPopupsImmediately();
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

}  // namespace
}  // namespace popup_flow
