// The places with nothing to go on with end the process in every build, after the assertion's
// message: World::Current without a world, and a Ref to a destroyed object dereferenced.
#include <gtest/gtest.h>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace {

struct Guards : ::testing::Test {
    Guards() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    // Release behaviour: the handler only logs, so the abort is the guard's own.
    static void LogToStderr() {
        engine::assertion::SetHandler(engine::assertion::LogHandler);
        engine::log::AddSink(std::make_shared<engine::log::StderrSink>());
    }
};

TEST_F(Guards, CurrentWithoutAWorldEndsTheProcess) {
    ASSERT_EQ(engine::World::TryCurrent(), nullptr);
    EXPECT_DEATH(
        {
            LogToStderr();
            engine::World::Current();
        },
        "no World exists");
}

TEST_F(Guards, ADeadRefDereferencedEndsTheProcess) {
    EXPECT_DEATH(
        {
            LogToStderr();
            engine::World world;
            engine::SceneObject* object = engine::SceneObject::Create("gone");
            engine::Ref<engine::SceneObject> ref(object);
            engine::SceneObject::Destroy(object);
            ref->SetActive(false);
        },
        "a Ref to a destroyed object was dereferenced");
}

TEST_F(Guards, TickInsideAFrameIsRefusedInARelease) {
    engine::log::ScopedCapture capture;
    engine::assertion::ScopedHandler handler(engine::assertion::LogHandler);
    engine::World world;
    int frames = 0;
    world.AddSystem(engine::Phase::Animation, "nested", [&] {
        ++frames;
        world.Tick(1.0 / 60);  // refused: the outer frame goes on
    });
    world.Tick(1.0 / 60);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(world.time().frameCount, 1u);
    EXPECT_FALSE(world.inFrame());
    EXPECT_TRUE(capture.Contains("World::Tick called from inside a frame"));
}

}  // namespace
