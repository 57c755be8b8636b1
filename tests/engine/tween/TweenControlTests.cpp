// Callbacks, control, recycling, safe mode and re-entrancy.
#include "TweenFixture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine::testing {
namespace {

// Builds a linear tween that logs its callbacks as "name:event". Both log and x are held by
// address and must outlive the tween, since OnKill can still write to the log at the very end.
TweenHandle Logged(std::vector<std::string>& log, const std::string& name, float* x, float end, float duration) {
    return Tween::To<float>([x] { return *x; }, [x](float v) { *x = v; }, end, duration)
        .SetEase(Ease::Linear)
        .OnStart([&log, name] { log.push_back(name + ":start"); })
        .OnUpdate([&log, name] { log.push_back(name + ":update"); })
        .OnStepComplete([&log, name] { log.push_back(name + ":step"); })
        .OnComplete([&log, name] { log.push_back(name + ":complete"); })
        .OnKill([&log, name] { log.push_back(name + ":kill"); });
}

using Log = std::vector<std::string>;

TEST_F(TweenTest, CallbackOrderOverTwoLoops) {
    float x = 0;
    Logged(events, "a", &x, 1, 0.5f).SetLoops(2);
    Run(1.2, 0.3);
    // The two loop ends report differently. Crossing into the second loop logs the step before
    // that tick's update, while the final tick logs its update first, then step, complete and
    // kill.
    EXPECT_EQ(events, (Log{"a:start", "a:update", "a:step", "a:update", "a:update", "a:update", "a:step", "a:complete",
                           "a:kill"}));
}

// One way to stop a tween, with the value and the callbacks it should leave behind.
struct StopCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Those
    // that go through the manager ignore the handle.
    void (*stop)(TweenHandle&);
    float value;  // of a linear 0 -> 1 tween of 1 s stopped at 0.5 s
    Log tail;     // callbacks the stop fires
};

// A plain kill freezes the value at 0.5 and fires only the kill callback. The completing forms
// first move to the end value, so they also report update, step and complete.
const StopCase kStops[] = {
    {"kill", [](TweenHandle& h) { h.Kill(); }, 0.5f, {"a:kill"}},
    {"kill completing", [](TweenHandle& h) { h.Kill(true); }, 1.0f, {"a:update", "a:step", "a:complete", "a:kill"}},
    {"complete", [](TweenHandle& h) { h.Complete(); }, 1.0f, {"a:update", "a:step", "a:complete", "a:kill"}},
    {"kill all", [](TweenHandle&) { TweenManager::Get().KillAll(); }, 0.5f, {"a:kill"}},
    {"kill all completing", [](TweenHandle&) { TweenManager::Get().KillAll(true); }, 1.0f,
     {"a:update", "a:step", "a:complete", "a:kill"}},
    {"kill by id", [](TweenHandle&) { TweenManager::Get().Kill("mover"); }, 0.5f, {"a:kill"}},
    {"kill by int id", [](TweenHandle&) { TweenManager::Get().Kill(7); }, 0.5f, {"a:kill"}},
};

TEST_F(TweenTest, StoppingATween) {
    for (const auto& c : kStops) {
        SCOPED_TRACE(c.name);
        float x = 0;
        events.clear();
        // The text id and the number id are held side by side. The second SetId must not replace
        // the first, as the table kills the same tween by either one.
        auto h = Logged(events, "a", &x, 1, 1).SetId("mover").SetId(7);
        Run(0.5);
        // Removes the start and the updates so far, leaving only what the stop itself fires.
        events.clear();
        c.stop(h);
        EXPECT_FALSE(h.IsActive());
        EXPECT_NEAR(x, c.value, 1e-5f);
        EXPECT_EQ(events, c.tail);
        // One more second would carry a tween that was still alive to its end, so neither the
        // value nor the log may change here.
        Run(1);
        EXPECT_NEAR(x, c.value, 1e-5f);
        EXPECT_EQ(events, c.tail);
    }
}

