// What the mask-group levels share, over a small member and its template (fixtures/mask_group_lv.json):
// the step table, group slides (in, beside, in place), surfaces taken in order, the kept group's
// background, the end effect, the change-background step, the clean and spray goal tests, the win with
// the last step's exit, the template check, a slide's callback of a step already left, and the parts
// taken away and put back by their order numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/AssembleOb.h"
#include "gameplay/CleanObject.h"
#include "gameplay/DisAssembleOb.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/PlayHost.h"
#include "gameplay/SpawnObject.h"
#include "levels/BaseMaskGroupLv.h"
#include "tools/autoplay/Autoplayer.h"

// A member with one hook: the step index each clean exit sees. It plays the part steps.
class MaskGroupTestLv : public BaseMaskGroupLv {
    TH_COMPONENT(MaskGroupTestLv)
public:
    std::vector<int> cleanExitsAt;

    // Read by the constructor, so it counts at the moment the template is instantiated: a member
    // already built keeps the rules it got. As a static it outlives a test, so whoever sets it
    // must clear it again right after building.
    static inline bool startsAgainLater = false;  // members built now start again 0.5 s after their first frame

    MaskGroupTestLv() {
        rules.hasPartSteps = true;
        if (startsAgainLater) {
            rules.rerunInitOnFirstFrame = true;
            rules.rerunInitDelay = 0.5f;
            rules.rerunInitSetsPlaying = true;
        }
    }
    // Has to be called before Init. Build runs Init itself, so a test that needs this rule
    // instantiates the template by hand.
    void TakeApartInOrder() { rules.disAssembleInOrder = true; }

    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override {
        BaseMaskGroupLv::CleanStep(onEnter, onExecute, onExit);
        // Added after the base call, so the base's own exit work stays in place. The index is read
        // when the exit runs, not when the hook is installed: leaving step 0 records 1, because
        // the level has moved on by then.
        onExit += [this] { cleanExitsAt.push_back(curStepIndex); };
    }
};

namespace levels_test {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(TIDYHOME_SOURCE_DIR) / "tests/levels/fixtures";

class MaskGroupFamilyTest : public LevelTest {
protected:
    // The game state is global, not part of the level. Each test therefore switches it to Playing
    // before any level is built, and the destructor puts it back to Ready for whatever test runs
    // next.
    MaskGroupFamilyTest() { GameManager::SwitchGameState(GameState::Playing); }
    ~MaskGroupFamilyTest() override { GameManager::SwitchGameState(GameState::Ready); }

