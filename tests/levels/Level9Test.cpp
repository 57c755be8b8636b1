// The carpet level from its template through the frame loop: the steps are played by holding the
// pointer away from the tools with the mask's erased share set, then releasing. The wet overlays grow
// with the rag only while the pointer is down and dry away when their wipe ends; the throw step passes
// on in one frame; the wipe at index 5 loads the second shape for good.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "levels/Level9.h"

namespace levels_test {
namespace {

constexpr Vec2 kAway{4.5f, 4.0f};  // over no tool and no mask

class Level9Test : public LevelTest {
protected:
    void Open() {
        level = Load<Level9>("levels/Level9");
        ASSERT_NE(level, nullptr);
        Seconds(0.7);  // the first tool has come in
    }
    // A held frame with the mask at `erased` percent, then the release, then one more frame.
    void Play(float erased) {
        level->isUsingCorrectTool = true;
        level->spriteMask->percentDelete = erased;
        Down(kAway);
        Up(kAway);
        Frame();
    }
    // Plays the steps before `index` to their goals.
    void PlayTo(int index) {
        while (level->curStepIndex < index) {
            const int before = level->curStepIndex;
            Play(static_cast<float>(level->steps[static_cast<size_t>(before)].percentStepWin) + 1);
            ASSERT_GT(level->curStepIndex, before) << "step " << before << " did not end";
        }
        ASSERT_EQ(level->curStepIndex, index);
    }
    float WetScale(const engine::Ref<engine::SceneObject>& wet) const { return wet->localScale().x; }
    static float Alpha(const engine::Ref<engine::SceneObject>& wet) {
        return wet->GetComponent<engine::SpriteRenderer>()->alpha();
    }