TEST_F(TweenTest, KillByIdOnlyReachesMatchingTweens) {
    int done = 0;
    Tween::DelayedCall(1, [&] { ++done; }).SetId("a");
    Tween::DelayedCall(1, [&] { ++done; }).SetId("b");
    Tween::DelayedCall(1, [&] { ++done; }).SetId(1);
    Tween::DelayedCall(1, [&] { ++done; });
    // Kill returns how many tweens it stopped. Two of the four go here, and the one with id "b"
    // and the one without an id still fire, which gives 2.
    EXPECT_EQ(tweens.Kill("a"), 1);
    EXPECT_EQ(tweens.Kill(1), 1);
    EXPECT_EQ(tweens.Kill("zzz"), 0);
    Run(1.1);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, CompleteEndsAnEndlessLoopAtTheEndOfTheCurrentLoop) {
    float x = 0;
    // Incremental adds the distance on each loop: the first goes from 0 to 4, the second from 4 to
    // 8. Complete is called halfway through the second, so it ends at 8, although the loop count
    // is endless.
    auto h = Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 4.0f, 1).SetLoops(-1, LoopType::Incremental);
    Run(1.5);
    h.Complete();
    EXPECT_EQ(x, 8.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, PauseAndPlay) {
    float a = 0, b = 0;
    auto ha = Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1).SetEase(Ease::Linear);
    Tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1).SetEase(Ease::Linear);
    world.Tick(0.2);
    ha.Pause();
    EXPECT_FALSE(ha.IsPlaying());
    EXPECT_EQ(tweens.PlayingCount(), 1);
    world.Tick(0.2);
    // Paused time is not made up later: a stays at 0.2 while b goes on to 0.4.
    EXPECT_NEAR(a, 0.2f, 1e-5f);
    EXPECT_NEAR(b, 0.4f, 1e-5f);
    // The result counts only tweens whose state changed, so a is left out here. PlayAll below
    // wakes both and returns 2.
    EXPECT_EQ(tweens.PauseAll(), 1);  // a is paused already
    world.Tick(0.2);
    EXPECT_NEAR(b, 0.4f, 1e-5f);
    EXPECT_EQ(tweens.PlayAll(), 2);
    EXPECT_EQ(tweens.PlayingCount(), 2);
    world.Tick(0.2);
    EXPECT_NEAR(a, 0.4f, 1e-5f);
    EXPECT_NEAR(b, 0.6f, 1e-5f);
}

TEST_F(TweenTest, RestartAndAutoKillOff) {
    float x = 0;
    int completes = 0;
    auto h = Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1)
                 .SetEase(Ease::Linear)
                 .SetDelay(0.5f)
                 .SetAutoKill(false)
                 .OnComplete([&] { ++completes; });
    // The delay and the duration take 1.5 s, so the tween has completed. With auto kill off it
    // stays active and can be restarted.
    Run(2);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_EQ(x, 1);
    h.Restart();
    EXPECT_EQ(x, 0);  // start value at once
    EXPECT_TRUE(h.IsPlaying());
    Run(0.7);  // the delay again
    // The restart waits out the 0.5 s delay again, so 0.7 s gives only 0.2 of movement.
    EXPECT_NEAR(x, 0.2f, 1e-5f);
    Run(1);
    EXPECT_EQ(completes, 2);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, StaleHandleAfterRecyclingDoesNothing) {
    int oldCalls = 0;
    auto stale = Tween::DelayedCall(0.1f, [&] { ++oldCalls; });
    // Passes the 0.1 s delay, so the call fires, the tween dies and its slot becomes free for the
    // next one.
    world.Tick(0.2);
    ASSERT_EQ(oldCalls, 1);
    ASSERT_FALSE(stale.IsActive());

    float x = 0;
    int completes = 0;
    auto fresh = Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++completes; });  // takes the recycled slot
    // None of these may reach the tween that now lives in the slot. The handle has to tell that
    // its own tween is gone, not just that the slot is in use.
    stale.Kill();
    stale.Pause();
    stale.Complete();
    stale.Restart();
    // Setters still return a usable handle, so a chain on a stale one runs through without effect.
    stale.SetDelay(5).SetLoops(3).SetEase(Ease::InBack).OnComplete([&] { ++oldCalls; }).SetId("x");
    EXPECT_FALSE(stale.IsActive());
    EXPECT_FALSE(stale.IsPlaying());
    EXPECT_EQ(stale.Elapsed(), 0);
    // The id from the chain above did not land on the new tween.
    EXPECT_EQ(tweens.Kill("x"), 0);
    EXPECT_TRUE(fresh.IsPlaying());
    Run(0.5);
    // Had the stale SetDelay(5) taken hold, x would still be 0 here.
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    Run(0.5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(oldCalls, 1);
    // A default-made handle refers to no tween and behaves like a stale one.
    EXPECT_FALSE(TweenHandle().IsActive());
}