    // The fixture with its steps kept, or cut down to `keep` (indexes into the template's list) and
    // edited, before Init.
    MaskGroupTestLv* Build(std::vector<int> keep = {}, const std::function<void(std::vector<StepType1>&)>& edit = {}) {
        // A template that fails to load records a failure and gives null instead of ending the
        // test, so a test that goes on to use the level should stop on null first.
        auto built = engine::Template::Instantiate("mask_group_lv");
        EXPECT_TRUE(built) << built.ErrorText();
        if (!built) return nullptr;
        level = built.object->GetComponent<MaskGroupTestLv>();
        if (!keep.empty()) {
            std::vector<StepType1> steps;
            // The steps are copied by value in the order asked for, and an index may appear twice:
            // {0, 0, 5, 2} gives two independent copies of step 0, and an edit to one leaves the
            // other alone.
            for (int i : keep) steps.push_back(level->steps[static_cast<size_t>(i)]);
            level->steps = steps;
        }
        // Runs after the cut, so its indexes count in the shortened list: after {0, 0, 5, 2},
        // steps[3] is the fixture's step 2. `level` is already set, so the callback may call Find,
        // but `sponge` and `spray` are not yet. It must come before Init, which starts the first
        // step.
        if (edit) edit(level->steps);
        sponge = Find<CleanObject>("Sponge");
        spray = Find<SpawnObject>("Spray");
        level->Init();
        return level;
    }
    template <class T>
    T* Find(const char* name) {
        // Paths start at the level's root object, so `level` must be set first. A path that leads
        // to no object gives null.
        engine::SceneObject* o = level->sceneObject()->Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::SceneObject* Obj(const char* path) { return level->sceneObject()->Find(path); }
    // A held frame with the mask at `erased` percent, then a release, away from every tool.
    void Wipe(float erased) {
        // The percentage is written directly, in place of real strokes. The order matters: the
        // goal is tested on the held frame, so the value has to be there before the press, and the
        // release then ends the step if the goal was met.
        level->spriteMask->percentDelete = erased;
        Down({3, -2});
        Up({3, -2});
    }

    // Makes template names such as mask_group_lv resolve in the fixtures folder for as long as the
    // test object lives.
    engine::Template::ScopedRoot root{kFixtures};
    // These pointers only refer to objects of the scene and own nothing. Build fills them; a test
    // that instantiates the template itself has to set `level` and leaves the two tools null.
    MaskGroupTestLv* level = nullptr;
    CleanObject* sponge = nullptr;
    SpawnObject* spray = nullptr;
};

TEST_F(MaskGroupFamilyTest, TheStepListPlaysThroughSlidesSurfacesBackgroundsTheEndEffectAndTheWin) {
    Build();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->_stepActions.size(), 5u) << "Clean, Spawn, ChangeBg, DisAssemble and Assemble";
    auto* sink = Obj("Play/Sink");
    EXPECT_TRUE(sink->activeSelf());
    // Just short of the 1 s wait, so the sink must still stand at its starting x of 12.
    Seconds(0.9);
    EXPECT_NEAR(sink->position().x, 12, 1e-3) << "an entering group waits 1 s for the leaving one";
    EXPECT_EQ(level->curMaskOb.get(), nullptr) << "nothing loads before the group arrives";
    // Makes 2.4 s in all, enough for the 1 s wait and the slide itself, which the stove below
    // completes within 1.35 s.
    Seconds(1.5);
    EXPECT_NEAR(sink->position().x, 0, 1e-3);
    EXPECT_EQ(sink->position().z, 5) << "the group keeps its depth";
    ASSERT_NE(level->curMaskOb.get(), nullptr);
    EXPECT_EQ(level->curMaskOb->sceneObject(), Obj("Play/Sink/SinkTop"));
    EXPECT_TRUE(Obj("Play/Sink/SinkTop")->activeSelf());
    // A wiped surface is drawn only inside the mask, which is how changes to the mask show on it.
    // The spray step further down is checked for the opposite.
    EXPECT_EQ(Obj("Play/Sink/SinkTop")->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              engine::MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(level->curStepToolOb.get(), sponge);
    Seconds(1);
    EXPECT_NEAR(At(sponge).y, -6, 1e-3) << "the step tool slid to its rest point";

    // A clean step on the group in view takes the next surface at once, after the step's background.
    Wipe(80);
    // 80 meets the clean goal exactly, so one wipe is enough. The index is asserted because the
    // checks that follow describe the step entered and would mean nothing in another one.
    ASSERT_EQ(level->curStepIndex, 1);
    EXPECT_EQ(level->cleanExitsAt, (std::vector<int>{1})) << "an exit sees the index of the step entered";
    EXPECT_FALSE(Obj("Play/Sink/SinkTop")->activeSelf());
    EXPECT_TRUE(Obj("Play/Sink/SinkBowl")->activeSelf());
    EXPECT_TRUE(Obj("BgTiles")->activeSelf());
    EXPECT_EQ(level->curBg.get(), Obj("BgTiles"));

    // A group sliding in beside the one in view starts at once and leaves it in place.
    Wipe(80);
    ASSERT_EQ(level->curStepIndex, 2);
    auto* stove = Obj("Play/Stove");
    // A group that first waited 1 s, as the sink did, would have only 0.35 s left for its slide,
    // so arriving by now shows that the stove set off at once.
    Seconds(1.35);
    EXPECT_NEAR(stove->position().x, 0, 1e-3);
    EXPECT_TRUE(sink->activeSelf());
    EXPECT_NEAR(sink->position().x, 0, 1e-3);
    EXPECT_EQ(level->curMaskOb->sceneObject(), Obj("Play/Stove/StoveTop"));
    EXPECT_NE(Obj("Play/Stove/StoveTop")->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              engine::MaskInteraction::VisibleInsideMask)
        << "a spray only measures the mask";
    Seconds(1);
    EXPECT_FALSE(sponge->sceneObject()->activeSelf()) << "the previous tool left";

    // The spray held still keeps stamping on its timer.
    const Vec2 rest = At(spray);
    // The press lands on the spray itself and picks it up, unlike Wipe, which presses away from
    // the tools.
    Down(rest);
    Seconds(0.5);
    // Only a lower bound, since the number of stamps in half a second depends on the spray's
    // timer.
    EXPECT_GE(level->tileMap1->tileCount(), 1u) << "tile 1 lands on the second layer";
    EXPECT_FALSE(level->isWinStep);
    // A spray goal has to be passed, not just met, hence 80.1. The pointer is still down, so the
    // next frame is a held one that tests the goal, and the release after it ends the step.
    level->spriteMask->percentDelete = 80.1f;
    Frame();
    EXPECT_TRUE(level->isWinStep);
    Up(rest);
    ASSERT_EQ(level->curStepIndex, 3);
    EXPECT_EQ(level->curMaskOb->sceneObject(), Obj("Play/Stove/StoveTop")) << "the clean after a spray wipes its surface";

    // The end effect plays for 3.5 s, then the change-background step 3.5 s more.
    const int blinks = Played(AudioClipId::Blink1);
    // The goal is met, but the index stays at 3 until the end effect has played. The sound is
    // compared with the count taken just before, so earlier plays do not matter.
    Wipe(80);
    EXPECT_EQ(level->curStepIndex, 3);
    EXPECT_TRUE(Obj("Sparkle")->activeSelf());
    EXPECT_EQ(Played(AudioClipId::Blink1), blinks + 1);
    EXPECT_FALSE(Obj("Play/Stove/StoveTop")->activeSelf());
    // Each wait runs 0.1 s past its 3.5 s stage. The stages follow one another, so step 5 is
    // entered about 7 s after the wipe.
    Seconds(3.6);
    EXPECT_EQ(level->curStepIndex, 4);
    EXPECT_FALSE(Obj("Sparkle")->activeSelf());
    EXPECT_TRUE(sink->activeSelf());
    Seconds(3.6);
    EXPECT_EQ(level->curStepIndex, 5);
    EXPECT_FALSE(sink->activeSelf()) << "the main group is hidden by the background change";
    EXPECT_TRUE(Obj("BgClean")->activeSelf());
    EXPECT_FALSE(Obj("BgTiles")->activeSelf());

    // A group shown in place loads its surface on the same frame.
    EXPECT_TRUE(Obj("Play/Tub")->activeSelf());
    EXPECT_EQ(level->curMaskOb->sceneObject(), Obj("Play/Tub/TubSide"));

    // Cleared so that only the exit run by the win is recorded. No step follows, so the hook reads
    // 5, the last step's own index, where the earlier exits read the index of the next step.
    level->cleanExitsAt.clear();
    Wipe(80);
    EXPECT_TRUE(level->isFinish);
    EXPECT_EQ(level->cleanExitsAt, (std::vector<int>{5})) << "the win runs the last step's exit";
    EXPECT_FALSE(Obj("Play")->activeSelf());
    EXPECT_TRUE(Obj("WinPicture")->activeSelf());
    EXPECT_TRUE(Obj("WinFx")->activeSelf());
    EXPECT_FALSE(sponge->sceneObject()->activeSelf());
    // The win is reported 4 s after the last wipe: not yet at 3.9 s, once at 4.1 s.
    Seconds(3.9);
    EXPECT_EQ(wins, 0);
    Seconds(0.2);
    EXPECT_EQ(wins, 1);
    // Both calls come after the end and must change nothing. The wait of 4.5 s is longer than the
    // 4 s win delay, so a second report would have shown up by then.
    level->Win();
    level->Lose();
    Seconds(4.5);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
}

// Clean goals are met at the goal, spray goals above it; both end on the release after a held frame.
struct GoalCase {
    const char* name;
    int step;  // index in the fixture's steps
    float erased;
    bool reached;
};
class MaskGroupGoalTest : public MaskGroupFamilyTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(MaskGroupGoalTest, TheGoalIsTestedOnHeldFramesAndEndsTheStepOnTheRelease) {
    const GoalCase& c = GetParam();
    // The step under test becomes index 0, and the tub's clean step follows it, so that a goal
    // reached leads to step 1 and not to the win.
    Build({c.step, 5});
    Seconds(3.5);  // the group and the tool are in
    // The press below touches no tool, so the flag is set by hand; without it the spray cases
    // would make no progress.
    level->isUsingCorrectTool = true;
    level->spriteMask->percentDelete = c.erased;
    Down({3, -2});
    EXPECT_EQ(level->isWinStep, c.reached);
    // Progress is the erased percentage over the goal of 80, and it is not capped at 1: 80.1 gives
    // 1.00125, which the tolerance of 1e-4 tells apart from 1.
    EXPECT_NEAR(level->percentStep, c.erased / 80, 1e-4);
    EXPECT_EQ(level->curStepIndex, 0) << "nothing ends while the pointer is held";
    // Raised between the held frame and the release. If the release tested the goal again, the two
    // cases that missed it would now end their step as well.
    level->spriteMask->percentDelete = 100;
    Up({3, -2});
    // Looked at only when the goal was missed; otherwise the level has already gone on to the next
    // step.
    if (!c.reached) {
        EXPECT_NEAR(level->percentStep, c.erased / 80, 1e-4) << "the release frame never raises the progress";
    }
    EXPECT_EQ(level->curStepIndex, c.reached ? 1 : 0);
}

// The cases sit on both sides of 80 for each kind: a clean is met at 80.0 but not at 79.9, a spray
// at 80.1 but not at 80.0. The names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Goals, MaskGroupGoalTest,
                         ::testing::Values(GoalCase{"CleanAt80", 0, 80.0f, true},
                                           GoalCase{"CleanBelow80", 0, 79.9f, false},
                                           GoalCase{"SprayAt80", 2, 80.0f, false},
                                           GoalCase{"SprayAbove80", 2, 80.1f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaskGroupFamilyTest, AGroupArrivingForAStepAlreadyLeftReloadsNothing) {
    // Clean the sink in place, then the stove slides in; its step ends before it arrives.
    Build({0, 0, 5, 2}, [this](std::vector<StepType1>& steps) {
        // With the sink in place from the start there is no slide to wait for, and it can be wiped
        // after 1 s.
        steps[0].notMoveInMasksOb = true;
        // Only the second copy of the sink step is sent to the stove; the first still cleans the
        // sink.
        steps[1].stepMasksOb = Find<MasksOb>("Play/Stove");
        steps[2].notMoveOutMaskOb = true;  // the tub shows without sending the stove back
        steps[3].stepMasksOb = {};
    });
    Seconds(1);
    Wipe(80);
    ASSERT_EQ(level->curStepIndex, 1);
    // Too short for the stove to arrive, so the next wipe ends step 1 while its group is still on
    // the way.
    Seconds(0.5);
    Wipe(80);  // the refilled mask was wiped again before the stove came in
    ASSERT_EQ(level->curStepIndex, 2);
    ASSERT_EQ(level->curMaskOb->sceneObject(), Obj("Play/Tub/TubSide"));
    // 50 lies below the goal, so it ends nothing, and it serves as a marker: loading a surface
    // refills the mask, which would wipe this value out.
    level->spriteMask->percentDelete = 50;  // the player's wiping of the tub
    // The stove's step began 0.5 s earlier, so 3 s have now passed, more than the 1 s wait plus
    // the slide. The slide's callback has therefore run by the time of the checks.
    Seconds(2.5);
    EXPECT_NEAR(Obj("Play/Stove")->position().x, 0, 1e-3) << "the stove's slide ended";
    EXPECT_EQ(level->curMaskOb->sceneObject(), Obj("Play/Tub/TubSide"));
    EXPECT_FALSE(Obj("Play/Stove/StoveTop")->activeSelf());
    EXPECT_EQ(level->spriteMask->percentDelete, 50) << "the tub's wiping is kept";
    EXPECT_EQ(level->curStepToolOb.get(), sponge);
}

TEST_F(MaskGroupFamilyTest, AKindWithoutABuilderKeepsThePreviousStepAndTheTemplateCheckNamesIt) {
    // After the edit the list reads clean, Throw, clean on the tub, clean without a group,
    // ChangeBg. It holds three separate mistakes, and a single check has to name all of them.
    Build({0, 4, 5, 5}, [](std::vector<StepType1>& steps) {
        steps[1].stepType = StepType::Throw;
        // A step without a group goes on with the one before it, so the tub is asked for two
        // surfaces and has one.
        steps[3].stepMasksOb = {};  // a second clean on the tub, which has one surface
        // The copied step has just been turned into Throw, so its kind is set back to ChangeBg on
        // the copy.
        steps.push_back(steps[1]);
        steps.back().stepType = StepType::ChangeBg;
    });
    std::vector<FieldProblem> problems;
    // The problems are joined into one text and searched for parts of messages, so their order and
    // any further problems do not matter.
    level->FieldProblems(problems);
    std::string text;
    for (const auto& p : problems) text += p.field + ": " + p.message + "\n";
    EXPECT_NE(text.find("steps: step 1 has a kind this level does not play"), std::string::npos) << text;
    EXPECT_NE(text.find("steps: the change-background step cannot be the last step"), std::string::npos) << text;
    EXPECT_NE(text.find("steps: group Tub has 1 surfaces; its clean steps take 2"), std::string::npos) << text;

    Seconds(3.5);
    level->cleanExitsAt.clear();
    // The index moves to the Throw step, but the table has no entry for it, so the exit hook stays
    // silent and the clean step's actions are not replaced.
    Wipe(80);
    EXPECT_EQ(level->curStepIndex, 1);
    EXPECT_TRUE(level->cleanExitsAt.empty()) << "no exit runs for a kind the table lacks";
    EXPECT_FALSE(level->_mainStep.onExecute.IsEmpty()) << "the clean step's actions stay installed";
    Wipe(80);
    EXPECT_EQ(level->curStepIndex, 1) << "they belong to a finished step and end nothing more";
}

// Sets the kind and leaves the other fields at their defaults: these steps work on the level's own
// lists of parts and need no group or tool.
StepType1 PartStep(StepType kind) {
    StepType1 step;
    step.stepType = kind;
    return step;
}
// Replaces the whole list. Used as Build's edit, it drops whatever step `keep` left, so the level
// opens with taking apart.
void PartSteps(std::vector<StepType1>& steps) {
    steps = {PartStep(StepType::DisAssemble), PartStep(StepType::Assemble)};
}

TEST_F(MaskGroupFamilyTest, ATakeApartStepFlingsEachPartDraggedFarEnoughAndEndsHalfASecondAfterTheLast) {
    Build({0}, PartSteps);
    auto* knob = Find<DisAssembleOb>("Play/Knob");
    auto* lid = Find<DisAssembleOb>("Play/Lid");
    EXPECT_TRUE(knob->sceneObject()->activeSelf());
    EXPECT_TRUE(lid->col->enabled()) << "any part can be taken first";

    // The knob sat at y 3 and is let go at 3.95, which is 0.95 away.
    Drag({2, 3}, {2, 3.95f});  // less than 1.0 from where it sat
    EXPECT_EQ(level->liDisAssembleObs.size(), 2u);
    EXPECT_EQ(level->percentStep, 0);
    EXPECT_NEAR(At(knob).y, 3.95f, 1e-3) << "released nearer, it stays where it lies";
    // This drag covers only 0.15. It still takes the part, because the distance counts from where
    // the part first sat, 4.1 - 3 = 1.1, and not from where this press began.
    Drag({2, 3.95f}, {2, 4.1f});  // now 1.1 from its start
    EXPECT_EQ(level->liDisAssembleObs.size(), 1u);
    EXPECT_EQ(level->curBaseOb.get(), nullptr);
    EXPECT_NEAR(level->percentStep, 0.5f, 1e-5);
    EXPECT_GT(knob->sceneObject()->GetComponent<engine::Rigidbody2D>()->velocity().y, 7.9f) << "flung up";

    Drag({-2, 3}, {-1.6f, 1.8f});  // downward, 1.26 away
    EXPECT_LT(lid->sceneObject()->GetComponent<engine::Rigidbody2D>()->velocity().y, -7.9f) << "flung down";
    EXPECT_NEAR(level->percentStep, 1, 1e-5);
    EXPECT_TRUE(level->isFinishStep);
    Seconds(0.4);
    EXPECT_EQ(level->curStepIndex, 0) << "the step ends 0.5 s after the last part";
    // A press and release inside the 0.5 s wait must neither bring a second end nor put off the
    // first one. With 0.4 s behind it, the next 0.2 s passes the mark, and the full second after
    // that would reveal a further step.
    Down({3, -2});
    Up({3, -2});
    Seconds(0.2);
    EXPECT_EQ(level->curStepIndex, 1);
    Seconds(1);
    EXPECT_EQ(level->curStepIndex, 1) << "one end, however many releases";
}

TEST_F(MaskGroupFamilyTest, TakenInOrderOnlyTheDuePartsTakePressesUntilTheLastOfTheirNumberIsGone) {
    // Build cannot be used here, because it calls Init before a test could switch the order rule
    // on.
    auto built = engine::Template::Instantiate("mask_group_lv");
    ASSERT_TRUE(built) << built.ErrorText();
    level = built.object->GetComponent<MaskGroupTestLv>();
    level->TakeApartInOrder();
    PartSteps(level->steps);
    level->Init();
    auto* knob = Find<DisAssembleOb>("Play/Knob");
    auto* lid = Find<DisAssembleOb>("Play/Lid");
    EXPECT_TRUE(knob->col->enabled());
    EXPECT_FALSE(lid->col->enabled()) << "number 2 waits";
    // Two units would be far enough to take the lid if it could be pressed, so only its disabled
    // collider holds it. The same drag takes it at the end of the test.
    Drag({-2, 3}, {-2, 5});
    EXPECT_NEAR(At(lid).y, 3, 1e-3) << "a part not yet due cannot be pressed";
    EXPECT_EQ(level->liDisAssembleObs.size(), 2u);
    Drag({2, 3}, {2, 5});
    // curAssembleIndex is the order number now due. It rises from 1 to 2 once no part numbered 1
    // is left.
    EXPECT_EQ(level->curAssembleIndex, 2);
    EXPECT_TRUE(lid->col->enabled()) << "the release that took the last number 1 frees number 2";
    Drag({-2, 3}, {-2, 5});
    EXPECT_TRUE(level->liDisAssembleObs.empty());
}

TEST_F(MaskGroupFamilyTest, APutBackStepPlacesPartsInTheirOrderIntoTheNearestFreePlace) {
    Build({0}, [](std::vector<StepType1>& steps) { steps = {PartStep(StepType::Assemble)}; });
    auto* a = Find<AssembleOb>("Play/Assembles/PartA");
    auto* b = Find<AssembleOb>("Play/Assembles/PartB");
    auto* c = Find<AssembleOb>("Play/Assembles/PartC");
    EXPECT_TRUE(Obj("Play/Assembles")->activeSelf());
    EXPECT_EQ(a->sceneObject()->localScale().x, 0.8f) << "the parts are initialised at entry";
    const int placed = Played(AudioClipId::PutInSound);

    // Parts A and B carry number 1 and part C number 2. C is dropped exactly on its own place, so
    // nothing but the order can refuse it.
    Drag({2, -4}, {2, -1});
    EXPECT_EQ(level->assembleLeft.size(), 3u) << "number 2 is refused on its exact place while 1 is due";
    EXPECT_NEAR(At(c).y, -1, 1e-3) << "it stays where it was dropped";
    EXPECT_EQ(c->sceneObject()->localScale().x, 0.8f) << "with its default scale back";
    EXPECT_EQ(level->curBaseOb.get(), nullptr);

    Drag({-2, -4}, {-2, -1.5f});  // 0.5 from place A
    EXPECT_EQ(level->assembleLeft.size(), 3u);
    Drag({-2, -1.5f}, {-2.2f, -1.2f});  // 0.28 from place A
    ASSERT_EQ(level->assembleLeft.size(), 2u);
    // A placed part snaps to the position of its place, so it is compared without a tolerance
    // although it was dropped at (-2.2, -1.2).
    EXPECT_EQ(At(a), (Vec2{-2, -1}));
    EXPECT_FALSE(Obj("Play/Assembles/PlaceA")->activeSelf()) << "a place taken is hidden";
    EXPECT_EQ(Played(AudioClipId::PutInSound), placed + 1);
    EXPECT_NEAR(level->percentStep, 1.0f / 3, 1e-5);
    EXPECT_EQ(level->curAssembleIndex, 1) << "another number 1 is left";

    // B lies 0.1 from place A, but that one is taken and no longer counts, so the drop is refused.
    Drag({0, -4}, {-2, -1.1f});  // onto the taken place: the free one is 1.0 away
    EXPECT_EQ(level->assembleLeft.size(), 2u);
    Drag({-2, -1.1f}, {-1.1f, -1});
    EXPECT_EQ(At(b), (Vec2{-1, -1}));
    EXPECT_EQ(level->curAssembleIndex, 2);

    // C still lies where its first, refused drop left it. A new press and release places it, now
    // that number 2 is due.
    Drag({2, -1}, {2.1f, -1.1f});
    EXPECT_TRUE(level->assembleLeft.empty());
    EXPECT_NEAR(level->percentStep, 1, 1e-5);
    EXPECT_FALSE(level->isFinish);
    // The end comes with a delay here too: the level is not yet finished when the last part goes
    // in, but it is 0.6 s later.
    Seconds(0.6);
    EXPECT_TRUE(level->isFinish) << "the last step's end is the win";
}

TEST_F(MaskGroupFamilyTest, TheTemplateCheckNamesAGapInTheOrderNumbersAndAPartThatCannotFly) {
    Build({0}, PartSteps);
    // Leaves the numbers 1, 1 and 3, so 2 is the gap.
    Find<AssembleOb>("Play/Assembles/PartC")->_orderAssemble = 3;
    auto* bare = engine::SceneObject::Create("Bare", level->sceneObject());
    level->liDisAssembleObs[1] = bare->AddComponent<DisAssembleOb>();
    std::vector<FieldProblem> problems;
    level->FieldProblems(problems);
    std::string text;
    for (const auto& p : problems) text += p.field + ": " + p.message + "\n";
    EXPECT_NE(text.find("liAssembleObs: order number 2 is missing"), std::string::npos) << text;
    EXPECT_NE(text.find("liDisAssembleObs[1]: a part without a Rigidbody2D cannot fly out"), std::string::npos) << text;
}

TEST_F(MaskGroupFamilyTest, TheBuiltInPlayerTakesApartAndPutsBackInOrder) {
    Build({0}, [](std::vector<StepType1>& steps) {
        // A copy, not a reference: PartSteps replaces the whole list, and a reference into it
        // would no longer be valid when the step is added back.
        const StepType1 clean = steps[0];
        PartSteps(steps);
        steps.push_back(clean);  // a clean after the parts
    });
    autoplay::Autoplayer player(world, {"Test", 0});
    // The cap of 7200 frames turns a player that gets stuck into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 120 * 60 && !player.done(); ++i) Frame();
    ASSERT_TRUE(player.done());
    EXPECT_EQ(player.result().result, "won") << autoplay::JsonLine(player.result());
    EXPECT_EQ(player.result().wrongTools, 0);
}

TEST_F(MaskGroupFamilyTest, TheBuiltInPlayerWinsTheFixtureWithTheStepToolsOnly) {
    Build();
    autoplay::Autoplayer player(world, {"Test", 0});
    for (int i = 0; i < 120 * 60 && !player.done(); ++i) Frame();
    ASSERT_TRUE(player.done());
    EXPECT_EQ(player.result().result, "won") << autoplay::JsonLine(player.result());
    EXPECT_EQ(player.result().wrongTools, 0);
    // `wins` counts the level's own reports, so the level and the player have to agree on the
    // outcome.
    EXPECT_EQ(wins, 1);
}

TEST_F(MaskGroupFamilyTest, AMemberStartingAgainLaterTakesNoInputUntilThenAndKeepsAPauseAndAnEnd) {
    enum class Meanwhile { Nothing, Pause, Loss };
    // Each pass builds its own level. A failure shows the number of the pass: 0 for nothing, 1 for
    // the pause, 2 for the loss.
    for (Meanwhile meanwhile : {Meanwhile::Nothing, Meanwhile::Pause, Meanwhile::Loss}) {
        SCOPED_TRACE(static_cast<int>(meanwhile));
        // The pass before may have left the game paused.
        GameManager::SwitchGameState(GameState::Playing);
        MaskGroupTestLv::startsAgainLater = true;
        Build();
        MaskGroupTestLv::startsAgainLater = false;
        ASSERT_TRUE(level);
        Frames(2);
        EXPECT_FALSE(PlayHost::IsPlaying()) << "tools and pieces take no input before the second start";
        if (meanwhile == Meanwhile::Pause) GameManager::SwitchGameState(GameState::Pause);
        if (meanwhile == Meanwhile::Loss) {
            // Moved off 0 by hand, because a second start would put the level back on step 0; an
            // index still at 1 shows that it did not happen.
            level->curStepIndex = 1;
            level->Lose();
        }
        // Goes past the 0.5 s delay of the second start.
        Seconds(0.6);
        EXPECT_TRUE(PlayHost::IsPlaying() || meanwhile == Meanwhile::Pause);
        switch (meanwhile) {
            case Meanwhile::Nothing:
                EXPECT_EQ(GameManager::GameState(), GameState::Playing);
                EXPECT_EQ(level->curStepIndex, 0);
                Seconds(2.5);
                EXPECT_TRUE(sponge->sceneObject()->activeSelf()) << "step 0 entered again plays on";
                break;
            case Meanwhile::Pause:
                EXPECT_EQ(GameManager::GameState(), GameState::Pause) << "a pause is not overridden";
                break;
            case Meanwhile::Loss:
                EXPECT_EQ(level->curStepIndex, 1) << "a level already over is not started again";
                EXPECT_EQ(losses, 1);
                break;
        }
        // The old level is destroyed and a frame is run before the next pass builds another, so
        // that the levels do not play side by side.
        engine::SceneObject::Destroy(level->sceneObject());
        Frame();
    }
}

TEST_F(MaskGroupFamilyTest, TheFixturePassesTheTemplateCheck) {
    Build();
    std::vector<FieldProblem> problems;
    level->FieldProblems(problems);
    // The message is put together only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front().field << ": " << problems.front().message;
    // Checks the templates of the fixtures folder and expects exactly one, so adding another there
    // means raising this count.
    const auto report = GameplayTemplateCheck::CheckAll(kFixtures);
    EXPECT_EQ(report.checked, 1);
    EXPECT_TRUE(report.errors.empty()) << engine::ToString(report.errors);
}

}  // namespace
}  // namespace levels_test
