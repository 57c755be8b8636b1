// The bathtub level from its template through the frame loop: the plug drains the water in 1 s + 1 s,
// the next step comes 0.5 s later, the plug counts once, the trash is locked while the water drains,
// the bin slides in and out with the throw step, and the win show plays its animation and sound.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "levels/Lv7Wc.h"

namespace levels_test {
namespace {

// Every test gets its own level, loaded by the constructor. A failed load leaves the pointer null,
// and a constructor cannot stop the test, so each body asserts on it before using a helper that
// dereferences it.
class Lv7WcTest : public LevelTest {
protected:
    Lv7WcTest() {
        level = Load<Lv7Wc>("levels/Lv7Wc");
        Frames(2);
    }
    float PlugAlpha() const { return level->btnDrainage->sceneObject()->GetComponent<engine::SpriteRenderer>()->alpha(); }
    float WaterAlpha() const { return level->waterDirty->GetComponent<engine::SpriteRenderer>()->alpha(); }
    // Not the negation of TrashLocked: with some colliders live and some not, both return false,
    // so a half-unlocked set fails either check. An empty list passes both.
    bool TrashLive() const {
        for (const auto& trash : level->liTrashObs)
            if (!trash->sceneObject()->GetComponent<engine::Collider2D>()->IsLive()) return false;
        return true;
    }
    bool TrashLocked() const {
        for (const auto& trash : level->liTrashObs)
            if (trash->sceneObject()->GetComponent<engine::Collider2D>()->IsLive()) return false;
        return true;
    }
    // Plays frames until the step index leaves `index`; the seconds it took.
    double UntilStepLeaves(int index, double limit = 10) {
        // The limit is in game time and keeps a stuck step from looping forever. On a timeout the
        // result is about the limit, so callers also check the time or the index they end on.
        const double start = Now();
        while (level->curStepIndex == index && Now() - start < limit) Frame();
        return Now() - start;
    }