TEST(TweenWorldTest, HandlesFromAnEarlierWorldAreStale) {
    // Declared outside the block so that it outlives the first world and its manager.
    TweenHandle old;
    {
        World first;
        old = Tween::DelayedCall(1, [] {});
        EXPECT_TRUE(old.IsActive());
    }  // the manager goes with its world, without callbacks
    World second;
    int calls = 0;
    auto h = Tween::DelayedCall(0.5f, [&] { ++calls; });
    // The second world has a tween of its own by now. A handle from the first must not stop it,
    // even if both would name the same slot.
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    // Three ticks reach 0.6 s, past the 0.5 s delay.
    for (int i = 0; i < 3; ++i) second.Tick(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsActive());
}

// When the target goes away, neither OnComplete nor OnKill runs. This differs from Kill, which
// does fire OnKill.
TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    struct Case {
        const char* name;
        bool destroyInOwnCallback;
    };
    for (Case c : {Case{"between frames", false}, Case{"from its own update", true}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto* o = SceneObject::Create("tool");
        auto h = Tween::Move(o, {5, 5}, 1).OnComplete([&] { events.push_back("complete"); });
        // The object pointer is copied, while c and events are held by reference. Both outlive the
        // tween, which is gone before the round ends.
        h.OnKill([&] { events.push_back("kill"); }).OnUpdate([&, o] {
            events.push_back("update");
            if (c.destroyInOwnCallback) SceneObject::Destroy(o);
        });
        world.Tick(0.1);
        if (!c.destroyInOwnCallback) SceneObject::Destroy(o);
        world.Tick(0.1);  // the object is freed at the end of this frame
        Run(2);
        EXPECT_FALSE(h.IsActive());
        // The single update comes from the first tick. In both cases the second tick must not
        // touch the dying object.
        EXPECT_EQ(events, (Log{"update"}));
        EXPECT_EQ(tweens.ActiveTweenCount(), 0);
    }
}

