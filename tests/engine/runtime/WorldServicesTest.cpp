// The world's services: one per type, found by type, released after the world's objects (newest
// first), so a later world starts with none and a test can hold two worlds one after the other.
#include <gtest/gtest.h>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/runtime/Probe.h"

using engine::SceneObject;
using test::Journal;

namespace {

struct Counter {
    explicit Counter(Journal* journal, std::string name) : journal(journal), name(std::move(name)) {}
    ~Counter() { journal->push_back(name + ":released"); }
    Journal* journal;
    std::string name;
    int uses = 0;
};
struct Mixer : Counter {
    using Counter::Counter;
};

// Uses a service from its OnDestroy, as a screen that stops its music does.
class UsesCounter : public engine::Behaviour {
public:
    void OnDestroy() override {
        Counter& counter = engine::World::Current().Get<Counter>();
        ++counter.uses;
        counter.journal->push_back("user:OnDestroy");
    }
};

TEST(WorldServices, AreFoundByTypeAndReleasedAfterTheObjectsNewestFirst) {
    Journal j;
    {
        engine::World world;
        EXPECT_EQ(world.TryGet<Counter>(), nullptr);
        Counter& counter = world.Emplace<Counter>(&j, "counter");
        Mixer& mixer = world.Adopt(std::make_unique<Mixer>(&j, "mixer"));
        EXPECT_EQ(&world.Get<Counter>(), &counter);
        EXPECT_EQ(world.TryGet<Mixer>(), &mixer) << "a derived type is a type of its own";
        {
            engine::assertion::ScopedHandler handler(engine::assertion::LogHandler);
            engine::log::ScopedCapture capture;
            EXPECT_EQ(&world.Emplace<Counter>(&j, "second"), &counter) << "one per type: the first stays";
            EXPECT_TRUE(capture.Contains("has a service of this type already"));
        }
        SceneObject::Create("user")->AddComponent<UsesCounter>();
    }
    EXPECT_EQ(j, (Journal{"second:released", "user:OnDestroy", "mixer:released", "counter:released"}));
}

TEST(WorldServices, TwoWorldsOneAfterTheOtherEachHaveTheirOwn) {
    float first = 0, second = 0;
    {
        engine::World world;
        engine::TweenManager& tweens = engine::TweenManager::Install(world);
        EXPECT_EQ(&engine::TweenManager::Install(world), &tweens);
        engine::Tween::Value(0, 1, 0.1f, [&](float v) { first = v; });
        for (int i = 0; i < 10; ++i) world.Tick(test::kStep);
        engine::Tween::Value(0, 1, 10, [&](float v) { first = -v; });  // dropped with its world
        world.Tick(test::kStep);
    }
    EXPECT_EQ(engine::TweenManager::TryGet(), nullptr);
    engine::World world;
    EXPECT_EQ(world.TryGet<engine::TweenManager>(), nullptr) << "a new world starts without services";
    engine::Tween::Value(0, 2, 0.1f, [&](float v) { second = v; });  // installs on first use
    for (int i = 0; i < 10; ++i) world.Tick(test::kStep);
    EXPECT_FLOAT_EQ(second, 2);
    EXPECT_LT(first, 0) << "the first world's tween ran in it only";
    EXPECT_GT(first, -0.1f);
}

}  // namespace
