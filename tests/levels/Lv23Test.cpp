// The earphone-case level from its template through the frame loop: its second start half a second in
// (the first entry's reveal of the earphones does nothing; a pause or an ended level left alone), the
// earphones pulled up out of the case, the mask moved into the case at step 3, the trays swapped at
// step 6 and sent out at step 12 relative to the level's own height, the wiping tool's dirt overlay,
// and the earphones put back into the clean case.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/CleanToolAirpod.h"
#include "gameplay/ThrowAirpod.h"
#include "levels/Lv23.h"

namespace levels_test {
namespace {

// Runs the earphone-case level on simulated time and drags, checking positions, visibility, sounds
// and progress just before and just after each timed change. Tests of later steps wait out the
// second start, then jump straight to their step, so the state that skipped steps would leave is
// set by hand where it matters. Times add up within a test: each wait continues from the last one,
// and lengthening one moves every check after it. Sound checks compare counts with one taken
// earlier, so sounds from before do not matter.
class Lv23Test : public HostedLevelTest {
protected:
    Lv23* Open(Vec3 at = {}) { return Load<Lv23>("levels/Lv23", at); }
    // Jumps to step `index` as the step before it ending would.
    static void EnterStep(Lv23* lv, int index) {
        // One below the target, because NextStepOrWin advances by one; the steps skipped over are
        // neither played nor ended.
        lv->curStepIndex = index - 1;
        lv->NextStepOrWin();
    }
    void DragTo(engine::SceneObject* piece, Vec2 to) { Drag(piece->position().xy(), to, 8); }
    // Matches the whole name, passes over empty entries and gives null when nothing matches, so
    // callers must check the result.
    static BaseTool* ToolNamed(Lv23* lv, const std::string& name) {
        for (const auto& tool : lv->liTools)
            if (tool && tool->sceneObject()->name() == name) return tool.get();
        return nullptr;
    }
};

TEST_F(Lv23Test, TheSecondStartRevealsTheEarphonesAfreshAndLeavesAPauseOrAnEndedLevel) {
    struct Case {
        const char* name;
        void (*before)(Lv23*, StateHost&);  // inside the first half second
        bool revealed;                      // the earphones show 0.9 s after the second start
        GameState stateAfter;
        int playingRequests;
    };
    const Case cases[] = {
        {"playing", [](Lv23*, StateHost&) {}, true, GameState::Playing, 1},
        {"paused", [](Lv23*, StateHost& h) { h.state = GameState::Pause; }, true, GameState::Pause, 0},
        {"lost", [](Lv23* lv, StateHost&) { lv->Lose(); }, false, GameState::Playing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = StateHost{};
        Lv23* lv = Open();
        ASSERT_NE(lv, nullptr);
        ASSERT_EQ(lv->steps[0].stepType, StepType::Throw);
        // Only the address is compared later, to tell whether step 0 was built a second time.
        const auto* firstEntry = lv->CurrentEarphoneThrow();
        engine::SceneObject* earphone = lv->liTrashObs[0]->sceneObject();
        EXPECT_FALSE(earphone->activeSelf()) << "inside the closed case";
        c.before(lv, host);
        // A reveal comes 0.9 s after its entry. The first entry's would show by 0.95 s, while the
        // second start at 0.5 s reveals at 1.4 s, which the later check at 1.45 s covers.
        Seconds(0.95);
        EXPECT_FALSE(earphone->activeSelf()) << "the first entry's reveal is dropped";
        EXPECT_EQ(lv->CurrentEarphoneThrow() != firstEntry, c.revealed) << "step 0 built afresh";
        EXPECT_EQ(host.state, c.stateAfter);
        EXPECT_EQ(host.playingRequests, c.playingRequests);
        Seconds(0.5);
        EXPECT_EQ(earphone->activeSelf(), c.revealed);
        EXPECT_EQ(lv->activeMask->activeInHierarchy(), c.revealed);
        engine::SceneObject::Destroy(lv->sceneObject()->parent());
        Frame();
    }
}

TEST_F(Lv23Test, AnEarphoneLetGoOverTheCaseStaysAndOnePulledAboveItFliesUp) {
    Lv23* lv = Open();
    ASSERT_NE(lv, nullptr);
    // Past the reveal at 1.4 s; before it the earphones are hidden.
    Seconds(1.5);
    ASSERT_EQ(lv->liTrashObs.size(), 2u);
    TrashOb* left = lv->liTrashObs[0].get();
    const Vec2 start = At(left);
    DragTo(left->sceneObject(), start + Vec2{0, 0.8f});
    EXPECT_NEAR(At(left).y, start.y + 0.8f, 1e-3f) << "let go where it was pulled to";
    EXPECT_TRUE(left->_canUse) << "still inside the keep area: not thrown";
    EXPECT_EQ(lv->percentStep, 0.0f);

    // Half a unit above the upper limit, so letting go here counts as a throw, unlike the 0.8 pull
    // before it.
    const float thrownAt = lv->posThrowMax->position().y + 0.5f;
    DragTo(left->sceneObject(), Vec2{start.x, thrownAt});
    EXPECT_FALSE(left->_canUse);
    // One of two earphones is out, hence 0.5.
    EXPECT_NEAR(lv->percentStep, 0.5f, 1e-5f);
    Seconds(1.05);
    EXPECT_NEAR(At(left).y, thrownAt + ThrowAirpod::kFlyUp, 1e-3f) << "it flies up 10 units";

    TrashOb* right = lv->liTrashObs[1].get();
    DragTo(right->sceneObject(), Vec2{At(right).x, lv->posThrowMax->position().y + 0.5f});
    // The step must change between 0.4 s and 0.6 s after the second throw, and the erasable mask
    // takes over from the earphones' mask with it.
    Seconds(0.4);
    EXPECT_EQ(lv->curStepIndex, 0);
    EXPECT_FALSE(lv->spriteMask->sceneObject()->activeSelf()) << "the erasable mask waits while they come out";
    Seconds(0.2);
    EXPECT_EQ(lv->curStepIndex, 1);
    EXPECT_TRUE(lv->spriteMask->sceneObject()->activeSelf());
    EXPECT_FALSE(lv->maskAirPod->activeSelf());
}

TEST_F(Lv23Test, StepThreeMovesTheMaskIntoTheCaseAndGivesItTheInnerShapeHalfASecondLater) {
    Lv23* lv = Open();
    ASSERT_NE(lv, nullptr);
    Seconds(0.6);
    EnterStep(lv, Lv23::kCaseInsideStep);
    engine::SceneObject* mask = lv->spriteMask->sceneObject();
    EXPECT_FLOAT_EQ(mask->localPosition().y, Lv23::kMaskInsideLocalY);
    EXPECT_NEAR(mask->position().y, lv->posOri->position().y, 1e-3f) << "the template puts local 49 on the top face";
    // The stage's drawing goes through two phases: unmasked right after the entry, then visible
    // only inside the mask once the half second is over.
    auto* stage = lv->curMaskOb->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(stage->maskInteraction, engine::MaskInteraction::None);
    Seconds(0.55);
    EXPECT_EQ(stage->maskInteraction, engine::MaskInteraction::VisibleInsideMask);
    ASSERT_TRUE(lv->spriteMask->textureMask);
    EXPECT_EQ(lv->spriteMask->textureMask->name(), lv->maskAirPod2->name());
}

TEST_F(Lv23Test, TheDirtOverlayFollowsTheWipeAndStopsInTheFrameTheGoalIsReached) {
    Lv23* lv = Open();
    ASSERT_NE(lv, nullptr);
    Seconds(0.6);
    EnterStep(lv, Lv23::kCaseInsideStep);
    Seconds(0.6);
    auto* swab = lv->curStepToolOb->sceneObject()->GetComponent<CleanToolAirpod>();
    ASSERT_NE(swab, nullptr);
    ASSERT_TRUE(swab->toolDirty);
    EXPECT_EQ(swab->toolDirty->color.a, 0.0f);
    Down(At(swab));  // held where it rests, off the mask: the share below is the level's to read
    // The erased share is set directly, so the overlay can be checked against an exact number
    // without any wiping.
    lv->spriteMask->percentDelete = 40;
    Frame();
    EXPECT_NEAR(swab->toolDirty->color.a, 40.0f / static_cast<float>(lv->curPercentWinStep), 1e-5f);
    // 90 passes the goal. Had the overlay been updated in this frame its alpha would come from 90;
    // it must still be the one worked out from 40.
    lv->spriteMask->percentDelete = 90;
    Frame();
    EXPECT_TRUE(lv->isWinStep);
    EXPECT_NEAR(swab->toolDirty->color.a, 40.0f / static_cast<float>(lv->curPercentWinStep), 1e-5f)
        << "the goal's frame leaves the overlay as it was";
    Up(At(swab));
}

TEST_F(Lv23Test, TheTraysSwapAtStepSixAndLeaveAtStepTwelveFromTheLevelsOwnHeight) {
    // A raised level shows that the trays' end heights are measured from the level and not from
    // zero.
    const Vec3 levelAt{0, 0.5f, 0};
    Lv23* lv = Open(levelAt);
    ASSERT_NE(lv, nullptr);
    Seconds(0.6);
    const int blinks = Played(AudioClipId::Blink2);
    EnterStep(lv, Lv23::kEarphonesStep);
    EXPECT_EQ(Played(AudioClipId::Blink2), blinks + 1);
    EXPECT_TRUE(lv->vfxWin->activeSelf());
    // The first pair of trays is out by 3.1 s, one below the level and one above it. Checks at 6.1
    // s and 7.1 s follow on the same clock.
    Seconds(3.1);
    EXPECT_NEAR(lv->wrapTool1->position().y, levelAt.y - Lv23::kTrayDistance, 1e-3f);
    EXPECT_NEAR(lv->wrapTool2->position().y, levelAt.y + Lv23::kTrayDistance, 1e-3f);
    EXPECT_FALSE(lv->wrapTool1->activeSelf()) << "hidden once out";
    EXPECT_FALSE(lv->wrapTool2->activeSelf());
    Seconds(3.0);  // 6.1 s: the case is aside, the earphones back
    EXPECT_NEAR(lv->airpodBox->position().x, levelAt.x + Lv23::kCaseAside, 1e-3f);
    EXPECT_LT(Vec3::Distance(lv->airpod->position(), lv->posOri->position()), 1e-3f);
    EXPECT_FALSE(lv->vfxWin->activeSelf());
    Seconds(1.0);  // 7.1 s: the second trays are in
    EXPECT_LT(Vec3::Distance(lv->wrapTool3->position(), lv->posWrapTool3->position()), 1e-3f);
    EXPECT_LT(Vec3::Distance(lv->wrapTool4->position(), lv->posWrapTool4->position()), 1e-3f);

    BaseTool* previous = ToolNamed(lv, "Microcloth");
    ASSERT_NE(previous, nullptr);
    // The local position compared below says something about this tray only if the tool is its
    // child.
    ASSERT_EQ(previous->sceneObject()->parent(), lv->wrapTool3.get());
    previous->sceneObject()->SetPosition({1.0f, -1.0f, -1});  // dropped where the player wiped
    // Taken after the drop. The tray then moves in the world, so an unchanged local position means
    // the tool was carried along from where it lay.
    const Vec3 onTray = previous->sceneObject()->localPosition();
    // Steps 7 to 11 are skipped, so the tool that step 11 would have left as current is set here.
    lv->curStepToolOb = previous;
    EnterStep(lv, Lv23::kPutBackStep);
    Seconds(2.1);
    EXPECT_NEAR(lv->wrapTool3->position().y, levelAt.y - Lv23::kTrayDistance, 1e-3f);
    EXPECT_NEAR(lv->wrapTool4->position().y, levelAt.y + Lv23::kTrayDistance, 1e-3f);
    EXPECT_LT(Vec3::Distance(previous->sceneObject()->localPosition(), onTray), 1e-3f)
        << "the step before's tool is not sent back: it leaves with its tray from where it was left";
}

TEST_F(Lv23Test, TheEarphonesGoBackIntoTheCleanCaseWhichClosesAndTheLevelIsWon) {
    Lv23* lv = Open();
    ASSERT_NE(lv, nullptr);
    ASSERT_EQ(lv->steps.back().stepType, StepType::Arrange);
    Seconds(0.6);
    EnterStep(lv, static_cast<int>(lv->steps.size()) - 1);
    Seconds(3.1);  // the clean case slides in
    EXPECT_LT(Vec3::Distance(lv->arrangeObj->position(), lv->posArrangeObj->position()), 1e-3f);
    ASSERT_EQ(lv->listItem.size(), 2u);
    ItemArrange* left = lv->listItem[0].get();
    ItemArrange* right = lv->listItem[1].get();
    ASSERT_EQ(left->sceneObject()->name(), Lv23::kLeftEarphoneName);
    // The trailing space makes a loose comparison, such as one by prefix, send this earphone to
    // the left slot and fail the test.
    right->sceneObject()->SetName(std::string(Lv23::kLeftEarphoneName) + " ");  // not exactly the left one's name

    // The drop is judged against correctPos, and half a unit off is still accepted; the earphone
    // then comes to rest at posAirPodEndL, a separate point.
    DragTo(left->sceneObject(), left->correctPos->position().xy() + Vec2{0.5f, 0});
    EXPECT_TRUE(left->isCorrect);
    EXPECT_NEAR(lv->percentStep, 0.5f, 1e-5f);
    Seconds(1.05);
    EXPECT_LT(Vec3::Distance(left->sceneObject()->position(), lv->posAirPodEndL->position()), 1e-3f);
    EXPECT_EQ(left->sceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, Lv23::kPlacedOrder);

    // Counted after the left earphone is in, so only the sound that follows the second one is
    // measured.
    const int connects = Played(AudioClipId::AirPodConnect);
    DragTo(right->sceneObject(), right->correctPos->position().xy() + Vec2{0, -0.5f});
    EXPECT_NEAR(lv->percentStep, 1.0f, 1e-5f);
    // This has to be read before the case closes and hides the earphone. The move may still be
    // finishing at 0.9 s, so the tolerance is 0.05 instead of the 1e-3 used for the left one.
    Seconds(0.9);
    EXPECT_LT(Vec3::Distance(right->sceneObject()->position(), lv->posAirPodEndR->position()), 0.05f)
        << "any other name goes to the right slot";
    Seconds(0.2);  // 1.1 s: the case closes
    EXPECT_FALSE(left->sceneObject()->activeSelf());
    EXPECT_FALSE(right->sceneObject()->activeSelf());
    auto* look = lv->arrangeObj->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(look->sprite, lv->ObjWin.Shared());
    EXPECT_EQ(look->sortingOrder, Lv23::kClosedCaseOrder);
    EXPECT_EQ(Played(AudioClipId::AirPodConnect), connects + 1);
    Seconds(1.0);
    // 2.1 s after the last earphone the closed case has settled kCloseDrop below the level's
    // height, yet the level is not finished until some time before 2.6 s.
    EXPECT_NEAR(lv->arrangeObj->position().y, lv->sceneObject()->position().y - Lv23::kCloseDrop, 1e-3f);
    EXPECT_FALSE(lv->isFinish);
    Seconds(0.5);  // 2.6 s after the last one
    EXPECT_TRUE(lv->isFinish);
    // Finishing does not count as a win at once; the report arrives within the 4.1 s that follow.
    EXPECT_EQ(wins, 0);
    Seconds(4.1);
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace levels_test