TEST_F(TweenTest, GenericTweenWithATargetComponent) {
    struct Faded : Behaviour {
        float alpha = 1;
    };
    auto* o = SceneObject::Create("sprite");
    auto* f = o->AddComponent<Faded>();
    // The first argument ties the tween to the component. That makes it findable through
    // IsTweening and Kill, and ends it when the component is destroyed.
    auto fade = Tween::To<float>(f, [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 0.0f, 1);
    EXPECT_TRUE(tweens.IsTweening(f));
    Run(0.5);
    EXPECT_GT(f->alpha, 0);
    EXPECT_LT(f->alpha, 1);
    EXPECT_EQ(tweens.Kill(f), 1);
    EXPECT_FALSE(fade.IsActive());
    auto again = Tween::To<float>(f, [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 0.0f, 1);
    // Only the component is destroyed, not the object it sits on, and that is enough to end the
    // tween.
    SceneObject::Destroy(f);
    Run(0.5);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    float a = 0, b = 0, c = 0;
    // Declared ahead of the tweens because the callback holds them by reference and uses them once
    // the tick runs.
    TweenHandle ha, hb, hc, chained;
    int aUpdates = 0;
    ha = Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1).OnUpdate([&] {
        ++aUpdates;
        hb.Kill();         // later in this pass: must not move any more
        // The lines after this still use the callback's captures, so killing a tween must not
        // destroy its callback while that is running.
        ha.Kill();         // itself, mid-update
        chained = Tween::DelayedCall(0.1f, [&] { events.push_back("chained"); });
        for (int i = 0; i < 200; ++i) Tween::DelayedCall(5, [] {});  // grows the active list mid-pass
    });
    hb = Tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1);
    hc = Tween::To<float>([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1);
    world.Tick(0.1);
    EXPECT_EQ(aUpdates, 1);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(hb.IsActive());
    // Tweens update in the order they were made, so hb was killed before its first move. The one
    // after it, hc, still moves in the same pass.
    EXPECT_EQ(b, 0);
    EXPECT_GT(c, 0);
    EXPECT_TRUE(chained.IsActive());
    EXPECT_EQ(chained.Elapsed(), 0);  // made inside the pass: moves from the next one
    world.Tick(0.1);
    EXPECT_EQ(events, (Log{"chained"}));
}

TEST_F(TweenTest, KillAllFromInsideACallback) {
    int kills = 0, laterUpdates = 0;
    for (int i = 0; i < 5; ++i) Tween::DelayedCall(1, [] {}).OnKill([&] { ++kills; });
    // KillAll runs here from inside the manager's own pass and includes the tween whose callback
    // this is. The call made after it is new and must survive.
    auto self = Tween::DelayedCall(0.1f, [&] {
        tweens.KillAll();
        Tween::DelayedCall(0.1f, [&] { events.push_back("after"); });
    });
    self.OnKill([&] { ++kills; });
    Tween::DelayedCall(1, [] {}).OnUpdate([&] { ++laterUpdates; });
    world.Tick(0.2);
    // Five waiting tweens plus the one that called KillAll.
    EXPECT_EQ(kills, 6);
    // This tween comes later in the same pass, so it was dead before its turn.
    EXPECT_EQ(laterUpdates, 0);
    EXPECT_EQ(tweens.ActiveTweenCount(), 1);
    world.Tick(0.2);
    EXPECT_EQ(events, (Log{"after"}));
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

TEST_F(TweenTest, CompleteAndRestartFromTheirOwnCallbacks) {
    float x = 0;
    int completes = 0, restarts = 0;
    auto h = Tween::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1).SetEase(Ease::Linear);
    // Completing also fires an update, as the table of stops shows, so this callback can be
    // entered again from within itself. The completion must still be reported only once.
    h.OnUpdate([&] { h.Complete(); }).OnComplete([&] { ++completes; });
    world.Tick(0.1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());

    float y = 0;
    auto r = Tween::To<float>([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    r.OnComplete([&] {
        // The counter is 0 on the first completion, so the tween restarts. On the second it is 1,
        // the tween dies and the counter ends at 2.
        if (restarts++ == 0) r.Restart();  // replays once instead of dying
    });
    Run(0.5);
    EXPECT_TRUE(r.IsActive());
    // The restart has put the start value back at once, although the completion had just written
    // 1.
    EXPECT_EQ(y, 0);
    Run(0.5);
    EXPECT_EQ(restarts, 2);
    EXPECT_FALSE(r.IsActive());
}

TEST_F(TweenTest, KillAllCompletingKeepsTweensMadeByTheCallbacks) {
    TweenHandle made;
    Tween::DelayedCall(5, [&] { made = Tween::DelayedCall(1, [] {}); });
    // Completing runs the delayed call early, and its callback makes a new tween while KillAll is
    // still working. That one is neither counted nor killed.
    EXPECT_EQ(tweens.KillAll(true), 1);
    EXPECT_TRUE(made.IsActive());
}

TEST_F(TweenTest, CapacityGrowsWithAWarning) {
    log::ScopedCapture capture;
    EXPECT_EQ(tweens.tweenCapacity(), 3000);
    EXPECT_EQ(tweens.sequenceCapacity(), 1000);
    std::vector<SceneObject*> objects;
    // Goes 500 past the starting capacity of 3000, so the pool has to grow while thousands of
    // tweens are active.
    for (int i = 0; i < 3500; ++i) {
        objects.push_back(SceneObject::Create("o"));
        Tween::MoveX(objects.back(), 1, 0.5f);
    }
    EXPECT_TRUE(capture.Contains("growing the pool"));
    EXPECT_GE(tweens.tweenCapacity(), 3500);
    EXPECT_EQ(tweens.ActiveTweenCount(), 3500);
    Run(0.6);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
    // Tweens made before the growth must still reach their targets, so the end position is checked
    // on each object.
    for (auto* o : objects) ASSERT_EQ(o->position().x, 1);
}

}  // namespace
}  // namespace engine::testing
