// Generation-checked handles: a destroyed object reads as absent, also after its slot is reused.
#include <gtest/gtest.h>

#include "engine/runtime/World.h"

using engine::Ref;
using engine::SceneObject;

namespace {

class Marker : public engine::Behaviour {};

TEST(Handles, StaleRefReadsAbsentAfterSlotReuse) {
    engine::World world;
    SceneObject* first = SceneObject::Create("first");
    auto* marker = first->AddComponent<Marker>();
    Ref<SceneObject> toObject(first);
    Ref<Marker> toComponent(marker);
    Ref<engine::Behaviour> toBase(toComponent);  // a handle converts to one of a base type
    ASSERT_TRUE(toObject && toComponent && toBase);

    SceneObject::Destroy(first);
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toComponent);
    EXPECT_EQ(toObject.get(), nullptr);
    EXPECT_EQ(toObject.GetEvenIfDestroyed(), first);  // still in memory until the frame ends
    world.Tick(1.0 / 60);
    EXPECT_EQ(toObject.GetEvenIfDestroyed(), nullptr);

    // New objects take the freed slots; the old handles must not see them.
    SceneObject* second = SceneObject::Create("second");
    auto* secondMarker = second->AddComponent<Marker>();
    const uint32_t oldSlots[] = {toObject.id().index, toComponent.id().index};
    const uint32_t newSlots[] = {second->id().index, secondMarker->id().index};
    EXPECT_TRUE(std::is_permutation(std::begin(oldSlots), std::end(oldSlots), std::begin(newSlots)));
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toComponent);
    EXPECT_FALSE(toBase);
    EXPECT_TRUE(Ref<SceneObject>(second) == second);
}

TEST(Handles, NullAndResetReadAbsent) {
    engine::World world;
    Ref<SceneObject> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    Ref<SceneObject> some(SceneObject::Create("o"));
    EXPECT_TRUE(some);
    some.Reset();
    EXPECT_FALSE(some);
}

}  // namespace
