// The order of one frame and the lifecycle hooks around it, as game code relies on them.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/engine/support/CaseName.h"

using engine::Phase;
using engine::SceneObject;
using test::Journal;
using test::Probe;

namespace {

// The parameters are taken by value because a coroutine keeps its own copies across the
// suspension. The journal is only a pointer, so it must outlive the routine.
engine::Routine LogAfter(Journal* j, engine::WaitAwaiter wait, std::string line) {
    co_await std::move(wait);
    j->push_back(line);
}

// A plain component with no hooks, like a body or a collider.
class PlainPart : public engine::Component {};

// Stands in for the collider router: delivers the pointer to one fixed target.
void AddPointerRouter(engine::World& world, Probe* target) {
    // The system keeps a reference to the world and a raw pointer to the target, so the target has
    // to live as long as frames are ticked.
    world.AddSystem(Phase::Pointer, "pointer", [&world, target] {
        engine::Input& in = world.input();
        engine::PointerEvent e{in.pointerScreen(), in.pointerWorld(), {}};
        // A press frame counts as down and not as a drag, even if the pointer is also held. The
        // release is tested on its own, so it does not depend on the branch above.
        if (in.pointerDown()) target->OnPointerDown(e);
        else if (in.pointerHeld()) target->OnPointerDrag(e);
        if (in.pointerUp()) target->OnPointerUp(e);
    });
}

TEST(FrameOrder, OneFrameRunsEveryStepInTheWrittenOrder) {
    Journal j;  // outlives the world, whose teardown still calls hooks
    engine::World world;
    // One marker in each of four phases, so the journal shows where behaviour hooks fall between
    // the systems.
    world.AddSystem(Phase::Input, "input", [&] { j.push_back("input"); });
    world.AddSystem(Phase::FixedStep, "physics", [&] { j.push_back("fixed"); });
    world.AddSystem(Phase::Animation, "tweens", [&] { j.push_back("tweens"); });
    world.AddSystem(Phase::Render, "render", [&] { j.push_back("render"); });

    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* victimObject = SceneObject::Create("victim", parent);
    victimObject->AddComponent<Probe>(&j, "victim");
    auto* p = SceneObject::Create("p")->AddComponent<Probe>(&j, "p");
    AddPointerRouter(world, p);
    p->StartRoutine(LogAfter(&j, engine::NextFrame(), "routine"));
    p->StartRoutine(LogAfter(&j, engine::EndOfFrame(), "endOfFrame"));
    // A delay of 0 still waits for the frame: the call lands after the resumed routine and before
    // the tweens.
    p->Invoke("call", 0, [&] { j.push_back("invoke"); });
    bool checkedPending = false;
    p->onLateUpdate = [&](Probe&) {
        // The victim is gone once the first frame ends, so later frames must not touch its
        // pointer.
        if (checkedPending) return;
        // Taken while the object is still alive, to show that Destroy turns an existing Ref false
        // straight away.
        engine::Ref<SceneObject> ref(victimObject);
        SceneObject::Destroy(victimObject);
        // Until the end of the frame the object stays a child and reports itself destroyed.
        EXPECT_TRUE(victimObject->IsDestroyed());
        EXPECT_EQ(victimObject->parent(), parent);
        EXPECT_EQ(parent->childCount(), 1u);
        EXPECT_FALSE(ref);
        checkedPending = true;
    };
    world.input().InjectPointerDown({10, 10});
    // Throws away the OnCreate and OnEnable entries logged while the scene was built.
    j.clear();

    world.Tick(engine::FrameTime::fixedDeltaTime);  // exactly one fixed step
    // All starts come before the first update. The victim precedes p in each pass, so it still
    // gets its OnLateUpdate before p destroys it. Its OnDisable and OnDestroy follow the
    // end-of-frame routine and come before rendering.
    const Journal expected = {"input",          "fixed",   "p:OnPointerDown", "victim:OnStart", "p:OnStart",
                              "victim:OnUpdate", "p:OnUpdate", "routine",       "invoke",         "tweens",
                              "victim:OnLateUpdate", "p:OnLateUpdate", "endOfFrame", "victim:OnDisable",
                              "victim:OnDestroy", "render"};
    EXPECT_EQ(j, expected);
    EXPECT_EQ(parent->childCount(), 0u);

    // Held and released frames: drag before OnUpdate, then the release.
    j.clear();
    // The press from the first frame is still held, so this move arrives as a drag.
    world.input().InjectPointerMove({20, 10});
    world.Tick(test::kStep);
    world.input().InjectPointerUp({20, 10});
    world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "p:"), (Journal{"p:OnPointerDrag", "p:OnUpdate", "p:OnLateUpdate", "p:OnPointerUp",
                                           "p:OnUpdate", "p:OnLateUpdate"}));
}

