// Routines and delayed calls: waits, nesting, and what stops them.
#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/engine/support/CaseName.h"

using engine::Routine;
using engine::SceneObject;
using test::Journal;
using test::Probe;

namespace {

struct RoutineFixture : ::testing::Test {
    Journal j;  // outlives the world, whose teardown still calls hooks
    engine::World world;
    // Members are initialised in the order they are declared: Create takes no world argument, so
    // `world` has to exist by now, and the journal before it.
    Probe* owner = SceneObject::Create("owner")->AddComponent<Probe>(&j, "owner");

    // Frame number on which `line` was first journaled, ticking up to `frames` frames of `dt`.
    int FrameOf(const std::string& line, int frames, double dt = test::kStep) {
        // Counts its own ticks from 1, whatever the engine's frame number is. The whole journal is
        // searched after each tick, so a line that was there before the call gives 1. A line that
        // never comes gives -1.
        for (int f = 1; f <= frames; ++f) {
            world.Tick(dt);
            for (auto& l : j)
                if (l == line) return f;
        }
        return -1;
    }
};

// The wait and the line are taken by value because parameters are copied or moved into the
// coroutine's frame; a reference to the caller's temporary would dangle after the first
// suspension. The journal is a plain pointer and must outlive the routine.
Routine WaitThenLog(Journal* j, engine::WaitAwaiter wait, std::string line) {
    co_await std::move(wait);
    j->push_back(line);
}

struct WaitCase {
    const char* name;
    // A factory and not a finished wait: the table is built before any fixture exists, while the
    // wait is made inside the test, when there is a world.
    std::function<engine::WaitAwaiter()> wait;
    double dt;
    int frame;  // frame on which the routine goes on
};
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

// RoutineFixture derives from plain Test, so the parameter support has to be mixed in beside it.
class Waits : public RoutineFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    // The routine reaches its wait here, before any tick, so the first tick already counts towards
    // it.
    owner->StartRoutine(WaitThenLog(&j, c.wait(), "done"));
    EXPECT_EQ(FrameOf("done", 20, c.dt), c.frame) << c.name;
}

// At 1/60 s a frame, 0.1 s takes six frames. With a step of 0.01, one tick is not enough for a
// fixed step but two are. With ticks of 1.0 s, the capped time stands at 1/3 s after frame 1 and
// 2/3 s after frame 2, so 0.5 s is passed on frame 2; real time has passed it on frame 1.
INSTANTIATE_TEST_SUITE_P(
    Core, Waits,
    ::testing::Values(
        WaitCase{"Seconds", [] { return engine::Seconds(0.1); }, 1.0 / 60, 6},
        WaitCase{"NextFrame", [] { return engine::NextFrame(); }, 1.0 / 60, 1},
        WaitCase{"EndOfFrame", [] { return engine::EndOfFrame(); }, 1.0 / 60, 1},
        WaitCase{"FixedStep", [] { return engine::FixedStep(); }, 0.01, 2},
        // A one-second hitch: frame time is capped at 1/3 s, real time is not.
        WaitCase{"Seconds after a hitch", [] { return engine::Seconds(0.5); }, 1.0, 2},
        WaitCase{"RealSeconds after a hitch", [] { return engine::RealSeconds(0.5); }, 1.0, 1}),
    test_support::CaseName());

TEST_F(RoutineFixture, UntilResumesOnTheFrameThePredicateHolds) {
    // The third OnUpdate makes this 3, and the predicate must see it in the same tick. If routines
    // were polled before OnUpdate, the answer would be 4.
    int frame = 0;
    owner->onUpdate = [&](Probe&) { ++frame; };
    owner->StartRoutine(WaitThenLog(&j, engine::Until([&] { return frame >= 3; }), "done"));
    EXPECT_EQ(FrameOf("done", 10), 3);  // routines run after OnUpdate in the same frame
}