    Level9* level = nullptr;
};

TEST_F(Level9Test, TheTemplatePutsTheHooksOnRagWipesAndASecondShapeTheMaskAccepts) {
    const auto errors = GameplayTemplateCheck::CheckTemplate("levels/Level9");
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    Open();
    for (int index : {Level9::kWetStep, Level9::kSecondMaskStep, Level9::kWetStep2})
        EXPECT_EQ(level->steps[static_cast<size_t>(index)].stepType, StepType::Clean) << index;
    for (int index : {Level9::kWetStep, Level9::kWetStep2})
        EXPECT_EQ(level->steps[static_cast<size_t>(index)].stepTool->sceneObject()->name(), Level9::kRagName);
    ASSERT_TRUE(level->maskSprite2);
    EXPECT_EQ(AnimSpriteMask::ShapeProblem(*level->maskSprite2.get()), "");
    EXPECT_GT(level->spriteMask->sumOfOriColor, 0) << "the mask starts with the shape its sprite mask holds";
    EXPECT_FALSE(level->objMaskWater->activeSelf());
    EXPECT_FALSE(level->objMaskWater2->activeSelf());
}

TEST_F(Level9Test, TheThrowStepPassesOnInOneFrame) {
    Open();
    ASSERT_EQ(level->steps[2].stepType, StepType::Throw);
    PlayTo(1);
    level->isUsingCorrectTool = true;
    level->spriteMask->percentDelete = 80;
    Down(kAway);
    Up(kAway);
    EXPECT_EQ(level->curStepIndex, 2);
    Frame();
    EXPECT_EQ(level->curStepIndex, 3);
    EXPECT_EQ(level->steps[3].stepType, StepType::Spawn);
    EXPECT_FALSE(level->isWinStep);
}

TEST_F(Level9Test, TheWetOverlayGrowsWithTheRagWhileHeldAndDriesAwayWhenTheWipeEnds) {
    Open();
    PlayTo(Level9::kWetStep);
    const auto& wet = level->objMaskWater;
    EXPECT_TRUE(wet->activeSelf());
    EXPECT_FLOAT_EQ(WetScale(wet), 0.5f);
    const int goal = level->curPercentWinStep;
    ASSERT_EQ(goal, 75);

    // Full size at goal - 10, before the goal itself.
    struct Case {
        float erased;
        float scale;
    };
    level->spriteMask->percentDelete = 0;
    Down(kAway);
    for (const Case c : {Case{10, 0.5f}, Case{32.5f, 0.5f}, Case{48.75f, 0.75f}, Case{65, 1}, Case{70, 1}}) {
        level->spriteMask->percentDelete = c.erased;
        MoveTo(kAway);
        EXPECT_NEAR(WetScale(wet), c.scale, 1e-4) << c.erased;
    }
    EXPECT_FALSE(level->isWinStep);
    level->spriteMask->percentDelete = 40;
    Up(kAway);  // released below the goal: the wipe goes on
    Frames(3);
    EXPECT_NEAR(WetScale(wet), 1.0f, 1e-4) << "the overlay changes only while the pointer is down";
    EXPECT_EQ(level->curStepIndex, Level9::kWetStep);

    const float wetAlpha = Alpha(wet);
    level->spriteMask->percentDelete = 75;  // the goal itself: reached (at, not above)
    Down(kAway);
    EXPECT_TRUE(level->isWinStep);
    EXPECT_EQ(level->curStepIndex, Level9::kWetStep) << "the release ends the wipe";
    Up(kAway);
    EXPECT_EQ(level->curStepIndex, Level9::kSecondMaskStep);
    EXPECT_GT(Alpha(wet), 0.0f);
    Seconds(0.75);
    EXPECT_LT(Alpha(wet), wetAlpha);
    EXPECT_GT(Alpha(wet), 0.0f);
    Seconds(0.8);
    EXPECT_NEAR(Alpha(wet), 0.0f, 1e-4) << "faded in 1.5 s";
    EXPECT_FALSE(level->objMaskWater2->activeSelf());
}

TEST_F(Level9Test, AGoalOfTenOrLessGivesTheOverlayFullScale) {
    for (const int goal : {10, 8, 0, -5})
        for (const float erased : {0.0f, 2.0f, 50.0f})
            EXPECT_FLOAT_EQ(BasePictureListLv::OverlayScale(erased, goal), 1.0f) << goal << " " << erased;
    EXPECT_FLOAT_EQ(BasePictureListLv::OverlayScale(5, 20), 0.5f);
    EXPECT_FLOAT_EQ(BasePictureListLv::OverlayScale(7.5f, 20), 0.75f);

    Open();
    level->steps[static_cast<size_t>(Level9::kWetStep)].percentStepWin = 8;
    PlayTo(Level9::kWetStep);
    level->spriteMask->percentDelete = 2;  // 2 / (8 - 10) would be negative
    Down(kAway);
    EXPECT_FLOAT_EQ(WetScale(level->objMaskWater), 1.0f);
    EXPECT_FALSE(level->isWinStep);
    level->spriteMask->percentDelete = 8;
    MoveTo(kAway);
    EXPECT_TRUE(level->isWinStep);
    Up(kAway);
    EXPECT_EQ(level->curStepIndex, Level9::kSecondMaskStep);
}

TEST_F(Level9Test, TheSecondShapeIsLoadedAtIndexFiveAndKeptToTheEnd) {
    Open();
    const float firstShape = level->spriteMask->sumOfOriColor;
    PlayTo(Level9::kSecondMaskStep - 1);
    EXPECT_FLOAT_EQ(level->spriteMask->sumOfOriColor, firstShape) << "ordinary wipes keep the first shape";
    PlayTo(Level9::kSecondMaskStep);
    const float secondShape = level->spriteMask->sumOfOriColor;
    EXPECT_NE(secondShape, firstShape);
    const Vec3 scale = level->spriteMask->sceneObject()->localScale();
    EXPECT_FLOAT_EQ(scale.x, Level9::kSecondMaskScale);
    EXPECT_FLOAT_EQ(scale.y, Level9::kSecondMaskScale);

    PlayTo(Level9::kWetStep2);
    EXPECT_FLOAT_EQ(level->spriteMask->sumOfOriColor, secondShape);
    EXPECT_TRUE(level->objMaskWater2->activeSelf());
    EXPECT_FLOAT_EQ(WetScale(level->objMaskWater2), 0.5f);
    Play(80);
    EXPECT_TRUE(level->isFinish);
    EXPECT_EQ(level->_curCarpetOb.get(), level->carpets.back().get()) << "the win show's clean picture";
    Seconds(4.1);
    EXPECT_EQ(wins, 1);
    EXPECT_NEAR(Alpha(level->objMaskWater2), 0.0f, 1e-4);
}

}  // namespace
}  // namespace levels_test