// How a behaviour comes to life decides when OnCreate / OnEnable / OnStart run.
struct LifecycleCase {
    const char* name;
    std::function<void(Journal&)> setUp;  // runs outside a frame
    // Expected journals. The first is compared whole, the other two only for the behaviour "b".
    Journal afterSetUp, afterFirstTick, afterSecondTick;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name for the parameter.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, HooksComeInOrder) {
    const LifecycleCase& c = GetParam();
    Journal j;  // outlives the world, whose teardown still calls hooks
    engine::World world;
    // Needs the world to exist already, since SceneObject::Create takes no world and has to find
    // the current one.
    c.setUp(j);
    EXPECT_EQ(j, c.afterSetUp) << c.name;
    j.clear();
    world.Tick(test::kStep);
    // Helper probes named "x" log too, so their entries are filtered out here.
    EXPECT_EQ(test::Only(j, "b:"), c.afterFirstTick) << c.name;
    j.clear();
    world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "b:"), c.afterSecondTick) << c.name;
}

// A frame of a behaviour that has already started; kStarting is its first frame, with OnStart in
// front.
const Journal kRunning = {"b:OnUpdate", "b:OnLateUpdate"};
const Journal kStarting = {"b:OnStart", "b:OnUpdate", "b:OnLateUpdate"};

INSTANTIATE_TEST_SUITE_P(
    Core, Lifecycle,
    ::testing::Values(
        LifecycleCase{"active object",
                      [](Journal& j) { SceneObject::Create("o")->AddComponent<Probe>(&j, "b"); },
                      {"b:OnCreate", "b:OnEnable"}, kStarting, kRunning},
        LifecycleCase{"inactive object, activated later",
                      [](Journal& j) {
                          auto* o = SceneObject::Create("o");
                          // Deactivated before the component is added, so OnCreate is held back
                          // too. The "activate" marker proves that both hooks wait for
                          // SetActive(true).
                          o->SetActive(false);
                          o->AddComponent<Probe>(&j, "b");
                          j.push_back("activate");
                          o->SetActive(true);
                      },
                      {"activate", "b:OnCreate", "b:OnEnable"}, kStarting, kRunning},
        LifecycleCase{"under an inactive parent, never activated",
                      [](Journal& j) {
                          auto* parent = SceneObject::Create("parent");
                          // The child itself is active, but an inactive ancestor is enough to keep
                          // every hook from running.
                          parent->SetActive(false);
                          SceneObject::Create("o", parent)->AddComponent<Probe>(&j, "b");
                      },
                      {}, {}, {}},
        LifecycleCase{"disabled component: created, enabled later",
                      [](Journal& j) {
                          auto* o = SceneObject::Create("o");
                          auto* b = o->AddComponent<Probe>(&j, "b");
                          b->SetEnabled(false);
                          // Removes b's own create, enable and disable entries, leaving just those
                          // of x in the first expectation.
                          j.clear();
                          b->onUpdate = [](Probe&) {};
                          auto* b2 = SceneObject::Create("o2")->AddComponent<Probe>(&j, "x");
                          // Captures b by value because setUp has returned by the time this runs.
                          // Enabling in the middle of the start pass calls OnEnable at once, but
                          // OnStart and the updates wait for the second frame.
                          b2->onStart = [b](Probe&) { b->SetEnabled(true); };  // during OnStart of frame 1
                      },
                      {"x:OnCreate", "x:OnEnable"}, {"b:OnEnable"}, kStarting},
        LifecycleCase{"added during OnUpdate of another behaviour",
                      [](Journal& j) {
                          auto* other = SceneObject::Create("other")->AddComponent<Probe>(&j, "x");
                          // The flag lives inside the lambda, hence mutable, and limits the
                          // creation to one. The new behaviour is created and enabled immediately,
                          // gets no OnLateUpdate in that frame and starts in the next.
                          other->onUpdate = [&j, added = false](Probe&) mutable {
                              if (added) return;
                              added = true;
                              SceneObject::Create("o")->AddComponent<Probe>(&j, "b");
                          };
                      },
                      {"x:OnCreate", "x:OnEnable"}, {"b:OnCreate", "b:OnEnable"}, kStarting}),
    test_support::CaseName());

