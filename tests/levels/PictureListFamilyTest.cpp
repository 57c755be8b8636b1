// What the picture-list levels share, over a member built in code: the dispatch of step kinds (handled,
// ignored, rejected), exit hooks that fire when their index is entered, the wipe and spray goal tests,
// the throw rectangle, the win show (finished at once, reported once, not lost meanwhile), the wet
// overlay's scale with its small goals, and the picture-less Level19, which only the countdown or a
// skip ends.
#include <gtest/gtest.h>

#include <stdexcept>

#include "LevelTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/CleanObject.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/SpawnObject.h"
#include "levels/BasePictureListLv.h"
#include "levels/Level19.h"

// A member with one hook: the step index its wipe exit sees, and UnPlug rejected.
class PictureListTestLv : public BasePictureListLv {
    TH_COMPONENT(PictureListTestLv)
public:
    std::vector<int> wipeExitsAt;

    // The name under which the template check reports the picture list; a test below looks for
    // messages starting with "things:".
    PictureListTestLv() { rules.pictureField = "things"; }
    KindRule RuleFor(StepType kind) const override {
        // Starting a step of a rejected kind throws std::out_of_range. The other kinds keep the
        // base's rule.
        return kind == StepType::UnPlug ? KindRule::Rejected : BasePictureListLv::RuleFor(kind);
    }
    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override {
        BasePictureListLv::CleanStep(onEnter, onExecute, onExit);
        onExit += [this] { wipeExitsAt.push_back(curStepIndex); };
    }
};

namespace levels_test {
namespace {

class PictureListFamilyTest : public LevelTest {
protected:
    // Four pictures, a mask, a sponge and a spray, a throw rectangle around the origin, one trash item.
    PictureListTestLv* Build(std::vector<StepType> kinds) {
        // The level is put together without a template, so every reference it needs is filled in
        // here, and Init comes last because it starts step 0 with them.
        auto* root = engine::SceneObject::Create("Level");
        PictureListTestLv* lv = root->AddComponent<PictureListTestLv>();
        for (int i = 0; i < 4; ++i) {
            auto* picture = engine::SceneObject::Create("Picture" + std::to_string(i), root);
            picture->AddComponent<engine::SpriteRenderer>()->SetSprite(
                engine::Sprite::Create(engine::Texture::Create(180, 180, engine::Color32{90, 60, 30, 255})));
            // All pictures begin hidden, so the one found active after Init was shown by the
            // level.
            picture->SetActive(false);
            lv->pictures.push_back(picture);
        }
        auto* maskObject = engine::SceneObject::Create("Mask", root);
        maskObject->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* spriteMask = maskObject->AddComponent<AnimSpriteMask>();
        spriteMask->spriteMask = maskObject->AddComponent<engine::SpriteMask>();
        lv->spriteMask = spriteMask;
        lv->startPosTool = engine::SceneObject::Create("ToolStart", root);
        lv->startPosTool->SetPosition({-3, -12, -1});
        lv->defaultPosTool = engine::SceneObject::Create("ToolRest", root);
        lv->defaultPosTool->SetPosition({-3, -6, -1});
        sponge = MakeTool<CleanObject>(root, "Sponge", lv);
        spray = MakeTool<SpawnObject>(root, "Spray", lv);
        lv->posThrowMin = engine::SceneObject::Create("min", root);
        // With the other corner at (1, 1) this gives a rectangle two units wide and high. The
        // trash starts outside it, at (3, 3).
        lv->posThrowMin->SetPosition({-1, -1, 0});
        lv->posThrowMax = engine::SceneObject::Create("max", root);
        lv->posThrowMax->SetPosition({1, 1, 0});
        auto* trashObject = engine::SceneObject::Create("Trash", root);
        trashObject->SetPosition({3, 3, 0});
        trashObject->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
        lv->liTrashObs.push_back(trashObject->AddComponent<TrashOb>());
        for (StepType kind : kinds) {
            StepEntry step;
            step.stepType = kind;
            // Kinds other than Clean and Spawn get no tool, which the test of the ignored kind
            // relies on.
            if (kind == StepType::Clean) step.stepTool = sponge;
            if (kind == StepType::Spawn) step.stepTool = spray;
            lv->steps.push_back(step);
        }
        // The result is only returned: a test has to store it in `level` itself before it uses
        // HoldAt.
        lv->Init();
        return lv;
    }
    template <class T>
    T* MakeTool(engine::SceneObject* root, const std::string& name, PictureListTestLv* lv) {
        auto* o = engine::SceneObject::Create(name, root);
        // The same point as startPosTool, 6 units below the rest point the tool slides to.
        o->SetPosition({-3, -12, -1});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        T* tool = o->AddComponent<T>();
        tool->defaultPosition = lv->defaultPosTool;
        tool->startPos = lv->startPosTool;
        lv->liTools.push_back(tool);
        return tool;
    }
    // A held frame with the mask at `erased` percent, then a release, away from every tool.
    void HoldAt(float erased) {
        // Kept apart from Release so that a test can look at the level between the held frame,
        // which tests the goal, and the release, which ends the step.
        level->spriteMask->percentDelete = erased;
        Down({3, -2});
    }
    void Release() { Up({3, -2}); }

