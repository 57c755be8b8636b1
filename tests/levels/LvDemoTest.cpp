// The demo pan level from its template through the frame loop: the tools come in at the start, trash
// is thrown only when released outside the hob's rectangle (its edge counts as inside), the spray and
// wipe goals are tested on the release only (70 and 90 percent), the step bar stays at 0, foam waits
// for the finger to move, and the win show finishes the level at once and reports it 5 s later.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "levels/LvDemo.h"

namespace levels_test {
namespace {

constexpr Vec2 kFree{0, -8.5};  // a point on the counter, away from every tool and trash

class LvDemoTest : public LevelTest {
protected:
    LvDemoTest() {
        level = Load<LvDemo>("levels/LvDemo");
        Seconds(1);  // the first frame starts the level over; the tools slide in
    }
    // Drags every trash item up off the hob.
    void ThrowAll() {
        for (const auto& trash : level->liTrashObs) {
            const Vec2 from = At(trash.get());
            Drag(from, {from.x, 7.5f});
        }
    }
    // A release at `erased` percent, with nothing picked.
    void ReleaseAt(float erased) {
        Down(kFree);
        level->spriteMask->percentDelete = erased;
        Up(kFree);
    }
    // From the throw step to the step at `index`, each mask step ended at its goal.
    void PlayTo(int index) {
        if (level->curStepIndex == 0 && index > 0) ThrowAll();
        while (level->curStepIndex < index)
            ReleaseAt(level->steps[static_cast<size_t>(level->curStepIndex)].stepType == StepType::Spawn
                          ? LvDemo::kSprayGoal
                          : LvDemo::kWipeGoal);
    }