TEST(FrameOrder, TreeChangesDuringAPassTakeEffectAfterIt) {
    Journal j;  // outlives the world, whose teardown still calls hooks
    engine::World world;
    auto* a = SceneObject::Create("a")->AddComponent<Probe>(&j, "a");
    SceneObject* movedObject = SceneObject::Create("moved");
    movedObject->AddComponent<Probe>(&j, "moved");
    SceneObject* doomed = SceneObject::Create("doomed");
    doomed->AddComponent<Probe>(&j, "doomed");
    // Gets the three OnStart calls out of the way, so the next frame shows only the effects of the
    // changes.
    world.Tick(test::kStep);

    SceneObject* created = nullptr;
    a->onUpdate = [&](Probe&) {
        // The pointer doubles as a once-only flag. A second run would call Destroy on an object
        // that is already gone.
        if (created) return;
        created = SceneObject::Create("created");
        created->AddComponent<Probe>(&j, "created");
        // "a" was created first, so "moved" and "doomed" have not had their update yet when the
        // tree changes.
        movedObject->SetParent(created);  // a behaviour later in the pass changes place in the tree
        SceneObject::Destroy(doomed);
    };
    j.clear();
    world.Tick(test::kStep);
    // The pass visits what existed when it began: the moved one once, the new one not yet, the
    // destroyed one no more.
    EXPECT_EQ(test::Only(j, "moved:"), (Journal{"moved:OnUpdate", "moved:OnLateUpdate"}));
    EXPECT_EQ(test::Only(j, "created:"), (Journal{"created:OnCreate", "created:OnEnable"}));
    EXPECT_EQ(test::Only(j, "doomed:"), (Journal{"doomed:OnDisable", "doomed:OnDestroy"}));
    // The new parent is in place although the running pass kept to its old list.
    EXPECT_EQ(movedObject->parent(), created);

    j.clear();
    world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "created:"), (Journal{"created:OnStart", "created:OnUpdate", "created:OnLateUpdate"}));
    EXPECT_EQ(test::Only(j, "moved:"), (Journal{"moved:OnUpdate", "moved:OnLateUpdate"}));
}

