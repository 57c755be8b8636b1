// The living-room level with the moving props, from its template through the frame loop: the first
// prop is lifted and carried off when step 1 starts and the tool waits for it; when step 6 starts the
// second prop leaves, the first comes back and step 6's dirt and tool appear only then; every wipe,
// step 8's too, shows its stage inside the mask; the goal ignores the large-mask setting; and a
// one-step list's win moves nothing.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "LevelTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "levels/Lv14LivingRoom.h"

namespace levels_test {
namespace {

// Runs the level through its steps by calling NextStepOrWin directly and follows two props, the
// tool and the dirt stages while simulated seconds pass. No wiping is played: a step ends when the
// test says so, and the moves it starts then need frames to finish. Positions, scales and
// visibility are read between the waits, and the waits of one test add up along a single timeline.
// `level` has to be set from Open before the helpers that use it are called.
constexpr const char* kTemplate = "levels/Lv14LivingRoom";

class Lv14Test : public LevelTest {
protected:
    // Builds the template, lets `edit` change the built level before its Init, then initialises it.
    Lv14LivingRoom* Open(const std::function<void(Lv14LivingRoom&)>& edit = {}) {
        auto* holder = engine::SceneObject::Create("Level");
        engine::TemplateResult built = engine::Template::Instantiate(kTemplate, holder);
        EXPECT_TRUE(built) << built.ErrorText();
        if (!built) return nullptr;
        auto* opened = built.object->GetComponent<Lv14LivingRoom>();
        if (opened && edit) edit(*opened);
        if (opened) opened->Init();
        return opened;
    }
    // Runs no frames: the moves and delays started by the steps passed through are still pending
    // afterwards. The isFinish test ends the loop after a win, when the index may no longer reach
    // the target.
    void AdvanceTo(int index) {
        while (level->curStepIndex < index && !level->isFinish) level->NextStepOrWin();
    }
    BaseTool* ToolOf(int step) const { return level->steps[static_cast<size_t>(step)].stepTool.get(); }
    static float Distance(Vec3 a, Vec3 b) { return Vec2::Distance(a.xy(), b.xy()); }
    engine::MaskInteraction LookOf(engine::SceneObject* object) const {
        return object->GetComponent<engine::SpriteRenderer>()->maskInteraction;
    }

    Lv14LivingRoom* level = nullptr;
};

TEST_F(Lv14Test, TheTemplateMeetsItsHooksAndChecksClean) {
    const auto errors = GameplayTemplateCheck::CheckTemplate(kTemplate);
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    level = Open();
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->steps.size(), 9u);
    EXPECT_EQ(level->steps[0].stepType, StepType::Clean);
    EXPECT_EQ(level->steps[5].stepType, StepType::Clean);
    EXPECT_EQ(level->curMaskIndex, 0) << "step 0 is entered once";
    EXPECT_TRUE(level->maskObs[0]->activeSelf());
    EXPECT_NEAR(Distance(level->objMove1->position(), level->posOri), 0, 1e-4) << "the armchair starts where it returns to";