TEST_F(RoutineFixture, RoutineRunsToItsFirstWaitAtOnce) {
    // The journal comes in as a parameter, which the coroutine frame keeps. A capture would stay
    // in the lambda object and be lost with it.
    auto r = [](Journal* j) -> Routine {
        j->push_back("first");
        co_await engine::NextFrame();
        j->push_back("second");
    };
    auto h = owner->StartRoutine(r(&j));
    // No tick has run yet, so StartRoutine itself must have run the routine up to its wait.
    EXPECT_EQ(test::Only(j, "first"), Journal{"first"});
    EXPECT_TRUE(owner->IsRoutineRunning(h));
    world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "second"), Journal{"second"});
    EXPECT_FALSE(owner->IsRoutineRunning(h));
}

TEST_F(RoutineFixture, NestedRoutineResumesItsCallerInTheFrameItEnds) {
    auto child = [](Journal* j) -> Routine {
        co_await engine::Seconds(0.05);
        j->push_back("child done @" + std::to_string(engine::time::Frame()));
    };
    // `child` is a capture and so lives in the lambda object, not in the coroutine frame. It is
    // read again after the first wait, so `parent` must stay alive for as long as the routine
    // runs; here it does, to the end of the test.
    auto parent = [child](Journal* j) -> Routine {
        co_await child(j);
        j->push_back("parent on @" + std::to_string(engine::time::Frame()));
        co_await child(j);  // a second nested wait works the same
        j->push_back("parent end @" + std::to_string(engine::time::Frame()));
    };
    auto h = owner->StartRoutine(parent(&j));
    // 0.05 s is three frames of 1/60. The first child ends on frame 3, the parent goes on in that
    // frame and starts the second child at once, which ends on frame 6. A frame lost in a handover
    // would push these numbers up.
    for (int i = 0; i < 10; ++i) world.Tick(test::kStep);
    // The outer parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(test::Only(j, "child"), (Journal{"child done @3", "child done @6"}));
    EXPECT_EQ(test::Only(j, "parent"), (Journal{"parent on @3", "parent end @6"}));
    EXPECT_FALSE(owner->IsRoutineRunning(h));
}

TEST_F(RoutineFixture, NestedRoutineThatNeverWaitsGoesStraightOn) {
    auto child = [](Journal* j) -> Routine {
        j->push_back("child");
        // Without a co_return or co_await the lambda would not be a coroutine at all, and would
        // run off its end without returning a Routine.
        co_return;
    };
    auto parent = [child](Journal* j) -> Routine {
        co_await child(j);
        j->push_back("parent");
        co_await engine::NextFrame();
    };
    owner->StartRoutine(parent(&j));
    // Checked before any tick: a child that ends without waiting must not cost its caller a frame.
    EXPECT_EQ(test::Only(j, "child"), Journal{"child"});
    EXPECT_EQ(test::Only(j, "parent"), Journal{"parent"});
}

// What happens to a running routine (and its nested one) when its owner changes.
struct StopCase {
    const char* name;
    std::function<void(Probe*)> act;
    // Whether the nested loop goes on ticking after `act`, and whether the outer routine's handle
    // still reads as running.
    bool keepsRunning;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class RoutineStops : public RoutineFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, OwnerStateDecides) {
    const StopCase& c = GetParam();
    auto tick = [](Journal* j) -> Routine {
        for (;;) {
            co_await engine::NextFrame();
            j->push_back("tick");
        }
    };
    // The handle belongs to this outer routine while the lines come from the nested one, so the
    // test sees whether both stop together.
    auto outer = [tick](Journal* j) -> Routine { co_await tick(j); };
    auto h = owner->StartRoutine(outer(&j));
    // Brings the nested routine past its first wait, so that `act` hits one that is suspended in
    // the middle of its loop.
    world.Tick(test::kStep);
    // A destroyed owner is freed at the end of a tick, so the raw pointer may not be used after
    // the ticks below. The handle reads as absent instead.
    engine::Ref<Probe> alive(owner);
    c.act(owner);
    // Drops the line from the tick before `act`; two ticks then give exactly two lines or none.
    j.clear();
    world.Tick(test::kStep);
    world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "tick").size(), c.keepsRunning ? 2u : 0u) << c.name;
    // The left side guards the call: with the owner gone, IsRoutineRunning is not reached and the
    // result is false.
    EXPECT_EQ(alive && alive->IsRoutineRunning(h), c.keepsRunning) << c.name;
}

