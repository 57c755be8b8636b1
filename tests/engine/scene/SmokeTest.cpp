/*
 * Checks that a world counts a created object and no longer counts it once destroyed and ticked.
 */
#include <gtest/gtest.h>

#include "engine/runtime/World.h"

TEST(Smoke, WorldTicks) {
    engine::World world;
    auto* o = engine::SceneObject::Create("a");
    world.Tick(0.016);
    EXPECT_EQ(world.objectCount(), 1u);
    engine::SceneObject::Destroy(o);
    world.Tick(0.016);
    EXPECT_EQ(world.objectCount(), 0u);
}