    std::vector<FieldProblem> problems;
    // The two edits break one rule each: step 5, which leads into the exchange of the props, has
    // to be a wipe, and the second prop has to be set.
    level->steps[5].stepType = StepType::Spawn;
    level->objMove2 = {};
    level->FieldProblems(problems);
    std::set<std::string> fields;
    for (const auto& p : problems) fields.insert(p.field);
    EXPECT_EQ(fields, (std::set<std::string>{"steps", "objMove2"}));
}

TEST_F(Lv14Test, TheFirstPropIsLiftedAndCarriedOffBeforeTheToolComesIn) {
    level = Open();
    ASSERT_NE(level, nullptr);
    engine::SceneObject* chair = level->objMove1.get();
    const Vec3 scale = chair->localScale(), home = chair->position();
    BaseTool* tool = ToolOf(1);
    Seconds(1.0);
    level->NextStepOrWin();  // step 0's wipe is done

    // From the step's start the checks fall at 0.5, 0.7, 1.55, 2.15 and 2.65 s: lifted in place,
    // tool still outside, chair gone, tool in the tray, scale restored. The scale has to be
    // restored because the same chair returns at step 6.
    Seconds(0.5);
    EXPECT_NEAR(chair->localScale().x, scale.x * Lv14LivingRoom::kLiftScale, 1e-3);
    EXPECT_NEAR(Distance(chair->position(), home), 0, 1e-3) << "lifted first, then carried";
    Seconds(0.2);
    EXPECT_NEAR(Distance(tool->sceneObject()->position(), level->startPosTool->position()), 0, 1e-3)
        << "no slide 0.5 s after the start at step 1";
    Seconds(0.85);
    EXPECT_FALSE(chair->activeSelf()) << "gone after 0.5 s + 1 s";
    EXPECT_NEAR(Distance(chair->position(), level->posOffScreen), 0, 1e-3);
    Seconds(0.6);
    EXPECT_NEAR(Distance(tool->sceneObject()->position(), level->defaultPosTool->position()), 0, 1e-3);
    Seconds(0.5);
    EXPECT_NEAR(chair->localScale().x, scale.x, 1e-3) << "its scale is given back over 1 s";
    EXPECT_TRUE(level->maskObs[1]->activeSelf());
}

TEST_F(Lv14Test, StepSixShowsItsDirtAndToolOnlyOnceTheArmchairIsBack) {
    level = Open();
    ASSERT_NE(level, nullptr);
    AdvanceTo(5);
    // AdvanceTo ran no frames, so the departure begun at step 1 has to play out here before the
    // return can be checked.
    Seconds(3.0);  // the armchair left long ago
    engine::SceneObject* chair = level->objMove1.get();
    engine::SceneObject* basket = level->objMove2.get();
    ASSERT_FALSE(chair->activeSelf());
    level->NextStepOrWin();  // into step 6
    engine::SceneObject* stage = level->curMaskOb.get();
    // The stage with index 5 belongs to step 6, while step 1 shows the stage with index 1, so
    // stage and step indexes must not be taken as equal.
    ASSERT_EQ(stage, level->maskObs[5].get());
    BaseTool* tool = ToolOf(6);

    EXPECT_TRUE(chair->activeSelf());
    EXPECT_FALSE(stage->activeSelf());
    // The checks fall at 1.0, 1.55, 2.05 and 2.55 s: dirt still hidden, basket gone, chair home
    // with the dirt shown, then the tool in the tray.
    Seconds(1.0);
    EXPECT_FALSE(stage->activeSelf());
    EXPECT_NEAR(Distance(tool->sceneObject()->position(), level->startPosTool->position()), 0, 1e-3);
    EXPECT_EQ(LookOf(chair), engine::MaskInteraction::None) << "its dust shows whole while it moves";
    Seconds(0.55);
    EXPECT_FALSE(basket->activeSelf()) << "the basket is out after 1.5 s";
    EXPECT_NEAR(Distance(basket->position(), level->posOffScreen2), 0, 1e-3);
    EXPECT_FALSE(stage->activeSelf());
    Seconds(0.5);
    EXPECT_NEAR(Distance(chair->position(), level->posOri), 0, 1e-3);
    EXPECT_TRUE(stage->activeSelf());
    EXPECT_EQ(LookOf(chair), engine::MaskInteraction::VisibleInsideMask) << "its dust is wiped with the stage";
    Seconds(0.5);
    EXPECT_NEAR(Distance(tool->sceneObject()->position(), level->defaultPosTool->position()), 0, 1e-3);
}

TEST_F(Lv14Test, EveryWipeShowsItsStageInsideTheMaskStepEightToo) {
    // Clears the setting on the later stages, so that finding VisibleInsideMask afterwards proves
    // the level sets it itself.
    level = Open([](Lv14LivingRoom& l) {
        for (size_t i = 6; i < l.maskObs.size(); ++i)
            l.maskObs[i]->GetComponent<engine::SpriteRenderer>()->maskInteraction = engine::MaskInteraction::None;
    });
    ASSERT_NE(level, nullptr);
    AdvanceTo(7);
    EXPECT_EQ(LookOf(level->curMaskOb.get()), engine::MaskInteraction::VisibleInsideMask);
    level->NextStepOrWin();
    ASSERT_EQ(level->curStepIndex, 8);
    EXPECT_EQ(LookOf(level->curMaskOb.get()), engine::MaskInteraction::VisibleInsideMask);
}

TEST_F(Lv14Test, TheGoalIsTheStepsOwnPercentEvenForALargeMask) {
    level = Open([](Lv14LivingRoom& l) {
        l.steps[1].isSetLargeMask = true;
        l.steps[1].percentStepWin = 55;
    });
    ASSERT_NE(level, nullptr);
    level->NextStepOrWin();
    EXPECT_EQ(level->curPercentWinStep, 55);
}

TEST_F(Lv14Test, TheWinOfAOneStepListMovesNeitherTheMaskNorTheProps) {
    // Only the step list is cut. maskObs keeps its length, so a move on to the next stage would
    // show in the checks below.
    level = Open([](Lv14LivingRoom& l) { l.steps.resize(1); });
    ASSERT_NE(level, nullptr);
    const Vec3 home = level->objMove1->position();
    level->NextStepOrWin();  // the last step: the win runs its exit with index 0
    EXPECT_TRUE(level->isFinish);
    // Longer than the 1.5 s in which the chair leaves at step 1, so a departure started by the win
    // would have hidden it by now.
    Seconds(2.0);
    EXPECT_EQ(level->curMaskIndex, 0);
    EXPECT_EQ(level->curMaskOb.get(), level->maskObs[0].get());
    EXPECT_TRUE(level->maskObs[0]->activeSelf());
    EXPECT_TRUE(level->objMove1->activeSelf());
    EXPECT_NEAR(Distance(level->objMove1->position(), home), 0, 1e-4);
}

}  // namespace
}  // namespace levels_test
