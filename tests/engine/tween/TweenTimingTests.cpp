// Eases, delays, loops and the value at each point in time.
#include <cmath>

#include "TweenFixture.h"
#include "engine/scene/SceneObject.h"

namespace engine::testing {
namespace {

// Checks the value a tween shows at chosen moments, by creating tweens on local variables or scene
// objects and ticking the world by known amounts of time. Tables of cases drive the ease, loop and
// rotation tests, and the other tests spell out one scenario each. Setters write through
// references to locals, so a variable must outlive every tick in which its tween still runs. Most
// checks use linear easing, which makes the expected value plain arithmetic on elapsed time.
struct EaseCase {
    Ease ease;
    float atHalf;
};

// Reference values of the standard curves at t = 0.5, worked out by hand from their definitions.
const EaseCase kEases[] = {
    {Ease::Linear, 0.5f},         {Ease::InSine, 0.29289322f},  {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},      {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},     {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},     {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},     {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},      {Ease::InCirc, 0.13397460f},  {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},      {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},      {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},   {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, CurvesHitTheirEndsAndMidpoints) {
    for (const auto& c : kEases) {
        SCOPED_TRACE(EaseName(c.ease));
        // The ends are compared exactly, while the midpoint gets a tolerance because the table
        // holds rounded decimals.
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
        // Time outside 0..1 clamps to the nearer end. Back and elastic curves may still leave the
        // 0..1 value range in between, as InBack does with -0.0877 at half time.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 2.0f), 1.0f);
    }
}

TEST_F(TweenTest, TweenFollowsItsEaseThroughTheFrames) {
    for (const auto& c : kEases) {
        SCOPED_TRACE(EaseName(c.ease));
        // The lambdas hold a reference to this loop-local variable, so the second Run has to
        // finish the tween before the next case begins.
        float x = 0;
        Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f).SetEase(c.ease);
        Run(0.5);
        EXPECT_NEAR(x, 10 * c.atHalf, 1e-4f);
        Run(0.5);
        EXPECT_EQ(x, 10.0f);
    }
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    float x = 0;
    Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 100.0f, 1.0f);
    world.Tick(0.25);
    // OutQuad is 1 - (1 - t)^2, so a quarter of the way through gives 1 - 0.5625 = 0.4375, or
    // 43.75 of 100.
    EXPECT_NEAR(x, 100 * (1 - 0.75f * 0.75f), 1e-3f);
}

TEST_F(TweenTest, CustomCurveReplacesTheEase) {
    float x = 0;
    Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 8.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Run(0.5);
    // The cube of 0.5 is 0.125, and 0.125 of 8 is 1. The default ease would give 6 here.
    EXPECT_NEAR(x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, EndValueIsExactAndOvershootIsNotCarriedPastTheEnd) {
    Vec3 v{0.1f, 0.2f, 0.3f};
    Tween::To<Vec3>([&] { return v; }, [&](Vec3 n) { v = n; }, Vec3{0.7f, -1.3f, 123.456f}, 0.35f)
        .SetEase(Ease::InOutElastic);
    // The tween is over after about a third of these 60 frames; the rest check that nothing moves
    // the value afterwards. The comparison below is exact because start + (end - start) can round
    // in float, so the last write has to be the end value itself.
    Run(1.0, 1.0 / 60);
    EXPECT_EQ(v, (Vec3{0.7f, -1.3f, 123.456f}));
}

TEST_F(TweenTest, ValueTypesAndRelative) {
    Vec2 p{1, 1};
    Color c{0, 0, 0, 0};
    float f = 5;
    // A relative end value is an offset from the start: {1, 1} plus {2, -2} ends at {3, -1} and
    // passes {2, 0} halfway. The float below goes from 5 to 15 in the same way, so it reads 10 at
    // half time, where an absolute target of 10 would read 7.5.
    Tween::To<Vec2>([&] { return p; }, [&](Vec2 n) { p = n; }, Vec2{2, -2}, 1).SetRelative().SetEase(Ease::Linear);
    Tween::To<Color>([&] { return c; }, [&](Color n) { c = n; }, Color{1, 0.5f, 0.25f, 1}, 1).SetEase(Ease::Linear);
    Tween::To<float>([&] { return f; }, [&](float n) { f = n; }, 10.0f, 1).SetRelative().SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(p.x, 2, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    EXPECT_NEAR(c.g, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_NEAR(f, 10, 1e-5f);
    Run(0.5);
    EXPECT_EQ(p, (Vec2{3, -1}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(f, 15);
}

TEST_F(TweenTest, DelayRunsOnceAndItsOvershootCarriesIntoTheTween) {
    float x = 0;
    int starts = 0;
    auto h = Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .SetDelay(0.5f)
                 .SetLoops(2)
                 .OnStart([&] { ++starts; });
    Run(0.4);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(x, 0);
    Run(0.4);  // 0.3 s into the first loop
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(x, 0.3f, 1e-5f);
    // Elapsed time leaves out the delay: 0.8 s have passed and 0.5 s of them were waiting.
    EXPECT_NEAR(h.Elapsed(), 0.3f, 1e-5f);
    Run(0.9);  // 0.2 s into the second loop: no second delay
    EXPECT_NEAR(x, 0.2f, 1e-5f);
    EXPECT_EQ(h.CompletedLoops(), 1);
    // Passing false leaves out completed loops, so this is the time within the current loop only.
    EXPECT_NEAR(h.Elapsed(false), 0.2f, 1e-5f);
    // The four runs add up to 2.5 s, which is the 0.5 s delay plus two loops of 1 s.
    Run(0.8);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(starts, 1);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float at[6];  // value after each 0.5 s step of a linear 0 -> 10 tween of 1 s
    // Value left after completion. An even number of yoyo loops ends back at the start, an odd
    // number at the target.
    float final;
};

// On a loop boundary the value already belongs to the next loop: restart shows 0 at 1 s, while
// yoyo shows 10 because its way back begins there. Incremental starts each loop where the previous
// one ended, so three loops reach 30.
const LoopCase kLoops[] = {
    {"restart", LoopType::Restart, 3, {5, 0, 5, 0, 5, 10}, 10},
    {"yoyo", LoopType::Yoyo, 3, {5, 10, 5, 0, 5, 10}, 10},
    {"yoyo even", LoopType::Yoyo, 2, {5, 10, 5, 0, 0, 0}, 0},
    {"incremental", LoopType::Incremental, 3, {5, 10, 15, 20, 25, 30}, 30},
};

TEST_F(TweenTest, LoopTypes) {
    for (const auto& c : kLoops) {
        SCOPED_TRACE(c.name);
        float x = 0;
        int steps = 0, completes = 0;
        auto h = Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { ++completes; });
        for (float expected : c.at) {
            Run(0.5);
            // Entries from the completing step onward are not compared, which lets the two-loop
            // case share the six-entry array. The final value is checked after the loop instead.
            if (h.IsActive()) {
                EXPECT_NEAR(x, expected, 1e-4f);
            }
        }
        EXPECT_EQ(x, c.final);
        // The last loop counts as a step too, in addition to firing the completion callback.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, OvershootCarriesAcrossSeveralLoopsInOneFrame) {
    float x = 0;
    int steps = 0;
    Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .OnStepComplete([&] { ++steps; });
    // One frame covers two whole loops of 0.1 s and leaves 0.05 s, half of the third loop.
    // Dropping the remainder would leave the value at 0.
    world.Tick(0.25);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, YoyoMirrorsTheEaseOnTheWayBack) {
    float x = 0;
    Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Run(1.25);  // a quarter into the way back: the value of the forward pass at 0.75
    // Easing the way back afresh would give 1 - 0.25^2 = 0.9375 instead of 0.5625.
    EXPECT_NEAR(x, 0.75f * 0.75f, 1e-4f);
}

TEST_F(TweenTest, SceneObjectShortcuts) {
    auto* parent = SceneObject::Create("parent");
    parent->SetPosition({100, 0});
    auto* o = SceneObject::Create("o", parent);
    // Move targets a world position. The parent sits at x 100, so world 110 is local 10, and
    // halfway reads 105 in world and 5 in local space.
    Tween::Move(o, {110, 10, 0}, 1).SetEase(Ease::Linear);
    auto* l = SceneObject::Create("l", parent);
    // Two tweens run on one object at once, so each may write only its own axis; otherwise one
    // would undo the other.
    Tween::LocalMoveX(l, 4, 1).SetEase(Ease::Linear);
    Tween::LocalMoveY(l, -4, 1).SetEase(Ease::Linear);
    auto* s = SceneObject::Create("s");
    // A single number scales all three axes, which is why z is checked halfway and the whole
    // vector at the end.
    Tween::Scale(s, 3, 1).SetEase(Ease::Linear);
    auto* w = SceneObject::Create("w");
    Tween::MoveY(w, 8, 1).SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(o->position().x, 105, 1e-3f);
    EXPECT_NEAR(o->localPosition().x, 5, 1e-3f);
    EXPECT_NEAR(l->localPosition().x, 2, 1e-4f);
    EXPECT_NEAR(l->localPosition().y, -2, 1e-4f);
    EXPECT_NEAR(s->localScale().z, 2, 1e-4f);
    EXPECT_NEAR(w->position().y, 4, 1e-4f);
    Run(0.5);
    EXPECT_NEAR(o->position().x, 110, 1e-3f);
    EXPECT_NEAR(o->position().y, 10, 1e-3f);
    EXPECT_EQ(s->localScale(), (Vec3{3, 3, 3}));
}

struct RotateCase {
    const char* name;
    float from, to;
    RotateMode mode;
    float half;  // rotation halfway
};

// Fast takes the shorter arc: 350 to 10 is +20 degrees and passes 360, and 10 to 350 is -20 and
// passes 0. FastBeyond360 uses the plain difference, so 350 to 10 turns by -340 and is at 180
// halfway.
const RotateCase kRotations[] = {
    {"fast wraps the short way", 350, 10, RotateMode::Fast, 360},
    {"fast going down", 10, 350, RotateMode::Fast, 0},
    {"beyond 360 spins", 0, 720, RotateMode::FastBeyond360, 360},
    {"beyond 360 long way", 350, 10, RotateMode::FastBeyond360, 180},
};

TEST_F(TweenTest, RotateModes) {
    for (const auto& c : kRotations) {
        SCOPED_TRACE(c.name);
        auto* o = SceneObject::Create("r");
        o->SetRotation(c.from);
        Tween::RotateZ(o, c.to, 1, c.mode).SetEase(Ease::Linear);
        Run(0.5);
        EXPECT_NEAR(o->rotation(), c.half, 1e-3f);
        Run(0.5);
        // The rotation ends on the requested number itself, so the first case finishes at 10 and
        // not at 370.
        EXPECT_EQ(o->rotation(), c.to);
    }
}

TEST_F(TweenTest, FromJumpsAtOnceAndPlaysBackToTheCurrentValue) {
    auto* o = SceneObject::Create("popup");
    o->SetLocalScale({1, 1, 1});
    // From swaps the direction: the object takes 0.85 immediately and the tween leads back to the
    // scale of 1 it had before.
    Tween::Scale(o, 0.85f, 1).SetEase(Ease::Linear).SetDelay(0.5f).From();
    EXPECT_EQ(o->localScale(), (Vec3{0.85f, 0.85f, 0.85f}));  // before any frame, during the delay
    Run(0.4);
    EXPECT_EQ(o->localScale().x, 0.85f);
    // One second in total is 0.5 s past the delay, so the scale is midway between 0.85 and 1.
    Run(0.6);
    EXPECT_NEAR(o->localScale().x, 0.925f, 1e-4f);
    Run(0.5);
    EXPECT_EQ(o->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, ValueTweenAndDelayedCall) {
    std::vector<float> seen;
    Tween::Value(2, 4, 1, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    int calls = 0;
    Tween::DelayedCall(0.25f, [&] { ++calls; });
    world.Tick(0.2);
    EXPECT_EQ(calls, 0);
    world.Tick(0.1);
    EXPECT_EQ(calls, 1);
    Run(1);
    EXPECT_EQ(calls, 1);
    ASSERT_GE(seen.size(), 3u);
    // The first value seen comes from the first 0.2 s tick, 2 + 0.2 * 2, so the callback was not
    // run with the start value beforehand.
    EXPECT_NEAR(seen[0], 2.4f, 1e-4f);
    EXPECT_EQ(seen.back(), 4);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = 0, real = 0;
    int scaledCalls = 0, realCalls = 0;
    Tween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1).SetEase(Ease::Linear);
    Tween::To<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tween::DelayedCall(0.5f, [&] { ++scaledCalls; });
    Tween::DelayedCall(0.5f, [&] { ++realCalls; }, true);
    world.Tick(0.25);
    tweens.SetTimeScale(0);  // the game pauses
    // The real-time pair keeps advancing to 0.75 s and its call fires, while the scaled pair stays
    // frozen at 0.25 s.
    Run(0.5);
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_NEAR(real, 0.75f, 1e-4f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);
    tweens.SetTimeScale(1);
    // Scaled time resumes from 0.25 s and reaches 0.55 s, which passes the 0.5 s mark of the
    // waiting call.
    Run(0.3);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_NEAR(scaled, 0.55f, 1e-4f);
}

// A tween made in OnUpdate moves in the same frame's tween pass.
class Spawner : public Behaviour {
public:
    // Not owned. The tween's lambdas copy this pointer, so the target must stay alive while the
    // tween is ticked.
    float* value = nullptr;
    bool armed = false;
    void OnUpdate() override {
        if (!armed) return;
        // Cleared first so that one arming makes one tween; left set, every frame would start
        // another.
        armed = false;
        Tween::To<float>([v = value] { return *v; }, [v = value](float n) { *v = n; }, 1.0f, 1).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, TweenMadeDuringAFrameTakesThatFramesDelta) {
    float x = 0;
    auto* o = SceneObject::Create("spawner");
    auto* s = o->AddComponent<Spawner>();
    s->value = &x;
    world.Tick(0.1);
    s->armed = true;
    world.Tick(0.25);
    // The value is 0.25 only if the tween pass runs after OnUpdate within the same tick. A tween
    // that waited for the next frame would leave 0.
    EXPECT_NEAR(x, 0.25f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
