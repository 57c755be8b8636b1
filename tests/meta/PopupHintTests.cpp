// The hint popup, reached the player's way: the hint button, the rewarded ad, then the shipped hint
// popup with the level's picture and its hint text; closing it resumes play. A hint that cannot open
// reports no reward.
#include <gtest/gtest.h>

#include "tests/support/GameSceneTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/HintPopupView.h"
#include "meta/PopupHint.h"

namespace popup_flow {
namespace {

using platform::AdShowOutcome;

class PopupHintTest : public PopupFlowTest {};

TEST_F(PopupHintTest, TheRewardedAdOpensTheHintWithTheLevelsPictureAndTextAndClosingResumes) {
    Play(LevelType::Kitchen, 1);
    ASSERT_TRUE(Level());
    Level()->hintImg = engine::AssetRef<engine::Sprite>("spr:art/popups/trophy.png");
    Level()->hintTextPos = {-20, 30};
    platform::AdStandIn::Get().QueueRewarded(AdShowOutcome::Reward);
    Tap(screen->hintButton);
    Frame();  // the reward arrives

    PopupHint* hint = Top<PopupHint>();
    ASSERT_TRUE(hint) << "no hint popup on top";
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    EXPECT_EQ(AdsTracked(), std::vector<std::string>{"TrackAdReward:GamePlay_Hint"});
    EXPECT_EQ(hint->hintImg->sprite, Level()->hintImg.Shared());
    EXPECT_EQ(hint->keyText->key, "hint_lv_Kitchen_1");
    EXPECT_EQ(hint->textHint->text, CustomLocalization::Get("hint_lv_Kitchen_1"));
    EXPECT_EQ(hint->textHint->alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(hint->textHint->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition(),
              (engine::Vec2{-20, 30}));

    // Scales in from 0.85; a tap on OK during the show does not close it.
    EXPECT_NEAR(hint->gameObject()->localScale().x, ScalePopup::kShowFrom, 0.05);
    Tap(hint->closeButton);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupHint});
    Run(ScalePopup::kAnimationSeconds);
    EXPECT_TRUE(hint->canClose);
    const float timer = screen->timer;
    Tap(hint->closeButton);
    EXPECT_TRUE(Stack().empty());
    Run(ScalePopup::kAnimationSeconds + 0.1);
    EXPECT_EQ(Instances<PopupHint>(), 0) << "the popup is gone once it scaled out";
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_LT(screen->timer, timer);
}

// A level host that cannot open the hint popup.
struct NoHintHost : LevelHost {
    void SwitchGameState(GameState state) override { GameManager::SwitchGameState(state); }
    HintPopupView* OpenHintPopup() override { return nullptr; }
};

TEST_F(PopupHintTest, AHintThatCannotOpenReportsNoRewardAndPlayGoesOn) {
    Play(LevelType::Kitchen, 1);
    NoHintHost host;
    LevelHost* shipped = LevelHost::Current();
    LevelHost::Install(&host);
    platform::AdStandIn::Get().QueueRewarded(AdShowOutcome::Reward);
    Tap(screen->hintButton);
    Frame();
    LevelHost::Install(shipped);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(Tracker::CallCount("TrackAdReward"), 0u);
}

}  // namespace
}  // namespace popup_flow