// Disabling the component leaves its routines running, while an inactive object ends them, whether
// it was switched off itself or through its parent.
INSTANTIATE_TEST_SUITE_P(
    Core, RoutineStops,
    ::testing::Values(StopCase{"nothing", [](Probe*) {}, true},
                      StopCase{"component disabled", [](Probe* p) { p->SetEnabled(false); }, true},
                      StopCase{"object deactivated", [](Probe* p) { p->sceneObject()->SetActive(false); }, false},
                      StopCase{"parent deactivated",
                               [](Probe* p) {
                                   // The parent is still active when the owner joins it, so what
                                   // stops the routine is the later SetActive on the parent, not
                                   // the move.
                                   auto* parent = SceneObject::Create("parent");
                                   p->sceneObject()->SetParent(parent);
                                   parent->SetActive(false);
                               },
                               false},
                      StopCase{"object destroyed", [](Probe* p) { SceneObject::Destroy(p->sceneObject()); }, false},
                      StopCase{"all stopped", [](Probe* p) { p->StopAllRoutines(); }, false}),
    test_support::CaseName());

TEST_F(RoutineFixture, StopRoutineStopsOnlyThatOne) {
    auto loop = [](Journal* j, std::string line) -> Routine {
        for (;;) {
            co_await engine::NextFrame();
            j->push_back(line);
        }
    };
    auto a = owner->StartRoutine(loop(&j, "a"));
    auto b = owner->StartRoutine(loop(&j, "b"));
    // Stopped before the first tick, while both loops sit in their first wait, so "a" must never
    // be written.
    owner->StopRoutine(a);
    world.Tick(test::kStep);
    // Lines from the probe's hooks begin with "owner:", so these short prefixes match the
    // routines' lines alone.
    EXPECT_EQ(test::Only(j, "a"), Journal{});
    EXPECT_EQ(test::Only(j, "b"), Journal{"b"});
    EXPECT_TRUE(owner->IsRoutineRunning(b));
    EXPECT_EQ(owner->RunningRoutineCount(), 1u);
}

TEST_F(RoutineFixture, InactiveOwnerCannotStartARoutine) {
    engine::log::ScopedCapture capture;
    owner->sceneObject()->SetActive(false);
    auto h = owner->StartRoutine(WaitThenLog(&j, engine::NextFrame(), "done"));
    // The refusal shows as an empty handle. The tick that follows proves the routine was dropped
    // and not put off.
    EXPECT_FALSE(h);
    world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "done"), Journal{});
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(RoutineFixture, ExceptionInARoutineIsLoggedAndEndsIt) {
    engine::log::ScopedCapture capture;
    auto r = []() -> Routine {
        // Waiting first makes the throw happen inside Tick and not inside StartRoutine. An
        // exception that got out of Tick would fail the test.
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    };
    auto h = owner->StartRoutine(r());
    world.Tick(test::kStep);
    EXPECT_FALSE(owner->IsRoutineRunning(h));
    EXPECT_TRUE(capture.Contains("boom"));
}

// ---- delayed calls ---------------------------------------------------------------------------------

TEST_F(RoutineFixture, DelayedCallKeepsRunningWhileInactive) {
    // The call is due after six frames of 1/60 s. Unlike a routine, it is not lost when the object
    // goes inactive.
    owner->Invoke("OnWin", 0.1f, [&] { j.push_back("win"); });
    owner->sceneObject()->SetActive(false);
    EXPECT_TRUE(owner->IsInvoking("OnWin"));
    EXPECT_EQ(FrameOf("win", 10), 6);
    EXPECT_FALSE(owner->IsInvoking("OnWin"));
}

