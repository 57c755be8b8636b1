// The sink level from its template through the frame loop, with the real tutorial overlay: the tray
// hides while the scraps go into the can and then answers at once; a wrong pick costs a try and slides
// back, and the release of the pick that uses up the last try loses the level; the tap's water rises
// with the rinse and drains when it ends; the try-tool tutorial (the hearts' focus panel) opens once per
// player.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/Tutorial.h"
#include "levels/Level3.h"

namespace levels_test {
namespace {

class Level3Test : public LevelTest {
protected:
    Level3Test() {
        GameManager::SwitchGameState(GameState::Playing);
        auto overlay = engine::Template::Instantiate("overlays/Tutorial");
        EXPECT_TRUE(overlay) << overlay.ErrorText();
        tutorial = overlay.object ? overlay.object->GetComponent<Tutorial>() : nullptr;
    }
    ~Level3Test() override { GameManager::SwitchGameState(GameState::Ready); }

    // Opens the level and throws every scrap into the can: the tray's first step begins.
    void OpenAtTheTray(bool tryToolTuShown) {
        PlayerData::current->isShowTryToolTu = tryToolTuShown;
        level = Load<Level3>("levels/Level3");
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(level->tools->activeSelf()) << "the tray hides while the scraps go";
        Seconds(1);  // the can has slid in
        const Vec2 can = level->ThrowRect()->Center();
        for (const auto& trash : level->liTrashObs) Drag(At(trash.get()), can);
        ASSERT_EQ(level->curStepIndex, Level3::kTrayStepIndex);
        Frame();
    }
    BaseTool* Tool(const char* name) const {
        for (const auto& tool : level->liTools)
            if (tool->sceneObject()->name() == name) return tool.get();
        return nullptr;
    }
    bool HeartTutorialShown() const {
        return tutorial->panelFocus->activeSelf() && tutorial->wrapHeart && tutorial->wrapHeart->gameObject()->activeSelf();
    }
    // A tap on the dark panel, away from the hole, once its buttons react.
    void CloseTutorial() {
        Seconds(1.1);
        const Vec2 corner{60, engine::Camera::kScreenHeight - 60};
        world.input().InjectPointerDown(corner);
        Frame();
        world.input().InjectPointerUp(corner);
        Frame();
        EXPECT_FALSE(tutorial->panelFocus->activeSelf());
    }

    Tutorial* tutorial = nullptr;
    Level3* level = nullptr;
};

TEST_F(Level3Test, TheTrayAnswersAtOnceAndTheReleaseThatUsesUpTheLastTryLoses) {
    const auto errors = GameplayTemplateCheck::CheckTemplate("levels/Level3");
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    OpenAtTheTray(/*tryToolTuShown=*/true);
    EXPECT_TRUE(level->tools->activeSelf());
    for (const auto& tool : level->liTools) EXPECT_TRUE(tool->_canUse) << tool->sceneObject()->name();
    ASSERT_EQ(level->curStepToolOb.get(), Tool(Level3::kTapToolName));
    ASSERT_EQ(level->maxNumOfFailTool, 3);

    // Each wrong pick, dragged over the sink, counts on its press and slides back to its slot.
    const char* wrong[] = {"Cloth", "Sponge", "Spray"};
    for (int i = 0; i < 3; ++i) {
        BaseTool* tool = Tool(wrong[i]);
        const Vec2 slot = tool->defaultPosition->position().xy();
        Down(slot);
        MoveTo({0, 1});
        EXPECT_EQ(level->NumOfFailTool(), i + 1);
        EXPECT_EQ(losses, 0) << "the loss waits for the release";
        Up({0, 1});
        if (i < 2) {
            EXPECT_EQ(losses, 0) << "pick " << i + 1 << " of 3";
            Seconds(1);
            EXPECT_LT(Vec2::Distance(At(tool), slot), 1e-3f) << wrong[i] << " went back to the tray";
        }
    }
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(level->isFinish);
    Up({0, 1});
    EXPECT_EQ(losses, 1) << "a finished level is lost once";
}

TEST_F(Level3Test, TheWaterRisesWithTheTapAndDrainsWhenTheRinseEnds) {
    OpenAtTheTray(/*tryToolTuShown=*/true);
    BaseTool* tap = Tool(Level3::kTapToolName);
    engine::SceneObject* water = level->objMaskWater.get();
    ASSERT_EQ(level->curPercentWinStep, 80);
    Down(At(tap));
    MoveTo({0, 1});
    for (const auto& [erased, scale] : std::vector<std::pair<float, float>>{{35, 0.5f}, {70, 1}, {75, 1}}) {
        level->spriteMask->percentDelete = erased;
        MoveTo({0.1f, 1});
        EXPECT_NEAR(water->localScale().x, scale, 1e-4) << erased << " % erased of a goal of 80";
    }
    level->spriteMask->percentDelete = 80;  // the goal, reached while held
    MoveTo({0.2f, 1});
    EXPECT_TRUE(level->isWinStep);
    Up({0.2f, 1});
    EXPECT_EQ(level->curStepIndex, 2);
    EXPECT_EQ(level->curSinkOb.get(), level->sinks[1].get());
    EXPECT_EQ(level->NumOfFailTool(), 0);
    Seconds(Level3::kWaterFadeSeconds + 0.1);
    EXPECT_FALSE(water->activeSelf()) << "the water drained";

    // A goal of 10 or less has no range to grow over: full at once, never a division by zero.
    for (const auto& [erased, goal, scale] :
         std::vector<std::tuple<float, int, float>>{{0, 80, 0}, {7, 10, 1}, {0, 0, 1}, {3, -5, 1}})
        EXPECT_EQ(Level3::WaterScale(erased, goal), scale) << erased << " of " << goal;
}

TEST_F(Level3Test, TheTryToolTutorialOpensOncePerPlayerAMomentIntoTheTray) {
    for (const bool shownBefore : {false, true}) {
        GameManager::SwitchGameState(GameState::Playing);
        OpenAtTheTray(shownBefore);
        Seconds(Level3::kTryToolTuDelay - 0.2);
        EXPECT_FALSE(HeartTutorialShown());
        Seconds(0.4);
        EXPECT_EQ(HeartTutorialShown(), !shownBefore) << (shownBefore ? "a later run" : "the first run");
        EXPECT_TRUE(PlayerData::current->isShowTryToolTu);
        if (HeartTutorialShown()) CloseTutorial();
        level->sceneObject()->SetActive(false);  // the next run's level takes the input
        Frame();
    }
}

}  // namespace
}  // namespace levels_test
