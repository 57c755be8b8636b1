// The wrapped-food level from its template through the frame loop: its second start half a second in
// (no input before it; a pause or an ended level left alone), the tray that comes in at step 1 and
// leaves at step 10 relative to the level's own height, and the pieces put together on the wrap.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "levels/Lv22.h"

namespace levels_test {
namespace {

// Opens the level from its template for each check, then drives it with simulated seconds and
// presses and reads its public fields. Later steps are reached by jumping, not by playing the ones
// between, so a test sets by hand whatever a skipped step would have left. Jumps come after 0.6 s,
// once the half-second restart of step 0 is over. The host records the game state and the requests
// to play, which the first test compares case by case.
class Lv22Test : public HostedLevelTest {
protected:
    Lv22* Open(Vec3 at = {}) { return Load<Lv22>("levels/Lv22", at); }
    // Jumps to step `index` as the step before it ending would.
    void EnterStep(Lv22* lv, int index) {
        // NextStepOrWin moves on by one, so the index is set one lower: for step 10 it is 9 before
        // the call.
        lv->curStepIndex = index - 1;
        lv->NextStepOrWin();
    }
    void DragTo(engine::SceneObject* piece, Vec2 to) {
        const Vec2 from = piece->position().xy();
        Down(from);
        // Eight equal moves, the last exactly on the target: from x 0 to x 4 the pointer visits
        // 0.5, 1 and so on up to 4.
        for (int i = 1; i <= 8; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 8.0f));
        Up(to);
    }
};

TEST_F(Lv22Test, TheSecondStartTakesNoEarlierPressAndLeavesAPauseOrAnEndedLevel) {
    struct Case {
        const char* name;
        void (*before)(Lv22*, StateHost&);  // inside the first half second
        bool startsAgain;
        GameState stateAfter;
        int playingRequests;
    };
    const Case cases[] = {
        {"playing", [](Lv22*, StateHost&) {}, true, GameState::Playing, 1},
        {"paused", [](Lv22*, StateHost& h) { h.state = GameState::Pause; }, true, GameState::Pause, 0},
        {"lost", [](Lv22* lv, StateHost&) { lv->Lose(); }, false, GameState::Playing, 0},
        {"skipped", [](Lv22* lv, StateHost&) { lv->Skip(); }, false, GameState::Playing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh host the Pause state and the request count of one case would carry into
        // the next.
        host = StateHost{};
        Lv22* lv = Open();
        ASSERT_NE(lv, nullptr);
        ASSERT_EQ(lv->steps[0].stepType, StepType::Throw);
        // Kept only to compare addresses after the restart; it is not read through.
        const auto* firstThrow = lv->CurrentThrowState();
        TrashOb* trash = lv->liTrashObs[0].get();
        Down(At(trash));
        EXPECT_FALSE(lv->curTrashOb) << "no press is taken before the second start";
        Up(At(trash));
        c.before(lv, host);
        Seconds(0.6);
        EXPECT_EQ(lv->CurrentThrowState() != firstThrow, c.startsAgain) << "step 0 built afresh";
        EXPECT_EQ(host.state, c.stateAfter);
        EXPECT_EQ(host.playingRequests, c.playingRequests);
        // The paused case starts again too, but its game stays paused, so a press is tried only
        // while playing.
        if (c.startsAgain && c.stateAfter == GameState::Playing) {
            Down(At(trash));
            EXPECT_EQ(lv->curTrashOb.get(), trash) << "presses count after the second start";
            Up(At(trash));
        }
        engine::SceneObject::Destroy(lv->sceneObject()->parent());
        Frame();
    }
}

TEST_F(Lv22Test, TheTrayComesInAtStepOneAndLeavesAtStepTenFromTheLevelsOwnHeight) {
    // At height 0 a tray sent to a fixed height and one sent relative to the level would end
    // alike; 0.5 tells them apart.
    const Vec3 levelAt{0, 0.5f, 0};
    Lv22* lv = Open(levelAt);
    ASSERT_NE(lv, nullptr);
    ASSERT_EQ(lv->liTools.size(), 5u);
    Seconds(0.6);
    EnterStep(lv, Lv22::kTrayInStep);
    Seconds(1.3);
    for (const auto& tool : lv->liTools)
        EXPECT_LT(Vec3::Distance(tool->sceneObject()->position(), tool->defaultPosition->position()), 1e-3f)
            << tool->sceneObject()->name() << " rests in the tray";
    EXPECT_EQ(lv->curStepToolOb.get(), lv->steps[1].stepTool.get());

    BaseTool* previous = lv->liTools[0].get();
    previous->sceneObject()->SetPosition({1.5f, -1.0f, -1});  // dropped where the player wiped
    lv->curStepToolOb = previous;  // the tool of the step before
    EnterStep(lv, Lv22::kTrayOutStep);
    Seconds(1.3);
    for (size_t i = 0; i < lv->liTools.size(); ++i) {
        engine::SceneObject* tool = lv->liTools[i]->sceneObject();
        // The first three tools leave upwards and the other two downwards.
        const float expected = levelAt.y + (i < 3 ? Lv22::kTrayOutDistance : -Lv22::kTrayOutDistance);
        EXPECT_NEAR(tool->position().y, expected, 1e-3f) << tool->name();
        EXPECT_FALSE(tool->activeSelf()) << tool->name() << " is hidden once out";
    }
    // Only x is compared, since leaving changes y; the tool was dropped at x 1.5.
    EXPECT_NEAR(previous->sceneObject()->position().x, previous->defaultPosition->position().x, 1e-3f)
        << "the previous tool went back to its place in the tray as it left";
}

TEST_F(Lv22Test, PiecesGoOnTheWrapOnlyCloseToTheirPlaceAndTheLastOneWinsASecondLater) {
    Lv22* lv = Open();
    ASSERT_NE(lv, nullptr);
    ASSERT_EQ(lv->steps.back().stepType, StepType::Assemble);
    Seconds(0.6);
    EnterStep(lv, static_cast<int>(lv->steps.size()) - 1);
    Seconds(1.2);  // the wrap slides in, then the pieces are ready
    ASSERT_EQ(lv->liAssembleObs.size(), 4u);
    EXPECT_NEAR(lv->wrapFood2->position().x, lv->posWrapFood2->position().x, 1e-3f);

    AssembleOb* first = lv->liAssembleObs[0].get();
    const Vec2 home = first->sceneObject()->position().xy();
    const Vec2 place = first->posCorrect->position().xy();
    DragTo(first->sceneObject(), place + Vec2{0.72f, 0});
    Seconds(1);
    EXPECT_EQ(lv->liAssembleObs.size(), 4u) << "0.72 from its place is too far";
    EXPECT_EQ(lv->percentStep, 0.0f);
    EXPECT_LT(Vec2::Distance(first->sceneObject()->position().xy(), home), 1e-3f) << "it went back";

    // A copy, because each placed piece leaves the level's own list and would shift the indices of
    // this loop.
    std::vector<engine::Ref<AssembleOb>> pieces = lv->liAssembleObs;
    for (size_t i = 0; i < pieces.size(); ++i) {
        DragTo(pieces[i]->sceneObject(), pieces[i]->posCorrect->position().xy() + Vec2{0.6f, 0});
        EXPECT_EQ(lv->liAssembleObs.size(), pieces.size() - i - 1);
        // With four pieces the share goes 0.25, 0.5, 0.75, 1.
        EXPECT_NEAR(lv->percentStep, static_cast<float>(i + 1) / static_cast<float>(pieces.size()), 1e-5f);
    }
    // 0.9 s and then 1.1 s bracket the one-second wait. Finishing and reporting are separate:
    // isFinish is set first, and the win is counted within the next 4.1 s.
    Seconds(0.9);
    EXPECT_FALSE(lv->isFinish) << "the win comes a second after the last piece";
    Seconds(0.2);
    EXPECT_TRUE(lv->isFinish);
    EXPECT_EQ(wins, 0);
    Seconds(4.1);
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace levels_test