TEST_F(RoutineFixture, CancelByNameLeavesOtherNames) {
    // Two calls share one name, and cancelling has to drop both. Each would be due well within the
    // ten ticks below (about 0.167 s), so an empty journal means cancelled and not merely late.
    owner->Invoke("a", 0.05f, [&] { j.push_back("a"); });
    owner->Invoke("a", 0.07f, [&] { j.push_back("a"); });
    owner->Invoke("b", 0.05f, [&] { j.push_back("b"); });
    owner->CancelInvoke("a");
    EXPECT_FALSE(owner->IsInvoking("a"));
    EXPECT_TRUE(owner->IsInvoking("b"));
    // Without a name, the question is whether any call at all is pending.
    EXPECT_TRUE(owner->IsInvoking());
    for (int i = 0; i < 10; ++i) world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "a"), Journal{});
    EXPECT_EQ(test::Only(j, "b"), Journal{"b"});
    EXPECT_FALSE(owner->IsInvoking());
}

TEST_F(RoutineFixture, DelayedCallsAreDroppedWhenTheOwnerIsDestroyed) {
    // Due on the third frame. The owner is destroyed and one tick passes, then ten more run past
    // the due time with the new probe in place.
    owner->Invoke("later", 0.05f, [&] { j.push_back("later"); });
    SceneObject::Destroy(owner->sceneObject());
    world.Tick(test::kStep);
    // The next behaviour may reuse the slot and the address; the old call must not follow it.
    auto* next = SceneObject::Create("next")->AddComponent<Probe>(&j, "next");
    EXPECT_FALSE(next->IsInvoking("later"));
    for (int i = 0; i < 10; ++i) world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "later"), Journal{});
}

TEST_F(RoutineFixture, NamedMethodsAndRepeatingCalls) {
    engine::log::ScopedCapture capture;
    owner->DefineInvokable("OnWin", [&] { j.push_back("OnWin"); });
    // With no function given, the name is looked up among those set by DefineInvokable. An unknown
    // name is logged at the call itself, before any tick.
    owner->Invoke("OnWin", 0);
    owner->Invoke("Missing", 0);
    EXPECT_TRUE(capture.Contains("Missing"));
    // First after 0.05 s, on frame 3, then every 0.1 s, which is six frames: 9 and 15. The next
    // would be frame 21, beyond the 16 ticks run here.
    owner->InvokeRepeating("tick", 0.05f, 0.1f, [&] { j.push_back("tick @" + std::to_string(engine::time::Frame())); });
    for (int i = 0; i < 16; ++i) world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "OnWin"), Journal{"OnWin"});
    EXPECT_EQ(test::Only(j, "tick"), (Journal{"tick @3", "tick @9", "tick @15"}));
    owner->CancelInvoke("tick");
    EXPECT_FALSE(owner->IsInvoking("tick"));
}

TEST_F(RoutineFixture, CallbackMayScheduleAndCancelCalls) {
    // The callback changes the set of pending calls while the world is working through it. "third"
    // is due in the same tick and comes after "first", so the cancel must count even for a call
    // that is already due.
    owner->Invoke("first", 0, [&] {
        j.push_back("first");
        owner->Invoke("second", 0, [&] { j.push_back("second"); });
        owner->CancelInvoke("third");
    });
    owner->Invoke("third", 0, [&] { j.push_back("third"); });
    world.Tick(test::kStep);
    // The second tick gives "second" time to run whether or not a call made from a callback runs
    // in the same frame.
    world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "first"), Journal{"first"});
    EXPECT_EQ(test::Only(j, "second"), Journal{"second"});
    EXPECT_EQ(test::Only(j, "third"), Journal{});
}

}  // namespace
