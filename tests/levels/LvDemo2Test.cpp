// The first level from its template through the frame loop, with the real tutorial overlay: on a first
// run the hand loops to the can, the first throw opens the progress-bar tutorial (paused until tapped),
// the bar counts thirds, the wipe at step 1 brings the use-tool hand and hides it from half progress,
// and the win marks the first-level tutorial done; in a replay no hand and no tutorial show.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/Tutorial.h"
#include "levels/LvDemo2.h"

namespace levels_test {
namespace {

class LvDemo2Test : public LevelTest {
protected:
    LvDemo2Test() {
        GameManager::SwitchGameState(GameState::Playing);
        auto overlay = engine::Template::Instantiate("overlays/Tutorial");
        EXPECT_TRUE(overlay) << overlay.ErrorText();
        tutorial = overlay.object ? overlay.object->GetComponent<Tutorial>() : nullptr;
    }
    ~LvDemo2Test() override { GameManager::SwitchGameState(GameState::Ready); }

    void Open(bool replay) {
        PlayerData::current->isShowFistLvTu = replay;
        PlayerData::current->isShowProgressTu = replay;
        level = Load<LvDemo2>("levels/LvDemo2");
        ASSERT_NE(level, nullptr);
        Seconds(1);  // the can has slid in
    }
    bool HandShown() const { return tutorial->hand && tutorial->hand->activeInHierarchy(); }
    bool Paused() const { return GameManager::GameState() == GameState::Pause; }
    Vec2 IntoCan() const {
        const engine::Rect r = *level->ThrowRect();
        return r.Center();
    }
    void Throw(size_t i, Vec2 to) { Drag(At(level->liTrashObs[i].get()), to); }
    // A tap on the dark panel, away from the hole.
    void CloseProgressTu() {
        Seconds(1.1);  // its buttons react after a second
        const Vec2 corner{60, engine::Camera::kScreenHeight - 60};
        world.input().InjectPointerDown(corner);
        Frame();
        world.input().InjectPointerUp(corner);
        Frame();
        EXPECT_FALSE(tutorial->panelFocus->activeSelf());
    }
    // A held frame away from the tools with the mask at `erased` percent, then the release.
    void WipeTo(float erased) {
        level->spriteMask->percentDelete = erased;
        Down({4.5f, 4});
        Up({4.5f, 4});
    }

    Tutorial* tutorial = nullptr;
    LvDemo2* level = nullptr;
};

TEST_F(LvDemo2Test, TheTemplateHoldsThreeTrashItemsAndAWipeAtTheHandsIndex) {
    const auto errors = GameplayTemplateCheck::CheckTemplate("levels/LvDemo2");
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    Open(false);
    EXPECT_EQ(level->liTrashObs.size(), 3u);
    ASSERT_GT(level->steps.size(), static_cast<size_t>(LvDemo2::kHandWipeIndex));
    EXPECT_EQ(level->steps[LvDemo2::kHandWipeIndex].stepType, StepType::Clean);
    EXPECT_EQ(level->curPanOb.get(), level->pans[0].get());
}

TEST_F(LvDemo2Test, AFirstRunGuidesTheThrowsPausesForTheProgressTutorialAndCountsThirds) {
    Open(false);
    EXPECT_TRUE(HandShown()) << "the hand loops to the can once it arrived";
    EXPECT_TRUE(tutorial->isMoving);
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 1);

    Throw(0, {-4, 4});  // dropped outside the can: nothing counts
    EXPECT_EQ(level->percentStep, 0.0f);
    EXPECT_TRUE(HandShown());
    Throw(0, IntoCan());
    EXPECT_NEAR(level->percentStep, 1.0f / 3, 1e-5);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(Paused()) << "the progress-bar tutorial holds play until tapped";
    CloseProgressTu();
    EXPECT_FALSE(Paused());

    Throw(1, IntoCan());
    EXPECT_NEAR(level->percentStep, 2.0f / 3, 1e-5);
    EXPECT_FALSE(Paused()) << "the tutorial opens on the first throw only";
    Throw(2, IntoCan());
    EXPECT_EQ(level->percentStep, 1.0f);
    EXPECT_EQ(level->curStepIndex, 0) << "the can leaves first";
    Seconds(1);
    EXPECT_EQ(level->curStepIndex, 1);
    EXPECT_TRUE(PlayerData::current->isShowProgressTu);
    EXPECT_NEAR(level->trashCan->position().y, level->defaultPos3->position().y, 1e-3);
}

TEST_F(LvDemo2Test, TheUseToolHandComesASecondIntoStepOneAndHidesFromHalfProgress) {
    Open(false);
    for (size_t i = 0; i < 3; ++i) {
        Throw(i, IntoCan());
        if (i == 0) CloseProgressTu();
    }
    Seconds(1);
    ASSERT_EQ(level->curStepIndex, 1);
    EXPECT_FALSE(HandShown());
    Seconds(1.1);
    EXPECT_TRUE(HandShown()) << "ShowTuUseTool a second after the wipe began";

    WipeTo(30);  // 30 / 75: below half
    EXPECT_TRUE(HandShown());
    WipeTo(50);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(level->curStepIndex, 1);
    level->spriteMask->percentDelete = 60;
    Down({4.5f, 4});
    level->spriteMask->percentDelete = 75.5f;  // crossed on the release frame itself: the wipe ends
    Up({4.5f, 4});
    EXPECT_EQ(level->curStepIndex, 2);
    EXPECT_EQ(level->curPanOb.get(), level->pans[1].get());

    level->isUsingCorrectTool = true;
    WipeTo(51);  // a spray needs the goal crossed while held, then a release
    EXPECT_EQ(level->curStepIndex, 3);
    WipeTo(76);
    EXPECT_TRUE(level->isFinish);
    EXPECT_TRUE(PlayerData::current->isShowFistLvTu);
    EXPECT_EQ(level->curPanOb.get(), level->pans[2].get());
    Seconds(4.1);
    EXPECT_EQ(wins, 1);
}

TEST_F(LvDemo2Test, AReplayShowsNoHandAndNoProgressTutorial) {
    Open(true);
    EXPECT_FALSE(HandShown());
    for (size_t i = 0; i < 3; ++i) {
        Throw(i, IntoCan());
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(HandShown());
    }
    Seconds(3);
    EXPECT_EQ(level->curStepIndex, 1);
    EXPECT_FALSE(HandShown());
}

}  // namespace
}  // namespace levels_test