    PictureListTestLv* level = nullptr;
    CleanObject* sponge = nullptr;
    SpawnObject* spray = nullptr;
};

TEST_F(PictureListFamilyTest, StartShowsTheFirstPictureAndBringsTheStepToolIn) {
    level = Build({StepType::Clean, StepType::Clean});
    EXPECT_EQ(level->curStepIndex, 0);
    EXPECT_EQ(level->curPictureOb.get(), level->pictures[0].get());
    EXPECT_TRUE(level->pictures[0]->activeSelf());
    EXPECT_EQ(level->curStepToolOb.get(), sponge);
    EXPECT_EQ(level->pictures[0]->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              engine::MaskInteraction::VisibleInsideMask);
    Seconds(1);
    EXPECT_NEAR(At(sponge).y, -6, 1e-3) << "slid from startPosTool to defaultPosTool";
}

TEST_F(PictureListFamilyTest, AnExitHookAtIndexNFiresWhenStepNIsEnteredAndTheLastWipeNeverExits) {
    level = Build({StepType::Clean, StepType::Clean});
    HoldAt(80);
    Release();
    ASSERT_EQ(level->curStepIndex, 1);
    EXPECT_EQ(level->wipeExitsAt, (std::vector<int>{1}));
    EXPECT_EQ(level->curPictureIndex, 1);
    EXPECT_FALSE(level->pictures[0]->activeSelf());
    HoldAt(80);
    Release();
    EXPECT_TRUE(level->isFinish);
    EXPECT_EQ(level->wipeExitsAt, (std::vector<int>{1})) << "the last wipe goes to the win show, not to an exit";
    // The two wipes used pictures 0 and 1, so the win show takes number 2. The list must therefore
    // hold one picture more than these steps.
    EXPECT_EQ(level->curPictureIndex, 2) << "the win show shows the next picture itself";
    EXPECT_TRUE(level->pictures[2]->activeSelf());
}

// Wipe goals are met at the goal, spray goals above it; both end on the release after a held frame.
struct GoalCase {
    const char* name;
    StepType kind;
    float erased;
    bool reached;
};
class PictureListGoalTest : public PictureListFamilyTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(PictureListGoalTest, TheGoalIsTestedOnHeldFramesAndEndsTheStepOnTheRelease) {
    const GoalCase& c = GetParam();
    // The clean step behind the tested one makes a reached goal lead to index 1 and not into the
    // win show.
    level = Build({c.kind, StepType::Clean});
    Seconds(1);
    level->isUsingCorrectTool = true;  // the spray's progress counts only with its own tool held
    HoldAt(c.erased);
    EXPECT_EQ(level->isWinStep, c.reached);
    EXPECT_EQ(level->curStepIndex, 0) << "nothing ends while the pointer is held";
    Release();
    EXPECT_EQ(level->curStepIndex, c.reached ? 1 : 0);
}

// A wipe is met at 80.0 and a spray only above it, at 80.1. The names end up in the test names, so
// they must be unique and free of spaces and signs.
INSTANTIATE_TEST_SUITE_P(Goals, PictureListGoalTest,
                         ::testing::Values(GoalCase{"WipeAt80", StepType::Clean, 80.0f, true},
                                           GoalCase{"WipeBelow80", StepType::Clean, 79.9f, false},
                                           GoalCase{"SprayAt80", StepType::Spawn, 80.0f, false},
                                           GoalCase{"SprayAbove80", StepType::Spawn, 80.1f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureListFamilyTest, AnIgnoredKindKeepsThePreviousHandlersAndARejectedKindRaisesAfterTheToolHandover) {
    level = Build({StepType::Clean, StepType::Arrange, StepType::UnPlug});
    HoldAt(80);
    Release();
    ASSERT_EQ(level->curStepIndex, 1);
    // The tool handover also runs for an ignored kind: the sponge is dropped because the Arrange
    // step names no tool.
    EXPECT_EQ(level->curStepToolOb.get(), nullptr);
    HoldAt(80);  // the wipe's handlers still run: their goal test moves the level on
    EXPECT_TRUE(level->isWinStep);
    Release();
    EXPECT_EQ(level->curStepIndex, 2) << "the rejected step's error is logged; the frame goes on";

    level->curStepIndex = 2;
    // Set by hand so that the null found afterwards can only come from the handover in StartStep.
    // The direct call matters too: within a frame the error is logged and would not reach the
    // test.
    level->curStepToolOb = sponge;
    EXPECT_THROW(level->StartStep(), std::out_of_range);
    EXPECT_EQ(level->curStepToolOb.get(), nullptr) << "the handover ran before the error";
}

TEST_F(PictureListFamilyTest, TheTemplateCheckNamesMissingPicturesAndRejectedKinds) {
    // Four steps and the picture of the win show make 5, one more than Build supplies.
    level = Build({StepType::Clean, StepType::Clean, StepType::Clean, StepType::UnPlug});
    std::vector<FieldProblem> problems;
    level->FieldProblems(problems);
    std::string text;
    for (const auto& p : problems) text += p.field + ": " + p.message + "\n";
    EXPECT_NE(text.find("things: the steps reach 5 pictures; the list has 4"), std::string::npos) << text;
    EXPECT_NE(text.find("steps: step 3 has a kind this level does not play"), std::string::npos) << text;
}

TEST_F(PictureListFamilyTest, TrashIsThrownOnlyStrictlyInsideTheRectangle) {
    level = Build({StepType::Throw, StepType::Clean});
    // Points on the border are outside, such as (1, 0) and (0, -1), while (0.99, 0.99) is still
    // inside.
    for (const auto& [x, y, thrown] : std::vector<std::tuple<float, float, bool>>{
             {0, 0, true}, {1, 0, false}, {0, -1, false}, {0.99f, 0.99f, true}, {2, 0, false}})
        EXPECT_EQ(level->ShouldThrowTrash(x, y), thrown) << x << ", " << y;
    Frame();
    TrashOb* trash = level->liTrashObs[0].get();
    Drag(At(trash), {2, 0});
    EXPECT_EQ(level->numOfActiveTrash, 1);
    // The position is read again, so the drag starts wherever the first drop left the trash.
    // Dropping it at the origin takes the count to 0, and that ends the step.
    Drag(At(trash), {0, 0});
    EXPECT_EQ(level->numOfActiveTrash, 0);
    EXPECT_EQ(level->curStepIndex, 1);
}

TEST_F(PictureListFamilyTest, TheWinShowFinishesAtOnceReportsOnceAfterFourSecondsAndCannotBeLost) {
    // The only step is also the last, so its release leads straight into the win show.
    level = Build({StepType::Clean});
    HoldAt(80);
    Release();
    EXPECT_TRUE(level->isFinish) << "finished from the start of the show";
    EXPECT_TRUE(level->IsWinShowing());
    EXPECT_EQ(Played(AudioClipId::Blink2), 1);
    // Both calls fall inside the show. The loss must not count, and the win must not add a second
    // report.
    level->Lose();
    level->Win();
    EXPECT_EQ(losses, 0);
    // The report comes 4 s after the release: none at 3.9 s, one at 4.1 s.
    Seconds(3.9);
    EXPECT_EQ(wins, 0);
    Seconds(0.2);
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(level->IsWinShowing());
    level->OnWin();
    // Longer than the 4 s of the show, so a second show started by OnWin would have reported by
    // now.
    Seconds(5);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
}

TEST(PictureListOverlayScale, GrowsFromHalfToFullBeforeTheGoalAndAGoalOfTenOrLessIsFullScale) {
    struct Case {
        float erased;
        int goal;
        float scale;
    };
    // The expected scales equal erased / (goal - 10), held between 0.5 and 1: for a goal of 80, 35
    // / 70 gives 0.5, 52.5 / 70 gives 0.75, and 95 stays at 1. A goal of 11 still leaves a divisor
    // of 1. From 10 down it would be zero or negative, so full scale applies at once.
    for (const Case& c : std::vector<Case>{{0, 80, 0.5f}, {35, 80, 0.5f}, {52.5f, 80, 0.75f}, {70, 80, 1}, {95, 80, 1},
                                            {0, 11, 0.5f}, {0, 10, 1}, {50, 10, 1}, {0, 3, 1}, {0, -5, 1}})
        EXPECT_FLOAT_EQ(BasePictureListLv::OverlayScale(c.erased, c.goal), c.scale) << c.erased << " of " << c.goal;
}

TEST_F(PictureListFamilyTest, Level19NeverAdvancesAndEndsOnlyByALossOrASkip) {
    // The template is checked first, so that a mistake in its fields shows up here and not as odd
    // behaviour further down.
    const auto errors = GameplayTemplateCheck::CheckTemplate("levels/Level19");
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    auto* lv = Load<Level19>("levels/Level19");
    ASSERT_NE(lv, nullptr);
    // Neither input nor time may end this level, so half a minute has to pass without a result.
    Drag({0, 0}, {1, 1});
    Seconds(30);
    EXPECT_FALSE(lv->isFinish);
    EXPECT_EQ(wins + losses, 0);
    lv->Lose();  // what the countdown calls at time-out
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(lv->isFinish);
    // The loss has finished the level. Reviving it lets the same instance be skipped, and the skip
    // counts as a win.
    lv->Revive();
    lv->Skip();
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace levels_test
