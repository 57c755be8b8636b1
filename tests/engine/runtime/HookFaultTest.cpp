// An exception from a hook is contained where the hook is called: logged with the object, the
// component and the hook, that behaviour is disabled, and the frame (and the next ones) go on.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "tests/engine/runtime/Probe.h"
#include "tests/engine/support/CaseName.h"

using engine::SceneObject;
using test::Journal;
using test::Probe;

namespace {

// Throws from the one hook it is told to, and counts every hook it receives.
class Thrower : public engine::Behaviour {
public:
    explicit Thrower(std::string hook) : hook_(std::move(hook)) {}
    std::map<std::string, int> calls;

    void OnCreate() override { Hit("OnCreate"); }
    void OnEnable() override { Hit("OnEnable"); }
    void OnDisable() override { Hit("OnDisable"); }
    void OnStart() override { Hit("OnStart"); }
    void OnUpdate() override { Hit("OnUpdate"); }
    void OnLateUpdate() override { Hit("OnLateUpdate"); }
    void OnDestroy() override { Hit("OnDestroy"); }
    void OnAppPause(bool) override { Hit("OnAppPause"); }

private:
    void Hit(const std::string& hook) {
        ++calls[hook];
        if (hook == hook_) throw std::runtime_error("boom in " + hook);
    }
    std::string hook_;
};

struct HookCase {
    const char* name;
    const char* hook;     // the hook that throws
    const char* logged;   // how the log names it
    // What makes the hook run, after two quiet frames.
    std::function<void(engine::World&, SceneObject* thrower)> trigger;
    bool disabledAfter;   // false where the object is gone by then
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class HookFaults : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookFaults, AreLoggedWithTheObjectAndHookAndTheFrameGoesOn) {
    const HookCase& c = GetParam();
    Journal j;  // outlives the world, whose teardown still calls hooks
    engine::log::ScopedCapture capture;
    engine::World world;
    SceneObject::Create("witness")->AddComponent<Probe>(&j, "witness");
    SceneObject* object = SceneObject::Create("thrower");
    engine::Ref<Thrower> thrower(object->AddComponent<Thrower>(c.hook));
    for (int i = 0; i < 2; ++i) world.Tick(test::kStep);
    c.trigger(world, object);
    for (int i = 0; i < 3; ++i) world.Tick(test::kStep);

    EXPECT_TRUE(capture.Contains(std::string(c.logged) + " of "));
    EXPECT_TRUE(capture.Contains("Thrower on \"thrower\" threw: boom in " + std::string(c.hook)));
    EXPECT_EQ(capture.sink().Count("threw:"), 1u) << "a disabled behaviour does not throw again";
    // The witness took part in every frame: five updates and late updates.
    EXPECT_EQ(test::Only(j, "witness:OnUpdate").size(), 5u);
    EXPECT_EQ(test::Only(j, "witness:OnLateUpdate").size(), 5u);
    EXPECT_FALSE(world.inFrame());
    if (c.disabledAfter) {
        ASSERT_TRUE(thrower);
        EXPECT_FALSE(thrower->enabled());
    }
}

void Nothing(engine::World&, SceneObject*) {}

INSTANTIATE_TEST_SUITE_P(
    World, HookFaults,
    ::testing::Values(
        HookCase{"OnCreate", "OnCreate", "OnCreate", Nothing, true},
        HookCase{"OnEnable", "OnEnable", "OnEnable", Nothing, true},
        HookCase{"OnStart", "OnStart", "OnStart", Nothing, true},
        HookCase{"OnUpdate", "OnUpdate", "OnUpdate", Nothing, true},
        HookCase{"OnLateUpdate", "OnLateUpdate", "OnLateUpdate", Nothing, true},
        HookCase{"OnDisable", "OnDisable", "OnDisable", [](engine::World&, SceneObject* o) { o->SetActive(false); },
                 true},
        HookCase{"OnDestroy", "OnDestroy", "OnDestroy",
                 [](engine::World&, SceneObject* o) { SceneObject::Destroy(o); }, false},
        HookCase{"OnAppPause", "OnAppPause", "OnAppPause", [](engine::World& w, SceneObject*) { w.SendAppPause(true); },
                 true},
        HookCase{"DelayedCall", "Invoke", "delayed call \"Later\"",
                 [](engine::World&, SceneObject* o) {
                     auto* t = o->GetComponent<Thrower>();
                     t->Invoke("Later", 0, [] { throw std::runtime_error("boom in Invoke"); });
                 },
                 true}),
    test_support::CaseName{});

// What escapes a frame (a system, not a hook) still ends it: the next frame runs.
TEST(HookFaults, AnExceptionOutOfASystemEndsTheFrame) {
    Journal j;
    engine::World world;
    SceneObject::Create("witness")->AddComponent<Probe>(&j, "witness");
    bool fail = true;
    world.AddSystem(engine::Phase::Animation, "thrower", [&] {
        if (fail) throw std::runtime_error("system fault");
    });
    EXPECT_THROW(world.Tick(test::kStep), std::runtime_error);
    EXPECT_FALSE(world.inFrame());
    fail = false;
    world.Tick(test::kStep);
    EXPECT_EQ(test::Only(j, "witness:OnUpdate").size(), 2u);
}

}  // namespace
