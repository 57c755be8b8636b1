// The gas-stove kitchen level from its template through the frame loop: each knob counts once when
// turned off and once when lit, the turn-off step moves on 0.5 s after the second knob and the turn-on
// step at once, the fire sound loops until the stoves are off and again from the first lit knob, and
// lighting a knob starts its cookware's animator and particles.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "levels/Lv4KitChen.h"

namespace levels_test {
namespace {

// Each test starts from the same state: the shipped template loaded in the constructor, then two
// frames run. A gtest constructor can't use ASSERT macros, so each test checks level for null
// itself before it touches anything else.
class Lv4KitChenTest : public LevelTest {
protected:
    Lv4KitChenTest() {
        level = Load<Lv4KitChen>("levels/Lv4KitChen");
        Frames(2);
    }
    engine::Button* Knob(size_t i) const { return level->btnStoveOff[i].get(); }
    engine::SpriteRenderer* KnobLook(size_t i) const {
        return Knob(i)->sceneObject()->GetComponent<engine::SpriteRenderer>();
    }
    // The index is that of the flame, not of the knob. Turning off knob 0 puts out flame 0, but in
    // the turn-on step knob 0 lights flame 3 and knob 1 lights flame 2.
    bool Fire(size_t i) const { return level->imgFire[i]->activeSelf(); }
    engine::SceneObject* Cookware(size_t i) const { return level->listItem[i]->sceneObject(); }
    // The Animator sits on the cookware's first child and the emitter on that child's first child,
    // so reordering children in the template breaks both lookups.
    engine::Animator* CookAnimator(size_t i) const {
        return Cookware(i)->children().front()->GetComponent<engine::Animator>();
    }
    engine::ParticleEmitter* CookParticles(size_t i) const {
        return Cookware(i)->children().front()->children().front()->GetComponent<engine::ParticleEmitter>();
    }
    // Jumps to the last step, the turn-on, as the level's own advance would.
    void EnterTurnOn() {
        // Set one short of the target, because NextStepOrWin advances by one and runs the step's
        // entry. With six steps, 4 is set and the level lands on 5.
        level->curStepIndex = static_cast<int>(level->steps.size()) - 2;
        level->NextStepOrWin();
        Frame();
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_EQ(level->CurrentStep()->stepType, StepType::TurnOnGas);
    }

