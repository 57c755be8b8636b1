// The fabric-cutting living room from its template through the frame loop: it starts once (nothing
// restarts half a second in, so a pause or an ended level is left alone and the first cut counts),
// the scissors count the pieces down and the release after the last ends the step, the rubbish is
// flung off the room only from outside the keep area, the third wrong pick loses, the clothes go into
// the bag, and the bag and cushions go to their places, the late tool comes in, and the bag leaving
// ends the last step and wins.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/ScissorsTool.h"
#include "levels/Lv15LivingRoom.h"

namespace levels_test {
namespace {

// Builds the level, plays it with drags and timed waits, and reads the pieces, tools, items and
// win or loss counts it leaves behind. The state host stands in for the gameplay screen and
// records what the level asks of it. EnterStep jumps straight to a step, so the exits and entries
// of those skipped never run, and a test that depends on their effects arranges these itself.
// Waits after opening a level let its first moves finish before a jump or a drag.
class Lv15LivingRoomTest : public HostedLevelTest {
protected:
    Lv15LivingRoom* Open() { return Load<Lv15LivingRoom>("levels/Lv15LivingRoom"); }
    // Jumps to step `index` as the step before it ending would.
    static void EnterStep(Lv15LivingRoom* lv, int index) {
        // Putting the index one short makes NextStepOrWin leave that step and enter `index`: a
        // call with 1 sets 0 and moves on to 1. Nothing else is prepared here.
        lv->curStepIndex = index - 1;
        lv->NextStepOrWin();
    }
    void DragTo(engine::SceneObject* piece, Vec2 to) { Drag(piece->position().xy(), to, 8); }
    static Vec2 Centre(const engine::SceneObject* o) { return o->GetComponent<engine::Collider2D>()->bounds().Center(); }
    static Vec2 SlotOf(const ItemArrange* item) { return item->correctPos->position().xy(); }
};

TEST_F(Lv15LivingRoomTest, ItStartsOnceSoAPauseOrAnEndedLevelStaysAndAnEarlyCutCounts) {
    struct Case {
        const char* name;
        void (*before)(Lv15LivingRoom*, StateHost&);  // inside the first half second
        GameState stateAfter;
        bool finished;
    };
    const Case cases[] = {
        {"playing", [](Lv15LivingRoom*, StateHost&) {}, GameState::Playing, false},
        {"paused", [](Lv15LivingRoom*, StateHost& h) { h.state = GameState::Pause; }, GameState::Pause, false},
        {"lost", [](Lv15LivingRoom* lv, StateHost&) { lv->Lose(); }, GameState::Playing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place: the installed host pointers refer to this member, so its address has
        // to stay the same while its state starts afresh.
        host = StateHost{};
        Lv15LivingRoom* lv = Open();
        ASSERT_NE(lv, nullptr);
        ASSERT_EQ(lv->steps[0].stepType, StepType::CutFabric);
        ASSERT_EQ(lv->sumOfActiveFabric, static_cast<int>(lv->listFabric.size()));
        // The lowered count is the marker: entering step 0 again would set it back to the full
        // number of pieces.
        lv->sumOfActiveFabric -= 1;  // a cut made at once
        Frame();
        c.before(lv, host);
        Seconds(1.0);
        EXPECT_EQ(host.state, c.stateAfter);
        EXPECT_EQ(host.playingRequests, 0) << "nothing sets the game state";
        EXPECT_EQ(lv->isFinish, c.finished);
        EXPECT_EQ(lv->curStepIndex, 0);
        EXPECT_EQ(lv->sumOfActiveFabric, static_cast<int>(lv->listFabric.size()) - 1) << "step 0 is not entered again";
        // The holder made by Load is the parent, so the whole level goes with it before the next
        // case builds its own.
        engine::SceneObject::Destroy(lv->sceneObject()->parent());
        Frame();
    }
}

TEST_F(Lv15LivingRoomTest, TheScissorsCountThePiecesDownAndTheReleaseAfterTheLastCutEndsTheStep) {
    Lv15LivingRoom* lv = Open();
    ASSERT_NE(lv, nullptr);
    auto* scissors = dynamic_cast<ScissorsTool*>(lv->curStepToolOb.get());
    ASSERT_NE(scissors, nullptr);
    Seconds(0.7);
    // Picked up while it slides to the tray: it stays in the hand.
    Down(At(scissors));
    const Vec2 hand = At(scissors) + Vec2{0.5f, -1.0f};
    // Holding the same spot for several frames and then a second gives the slide time to pull the
    // scissors away, if it still ran.
    for (int i = 0; i < 4; ++i) MoveTo(hand);
    Seconds(1.0);
    EXPECT_LT(Vec2::Distance(At(scissors), hand), 0.05f);

    const size_t pieces = lv->listFabric.size();
    ASSERT_GE(pieces, 2u);
    for (size_t i = 0; i < pieces; ++i) {
        engine::SceneObject* piece = lv->listFabric[i].get();
        ASSERT_TRUE(piece->GetComponent<engine::Collider2D>()->enabled()) << "enabled when the step starts";
        // The scissors' collider centre onto the piece, then a rest longer than the cut pause.
        const Vec2 to = At(scissors) + (Centre(piece) - Centre(scissors->sceneObject()));
        // The start is read again on each pass, so each move covers k/6 of what is left: 5/6 of
        // the way remains after the first, 5/9 after the second, and the last, with 6/6, lands on
        // the target.
        for (int k = 1; k <= 6; ++k) MoveTo(Vec2::Lerp(At(scissors), to, static_cast<float>(k) / 6));
        Seconds(0.35);
        EXPECT_EQ(lv->sumOfActiveFabric, static_cast<int>(pieces - i - 1)) << "piece " << i;
        if (i + 1 < pieces) {
            // With four pieces the first cut gives 1/4 and leaves three. Progress after the last
            // cut is checked below the loop, together with isWinStep.
            EXPECT_NEAR(lv->percentStep, static_cast<float>(i + 1) / static_cast<float>(pieces), 1e-5f);
        }
    }
    EXPECT_TRUE(lv->isWinStep) << "the goal is met while the pointer is held";
    EXPECT_NEAR(lv->percentStep, 1.0f, 1e-5f);
    EXPECT_EQ(lv->curStepIndex, 0);
    Seconds(1.0);
    EXPECT_FALSE(lv->listFabric[0]->activeSelf()) << "a cut piece is flung and hidden";
    Up(At(scissors));
    EXPECT_EQ(lv->curStepIndex, 1);
    EXPECT_EQ(lv->NumOfFailTool(), 0);
}

TEST_F(Lv15LivingRoomTest, RubbishLetGoInsideTheRoomStaysAndOnlyTheLastOneOutMovesOnLater) {
    Lv15LivingRoom* lv = Open();
    ASSERT_NE(lv, nullptr);
    Seconds(1.3);
    EnterStep(lv, 1);
    ASSERT_EQ(lv->steps[1].stepType, StepType::Throw);
    ASSERT_GE(lv->liTrashObs.size(), 2u);
    // A piece let go to the right of this corner counts as outside the keep area; 0.4 leaves a
    // margin past the border.
    const float outside = lv->posThrowMax->position().x + 0.4f;

    TrashOb* first = lv->liTrashObs[0].get();
    const Vec2 inside = At(first) + Vec2{0.5f, 0.3f};
    DragTo(first->sceneObject(), inside);
    EXPECT_NEAR(Vec2::Distance(At(first), inside), 0.0f, 1e-3f) << "it stays where it was let go";
    EXPECT_TRUE(first->_canUse);
    ASSERT_EQ(lv->CurrentTrashStep()->trash.size(), lv->liTrashObs.size());

    const engine::Vec3 scale = first->sceneObject()->localScale();
    DragTo(first->sceneObject(), {outside, At(first).y});
    EXPECT_FALSE(first->_canUse);
    EXPECT_EQ(lv->percentStep, 0.0f) << "no progress per thrown piece";
    Seconds(0.3);
    EXPECT_EQ(first->sceneObject()->localScale(), scale) << "flung whole, not shrunk";
    EXPECT_GT(At(first).x, outside) << "flung on along the drag";

    for (size_t i = 1; i < lv->liTrashObs.size(); ++i) {
        TrashOb* trash = lv->liTrashObs[i].get();
        DragTo(trash->sceneObject(), {outside, At(trash).y});
    }
    EXPECT_TRUE(lv->CurrentTrashStep()->trash.empty());
    EXPECT_EQ(lv->percentStep, 1.0f);
    // The step still holds 0.6 s after the last piece and has moved on by 0.75 s, so the delay
    // lies between the two.
    Seconds(0.6);
    EXPECT_EQ(lv->curStepIndex, 1);
    Seconds(0.15);
    EXPECT_EQ(lv->curStepIndex, 2);
}

TEST_F(Lv15LivingRoomTest, AWrongPickGoesBackToTheTrayAndTheThirdLosesTheLevel) {
    Lv15LivingRoom* lv = Open();
    ASSERT_NE(lv, nullptr);
    ASSERT_EQ(lv->maxNumOfFailTool, 3);
    Seconds(1.3);
    BaseTool* cloth = lv->liTools[1].get();
    // The test needs a tool that is not the one asked for; picking the current tool would count no
    // failure.
    ASSERT_NE(cloth, lv->curStepToolOb.get());
    const Vec2 rest = cloth->defaultPosition->position().xy();
    for (int pick = 1; pick <= 3; ++pick) {
        SCOPED_TRACE(pick);
        Drag(At(cloth), At(cloth) + Vec2{0, -2.0f}, 4);
        EXPECT_EQ(lv->NumOfFailTool(), pick);
        EXPECT_EQ(lv->isFinish, pick == 3);
        // The tool is given time to return, because the next pick starts from its position at that
        // moment.
        Seconds(0.3);
        if (pick < 3) {
            EXPECT_LT(Vec2::Distance(At(cloth), rest), 1e-3f) << "back in the tray";
        }
    }
    EXPECT_EQ(losses, 1);
}

TEST_F(Lv15LivingRoomTest, TheClothesGoIntoTheBagAndTheFloorStageTakesItsPackedLook) {
    Lv15LivingRoom* lv = Open();
    ASSERT_NE(lv, nullptr);
    Seconds(1.3);
    for (const auto& trash : lv->liTrashObs) trash->sceneObject()->SetActive(false);  // thrown out by then
    EnterStep(lv, Lv15LivingRoom::kClothesStep);
    for (int i = 0; i < Lv15LivingRoom::kHiddenTools; ++i)
        EXPECT_FALSE(lv->liTools[static_cast<size_t>(i)]->sceneObject()->activeSelf()) << "tool " << i << " leaves the tray";
    Seconds(0.35);
    const engine::Ref<engine::SceneObject> places[] = {lv->defaultPos1, lv->defaultPos2, lv->defaultPos3};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_LT(engine::Vec3::Distance(lv->listItem[i]->sceneObject()->position(), places[i]->position()), 1e-3f);

    auto* stage = lv->curMaskOb->GetComponent<engine::SpriteRenderer>();
    // Sprites are compared by pointer, so the picture must not be the packed one at the start, or
    // the check after the third item would prove nothing.
    ASSERT_NE(stage->sprite, lv->bagMask.Shared());
    for (size_t i = 0; i < 3; ++i) {
        ItemArrange* item = lv->listItem[i].get();
        // Let go 0.4 units beside the slot, the item is still taken as correct, so an exact hit is
        // not needed. Progress goes through 1/3 and 2/3 to 1.
        DragTo(item->sceneObject(), SlotOf(item) + Vec2{0.4f, 0});
        EXPECT_TRUE(item->isCorrect) << item->sceneObject()->name();
        EXPECT_FALSE(item->sceneObject()->activeSelf()) << "into the bag";
        EXPECT_NEAR(lv->percentStep, static_cast<float>(i + 1) / 3, 1e-5f);
    }
    EXPECT_EQ(stage->sprite, lv->bagMask.Shared());
    Seconds(0.55);
    EXPECT_EQ(lv->curStepIndex, Lv15LivingRoom::kClothesStep);
    Seconds(0.1);
    EXPECT_EQ(lv->curStepIndex, Lv15LivingRoom::kClothesStep + 1);
}

TEST_F(Lv15LivingRoomTest, TheBagAndCushionsGoBackTheLateToolComesInAndTheBagLeavingWinsTheLevel) {
    Lv15LivingRoom* lv = Open();
    ASSERT_NE(lv, nullptr);
    Seconds(1.3);
    ItemArrange* bag = lv->listItem1[0].get();
    ASSERT_NE(bag->sceneObject()->GetComponent<BaseTool>(), nullptr);
    ASSERT_FALSE(bag->enabled());
    EnterStep(lv, Lv15LivingRoom::kBagStep);
    // One frame passes before the component lookup, so a removal completed during that frame is
    // seen.
    Frame();
    EXPECT_EQ(bag->sceneObject()->GetComponent<BaseTool>(), nullptr) << "its tool component is gone";
    EXPECT_TRUE(bag->enabled());
    // All items are placed first and checked afterwards, so placing one must not undo another.
    for (const auto& item : lv->listItem1) DragTo(item->sceneObject(), SlotOf(item.get()));
    for (const auto& item : lv->listItem1) EXPECT_TRUE(item->isCorrect) << item->sceneObject()->name();
    Seconds(0.65);
    ASSERT_EQ(lv->curStepIndex, Lv15LivingRoom::kLateCleanStep);

    BaseTool* late = lv->liTools.back().get();
    EXPECT_EQ(late, lv->curStepToolOb.get());
    EXPECT_FALSE(late->_canUse) << "usable once it has come in";
    Seconds(1.0);
    EXPECT_LT(engine::Vec3::Distance(late->sceneObject()->position(), lv->defaultPosTool->position()), 1e-3f);
    EXPECT_TRUE(late->_canUse);

    const float trayY = lv->liTools2[0]->position().y;
    EnterStep(lv, Lv15LivingRoom::kBagOutStep);
    EXPECT_FALSE(lv->layerBag->activeSelf());
    EXPECT_FALSE(lv->curMaskOb->activeSelf());
    Seconds(0.35);
    EXPECT_LT(engine::Vec3::Distance(bag->sceneObject()->position(), lv->startPosTool->position()), 1e-3f);
    // The end comes in two stages: the step is marked finished with full progress by 0.35 s, and
    // the win show follows within the next 0.6 s.
    EXPECT_TRUE(lv->isFinishStep) << "the bag has left: the step is over";
    EXPECT_EQ(lv->percentStep, 1.0f);
    Seconds(0.6);
    EXPECT_TRUE(lv->isFinish) << "the last step: the win show";
    // By now the tray has gone up and the late tool has left, while the win is reported only in
    // the 3.5 s that follow.
    Seconds(1.0);
    EXPECT_NEAR(lv->liTools2[0]->position().y, trayY + Lv15LivingRoom::kTrayUp, 1e-3f);
    EXPECT_LT(engine::Vec3::Distance(late->sceneObject()->position(), lv->startPosTool->position()), 1e-3f);
    EXPECT_EQ(wins, 0);
    Seconds(3.5);
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace levels_test