    Lv7Wc* level = nullptr;
};

TEST_F(Lv7WcTest, TheTemplateStartsWithTheDrainageStepAndHidesTheWinAnimation) {
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->steps.size(), 4u);
    EXPECT_EQ(level->steps[0].stepType, StepType::Drainage);
    EXPECT_EQ(level->steps[1].stepType, StepType::Throw);
    EXPECT_EQ(level->curStepIndex, 0);
    EXPECT_EQ(level->curMaskIndex, 0) << "a drainage step 0 moves no mask stage at the second start";
    EXPECT_FALSE(level->animWin->sceneObject()->activeSelf());
    EXPECT_TRUE(level->waterDirty->activeSelf());
    EXPECT_EQ(level->percentStep, 0.0f);
}

TEST_F(Lv7WcTest, FromThePlugToTheNextStepTakesOneSecondOneSecondAndAHalf) {
    ASSERT_NE(level, nullptr);
    Click(level->btnDrainage.get());
    // Click has already run its release frame when it returns, so one frame at 60 per second is
    // taken off to measure from the press itself.
    const double pressed = Now() - 1.0 / 60.0;  // the click lands on the release frame
    EXPECT_EQ(level->percentStep, 1.0f) << "full as soon as the first fade starts";
    EXPECT_FALSE(level->btnDrainage->interactable);
    EXPECT_EQ(Played(AudioClipId::GiatNapBonTam), 1);
    EXPECT_EQ(Played(AudioClipId::NuocOcOc), 1);

    while (PlugAlpha() > 0 && Now() - pressed < 3) Frame();
    // The tolerance is three frames of 1/60 s. Had the plug never faded, the loop would stop at
    // about 3 s and fail here.
    EXPECT_NEAR(Now() - pressed, 1.0, 0.05) << "the plug fades out in 1 s";
    // Read on the frame the plug reached zero: fades running side by side would already have
    // lowered this alpha.
    EXPECT_FLOAT_EQ(WaterAlpha(), 1.0f) << "the water waits for the plug";
    while (level->waterDirty->activeSelf() && Now() - pressed < 4) Frame();
    EXPECT_NEAR(Now() - pressed, 2.0, 0.05) << "then the water fades out in 1 s and is hidden";
    EXPECT_EQ(level->curStepIndex, 0);
    UntilStepLeaves(0);
    EXPECT_NEAR(Now() - pressed, 2.5, 0.07) << "the next step half a second after the water is gone";
    EXPECT_EQ(level->curStepIndex, 1);
}

TEST_F(Lv7WcTest, ThePlugCountsOnce) {
    ASSERT_NE(level, nullptr);
    Click(level->btnDrainage.get());
    // The further clicks fall inside the plug's one-second fade, while the drain is still running.
    Seconds(0.3);
    Click(level->btnDrainage.get());
    Click(level->btnDrainage.get());
    EXPECT_EQ(Played(AudioClipId::GiatNapBonTam), 1);
    EXPECT_EQ(Played(AudioClipId::NuocOcOc), 1);
    // Long enough to expose a second drain: started at about 0.3 s, it would advance at about 2.8
    // s, and this wait ends at about 3.3 s.
    Seconds(3);
    EXPECT_EQ(level->curStepIndex, 1) << "one drainage, one advance";
}

TEST_F(Lv7WcTest, TrashIsLockedWhileTheWaterDrainsAndFreeInTheThrowStep) {
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(TrashLocked());
    TrashOb* bottle = level->liTrashObs[0].get();
    Down(At(bottle));
    EXPECT_FALSE(level->curTrashOb) << "a locked trash cannot be picked up";
    Up(At(bottle));

    Click(level->btnDrainage.get());
    UntilStepLeaves(0);
    ASSERT_EQ(level->curStepIndex, 1);
    EXPECT_TRUE(TrashLive());
    Down(At(bottle));
    EXPECT_EQ(level->curTrashOb.get(), bottle);
    Up(At(bottle));
}

TEST_F(Lv7WcTest, TheBinSlidesInForTheThrowStepAndOutAfterIt) {
    ASSERT_NE(level, nullptr);
    // The def marker is where the bin is parked out of play, the start marker where it stands
    // during the throw step.
    const Vec3 out = level->defPosTrashCan->position(), in = level->startPosTrashCan->position();
    EXPECT_EQ(level->trashCan->position(), out);
    Click(level->btnDrainage.get());
    UntilStepLeaves(0);
    // Later checks compare against this count, so plays before the step began do not matter.
    const int soundsAtEntry = Played(AudioClipId::ThrowTrash);
    Seconds(0.25);
    EXPECT_EQ(level->trashCan->position(), out) << "the bin waits 0.3 s";
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), soundsAtEntry);
    Seconds(0.1);
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), soundsAtEntry + 1) << "the sound 0.3 s after the start";
    // This makes 0.7 s since the step began, leaving the slide about 0.4 s after its 0.3 s wait.
    Seconds(0.35);
    EXPECT_LT(Vec3::Distance(level->trashCan->position(), in), 1e-3f);

    // Drop every trash into the opening: the step ends, the bin leaves 0.5 s later.
    const Vec3 lo = level->posThrowMin->position(), hi = level->posThrowMax->position();
    // The midpoint of the two corner markers, whichever of them is lower.
    const Vec2 opening{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    for (const auto& trash : level->liTrashObs) Drag(At(trash.get()), opening);
    UntilStepLeaves(1);
    ASSERT_EQ(level->curStepIndex, 2);
    Seconds(0.45);
    EXPECT_LT(Vec3::Distance(level->trashCan->position(), in), 1e-3f);
    // At 0.9 s after the step change the bin must be parked again, 0.4 s after its wait ended.
    Seconds(0.45);
    EXPECT_LT(Vec3::Distance(level->trashCan->position(), out), 1e-3f);
}

TEST_F(Lv7WcTest, TheWinShowPlaysInThenLoopsWithTheWaterSoundAndReportsFourSecondsLater) {
    ASSERT_NE(level, nullptr);
    // Jumps to the last index, 3 of 4 steps, so the advance finds no step to start and no earlier
    // step has to be played.
    level->curStepIndex = static_cast<int>(level->steps.size()) - 1;
    level->NextStepOrWin();  // past the last step: the win
    EXPECT_TRUE(level->isFinish);
    EXPECT_TRUE(level->animWin->sceneObject()->activeSelf());
    const auto current = level->animWin->GetCurrent(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->animation, "in");
    EXPECT_FALSE(current->loop);
    // The queued entry is the loop, which takes over without another call once the first animation
    // ends.
    EXPECT_EQ(level->animWin->QueuedCount(0), 1u);
    EXPECT_EQ(Played(AudioClipId::XaNuocBonTam), 1);
    EXPECT_EQ(Played(AudioClipId::Blink2), 1);

    Seconds(3.9);
    EXPECT_EQ(wins, 0);
    const auto looping = level->animWin->GetCurrent(0);
    ASSERT_TRUE(looping);
    EXPECT_EQ(looping->animation, "loop");
    EXPECT_TRUE(looping->loop);
    // The two waits straddle the report: none at 3.9 s, one by 4.1 s.
    Seconds(0.2);
    EXPECT_EQ(wins, 1) << "one report, 4 s after the win";
    // Longer than the 4 s delay, so a report scheduled again by the first would show up here.
    Seconds(5);
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace levels_test