    Lv4KitChen* level = nullptr;
};

TEST_F(Lv4KitChenTest, TheFireLoopsFromTheStartAndTheTrashIsLockedUntilItsStep) {
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->btnStoveOff.size(), 2u);
    ASSERT_GE(level->imgFire.size(), level->btnStoveOff.size());
    ASSERT_GE(level->listItem.size(), 2u);
    EXPECT_EQ(level->CurrentStep()->stepType, StepType::TurnOffGas);
    EXPECT_EQ(EffectLoop(), "FireGasStove");
    EXPECT_TRUE(audio->effectsSource->Loop());
    // Nothing may be thrown away while the gas is on. The same colliders are checked again as live
    // once the Throw step has begun.
    for (const auto& trash : level->liTrashObs)
        EXPECT_FALSE(trash->sceneObject()->GetComponent<engine::Collider2D>()->IsLive()) << trash->sceneObject()->name();
    EXPECT_TRUE(Fire(0) && Fire(1));
    EXPECT_FALSE(Fire(2) || Fire(3));
}

TEST_F(Lv4KitChenTest, EachKnobTurnsOffOnceAndTheStepMovesOnHalfASecondAfterTheSecond) {
    ASSERT_NE(level, nullptr);
    // Read while the knob still shows: the second press is injected at this screen point, since
    // the click hides the knob itself.
    const Vec2 knob0 = engine::RectTransform::Of(Knob(0)->sceneObject())->ScreenPosition();
    Click(Knob(0));
    EXPECT_FALSE(Knob(0)->sceneObject()->activeSelf());
    EXPECT_FALSE(KnobLook(0)->sprite);
    EXPECT_FALSE(Fire(0));
    EXPECT_TRUE(Fire(1));
    // One knob of two is off, 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(level->percentStep, 0.5f);
    EXPECT_EQ(Played(AudioClipId::TurnOffStove), 1);

    // The hidden knob takes no press: nothing counts twice.
    world.input().InjectPointerDown(knob0);
    Frame();
    world.input().InjectPointerUp(knob0);
    Frame();
    EXPECT_EQ(level->CurrentGasState()->pressed, 1);
    EXPECT_EQ(Played(AudioClipId::TurnOffStove), 1);
    EXPECT_EQ(EffectLoop(), "FireGasStove") << "the fire burns until the step is left";

    Click(Knob(1));
    const double seen = Now();  // the per-frame check of the release frame saw both knobs off
    // The 2 s limit turns a step that never moves on into a failed check instead of an endless
    // loop. The tolerance accepts 0.46 to 0.54 s, as time advances in whole frames.
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    while (level->curStepIndex == 0 && Now() - seen < 2) Frame();
    EXPECT_NEAR(Now() - seen, 0.5, 0.04);
    EXPECT_EQ(level->CurrentStep()->stepType, StepType::Throw);
    EXPECT_EQ(EffectLoop(), "") << "leaving the turn-off step silences the fire";
    for (const auto& trash : level->liTrashObs)
        EXPECT_TRUE(trash->sceneObject()->GetComponent<engine::Collider2D>()->IsLive()) << trash->sceneObject()->name();
}

TEST_F(Lv4KitChenTest, TheArrangeStepBringsTheCookwareInAndStopsTheSmoke) {
    ASSERT_NE(level, nullptr);
    // Checked before the jump, so that the later false shows the step's entry stopped the smoke.
    EXPECT_TRUE(level->smoke1->isEmitting());
    // The advance from 3 enters step 4 directly; the steps between are not played.
    level->curStepIndex = 3;
    level->NextStepOrWin();
    ASSERT_EQ(level->CurrentStep()->stepType, StepType::Arrange);
    EXPECT_FALSE(level->smoke1->isEmitting());
    EXPECT_FALSE(level->smoke2->isEmitting());
    // Both pieces must have arrived by now, each within 0.001 of its own place.
    Seconds(0.35);
    EXPECT_LT(Vec3::Distance(Cookware(0)->position(), level->defaultPos1->position()), 1e-3f);
    EXPECT_LT(Vec3::Distance(Cookware(1)->position(), level->defaultPos2->position()), 1e-3f);
}

TEST_F(Lv4KitChenTest, LightingAKnobCooksOnItsStoveAndTheSecondEndsTheLevelAtOnce) {
    ASSERT_NE(level, nullptr);
    EnterTurnOn();
    EXPECT_TRUE(Knob(0)->sceneObject()->activeSelf() && Knob(1)->sceneObject()->activeSelf());
    EXPECT_FALSE(CookAnimator(0)->enabled());

    Click(Knob(0));
    EXPECT_FLOAT_EQ(level->percentStep, 0.5f);
    EXPECT_FALSE(Knob(0)->interactable);
    EXPECT_EQ(KnobLook(0)->sprite, level->stoveOnSprite.Shared());
    EXPECT_TRUE(Fire(3)) << "knob 0 lights the flame counted from the end";
    EXPECT_FALSE(Fire(2));
    EXPECT_EQ(Played(AudioClipId::HotWater), 1);
    EXPECT_EQ(Played(AudioClipId::ChienRan), 0);
    EXPECT_EQ(EffectLoop(), "FireGasStove") << "the fire loops again from the first lit knob";
    EXPECT_TRUE(CookAnimator(0)->enabled());
    EXPECT_TRUE(CookParticles(0)->isPlaying());
    EXPECT_TRUE(CookParticles(0)->prewarm);
    EXPECT_FALSE(CookAnimator(1)->enabled());

    // Here the lit knob stays visible and is blocked by its interactable flag, whereas the
    // turn-off step hides it.
    Click(Knob(0));  // no longer interactable: counts nothing
    EXPECT_FLOAT_EQ(level->percentStep, 0.5f);
    EXPECT_FALSE(level->isFinish);

    // Injected by hand so that exactly one frame follows the release. isFinish is read right after
    // it, which would fail if this step had the turn-off step's half-second delay.
    const Vec2 at = engine::RectTransform::Of(Knob(1)->sceneObject())->ScreenPosition();
    world.input().InjectPointerDown(at);
    Frame();
    world.input().InjectPointerUp(at);
    Frame();
    EXPECT_TRUE(level->isFinish) << "the step ends on the frame that sees the second knob lit: the last step wins";
    EXPECT_TRUE(Fire(2));
    EXPECT_EQ(Played(AudioClipId::ChienRan), 1);
    EXPECT_TRUE(CookParticles(1)->isPlaying());
    Seconds(4.1);
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace levels_test