    LvDemo* level = nullptr;
};

TEST_F(LvDemoTest, TheTemplateChecksCleanAndStartsOnTheThrowStepWithBothToolsIn) {
    const auto errors = GameplayTemplateCheck::CheckTemplate("levels/LvDemo");
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->steps[0].stepType, StepType::Throw);
    EXPECT_EQ(level->curStepIndex, 0);
    EXPECT_EQ(level->curPictureOb.get(), level->pictures[0].get());
    for (const auto& tool : level->liTools) {
        EXPECT_TRUE(tool->sceneObject()->activeSelf()) << tool->sceneObject()->name();
        EXPECT_TRUE(tool->_canUse) << tool->sceneObject()->name() << " came in at the start";
        EXPECT_NEAR(At(tool.get()).y, tool->defaultPosition->position().y, 1e-3);
    }
}

TEST_F(LvDemoTest, TrashIsThrownOutsideTheHobOnlyAndItsEdgeCountsAsInside) {
    ASSERT_NE(level, nullptr);
    const Vec2 lo = level->posThrowMin->position().xy(), hi = level->posThrowMax->position().xy();
    struct Case {
        Vec2 at;
        bool thrown;
    };
    for (const Case& c : {Case{{0, 0}, false}, Case{{lo.x, 0}, false}, Case{{0, hi.y}, false}, Case{{hi.x, lo.y}, false},
                          Case{{lo.x - 0.01f, 0}, true}, Case{{0, hi.y + 0.01f}, true}, Case{{0, lo.y - 0.01f}, true}})
        EXPECT_EQ(level->ShouldThrowTrash(c.at.x, c.at.y), c.thrown) << c.at.x << ", " << c.at.y;

    Up(kFree);  // a release with nothing picked changes nothing
    EXPECT_EQ(level->numOfActiveTrash, 4);
    TrashOb* trash = level->liTrashObs[0].get();
    Drag(At(trash), {0, 2});  // still on the hob
    EXPECT_EQ(level->numOfActiveTrash, 4);
    EXPECT_FALSE(level->curTrashOb) << "a release clears the picked trash";
    ThrowAll();
    EXPECT_EQ(level->numOfActiveTrash, 0);
    EXPECT_EQ(level->curStepIndex, 1);
    EXPECT_EQ(level->percentStep, 0.0f) << "no progress is shown";
}

// The goals are met on a release only, never on a held frame, and the step bar stays at 0.
struct GoalCase {
    const char* name;
    int step;
    float erased;
    bool ends;
};
class LvDemoGoalTest : public LvDemoTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(LvDemoGoalTest, AMaskStepEndsOnAReleaseAtItsGoal) {
    const GoalCase& c = GetParam();
    ASSERT_NE(level, nullptr);
    PlayTo(c.step);
    ASSERT_EQ(level->curStepIndex, c.step);
    Down(kFree);
    level->spriteMask->percentDelete = c.erased;
    Frames(3);
    EXPECT_EQ(level->curStepIndex, c.step) << "nothing ends while held";
    EXPECT_FALSE(level->isWinStep);
    Up(kFree);
    EXPECT_EQ(level->curStepIndex, c.ends ? c.step + 1 : c.step);
    EXPECT_EQ(level->percentStep, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Goals, LvDemoGoalTest,
                         ::testing::Values(GoalCase{"SprayAt69_9", 1, 69.9f, false}, GoalCase{"SprayAt70", 1, 70.0f, true},
                                           GoalCase{"WipeAt89_9", 2, 89.9f, false}, GoalCase{"WipeAt90", 2, 90.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LvDemoTest, AWipeShowsTheNextPanAndTheSprayRefillsTheMask) {
    ASSERT_NE(level, nullptr);
    PlayTo(2);
    EXPECT_EQ(level->spriteMask->percentDelete, 0.0f) << "the spray's exit refilled the mask";
    EXPECT_EQ(level->pictures[0]->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              engine::MaskInteraction::VisibleInsideMask);
    ReleaseAt(LvDemo::kWipeGoal);
    EXPECT_EQ(level->curPictureIndex, 1);
    EXPECT_FALSE(level->pictures[0]->activeSelf());
    EXPECT_TRUE(level->pictures[1]->activeSelf());
}

TEST_F(LvDemoTest, FoamWaitsForTheFingerToMoveAndLandsPlainly) {
    ASSERT_NE(level, nullptr);
    PlayTo(1);
    Seconds(1);  // the throw step's exit brought the tools in again
    engine::Tilemap* foam = level->tileMap.get();
    BaseTool* spray = level->steps[1].stepTool.get();
    const Vec2 grip = At(spray);
    Down(grip);
    ASSERT_TRUE(level->isUsingCorrectTool);
    Seconds(1);  // held still: one tile once the timer ran, then nothing
    EXPECT_EQ(foam->tileCount(), 1u);
    EXPECT_EQ(level->_timerSpawn, 0.0f) << "a still finger does not run the timer";
    for (int i = 1; i <= 30; ++i) MoveTo(grip + Vec2{0.02f * static_cast<float>(i), 0.12f * static_cast<float>(i)});
    EXPECT_GT(foam->tileCount(), 1u);
    Up(At(spray));
}

TEST_F(LvDemoTest, TheWinShowFinishesAtOnceHidesTheToolsAndReportsFiveSecondsLater) {
    ASSERT_NE(level, nullptr);
    PlayTo(4);
    ReleaseAt(LvDemo::kWipeGoal);
    EXPECT_TRUE(level->_isFinish);
    EXPECT_TRUE(level->isFinish) << "finished for the gameplay screen when the show starts";
    EXPECT_EQ(level->curPictureOb.get(), level->pictures[2].get()) << "the clean pan";
    EXPECT_TRUE(level->vfxWin->activeSelf());
    for (const auto& tool : level->liTools) EXPECT_FALSE(tool->sceneObject()->activeSelf());
    EXPECT_EQ(Played(AudioClipId::Blink2), 0) << "no win sound";
    level->Lose();  // the countdown during the show
    Seconds(4.9);
    EXPECT_EQ(wins, 0);
    Seconds(0.2);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    Seconds(6);
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace levels_test