TEST(FrameOrder, DestroyingAChildAndItsParentInOneFrameDestroysEachOnce) {
    Journal j;  // outlives the world, whose teardown still calls hooks
    engine::World world;
    SceneObject* parent = SceneObject::Create("parent");
    parent->AddComponent<Probe>(&j, "parent");
    SceneObject* child = SceneObject::Create("child", parent);
    child->AddComponent<Probe>(&j, "child");
    // Refers to the component, not the object, to show that destroying the owner invalidates it as
    // well.
    engine::Ref<Probe> childProbe(child->GetComponent<Probe>());
    const size_t before = world.objectCount();
    j.clear();
    SceneObject::Destroy(child);
    // The child is now doomed twice, by its own request and through its parent, but its hooks must
    // run once.
    SceneObject::Destroy(parent);
    EXPECT_FALSE(childProbe);
    // The raw child pointer is still usable here because removal waits for the end of the frame.
    EXPECT_EQ(child->GetComponent<Probe>(), nullptr);  // destroy-pending components are skipped
    world.Tick(test::kStep);
    // Neither object lived to its first frame, so there is no OnStart before the teardown hooks.
    EXPECT_EQ(test::Only(j, "child:"), (Journal{"child:OnDisable", "child:OnDestroy"}));
    EXPECT_EQ(test::Only(j, "parent:"), (Journal{"parent:OnDisable", "parent:OnDestroy"}));
    EXPECT_EQ(world.objectCount(), before - 2);
}

TEST(FrameOrder, DestroyedComponentLeavesItsObjectInPlace) {
    Journal j;  // outlives the world, whose teardown still calls hooks
    engine::World world;
    SceneObject* o = SceneObject::Create("o");
    auto* b = o->AddComponent<Probe>(&j, "b");
    auto* plain = o->AddComponent<PlainPart>();
    world.Tick(test::kStep);
    j.clear();
    SceneObject::Destroy(plain);  // a component that is no behaviour goes the same way, without hooks
    SceneObject::Destroy(b);
    world.Tick(test::kStep);
    // Compared unfiltered, so any entry caused by the plain component would fail the test.
    EXPECT_EQ(j, (Journal{"b:OnDisable", "b:OnDestroy"}));
    EXPECT_TRUE(o->components().empty());
    EXPECT_EQ(world.behaviourCount(), 0u);
}

TEST(FrameOrder, DeltaIsCappedAndFixedStepsCatchUp) {
    engine::World world;
    int fixed = 0;
    world.AddSystem(Phase::FixedStep, "physics", [&] { ++fixed; });
    // One long stall of five seconds, far above the cap on a frame's delta.
    world.Tick(5.0);
    EXPECT_FLOAT_EQ(world.time().deltaTime, engine::FrameTime::maximumDeltaTime);
    EXPECT_EQ(fixed, 16);  // floor((1/3) / 0.02)
    // Real time is not capped: it advances by the full 5 seconds while deltaTime stays at the
    // maximum.
    EXPECT_DOUBLE_EQ(world.time().realtimeSinceStartup, 5.0);
}

TEST(FrameOrder, SystemMayRemoveItselfWhileRunning) {
    engine::World world;
    int runs = 0, other = 0;
    // Declared ahead of the call so that the lambda can capture it by reference. It holds the real
    // id by the time the system first runs.
    engine::World::SystemId self = 0;
    self = world.AddSystem(Phase::Animation, "once", [&] {
        ++runs;
        world.RemoveSystem(self);
    });
    world.AddSystem(Phase::Animation, "next", [&] { ++other; });
    world.Tick(test::kStep);
    world.Tick(test::kStep);
    // The removal takes effect from the second tick on, while the run in progress finishes
    // normally.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(other, 2);  // the one after it is not skipped
}

TEST(FrameOrder, ScriptedPressAndReleaseInOneFrameAreSeenOnTwoFrames) {
    Journal j;  // outlives the world, whose teardown still calls hooks
    engine::World world;
    auto* p = SceneObject::Create("p")->AddComponent<Probe>(&j, "p");
    AddPointerRouter(world, p);
    // Both events are queued before any frame runs. Two ticks then deliver one press and one
    // release, with no drag between them.
    world.input().InjectPointerDown({1, 1});
    world.input().InjectPointerUp({1, 1});
    world.Tick(test::kStep);
    world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "p:OnPointer"), (Journal{"p:OnPointerDown", "p:OnPointerUp"}));
}

}  // namespace
