// Component casts answer as dynamic_cast does, on the first call and from the remembered answer,
// for bases, interfaces beside the component base (the pointer moves) and misses.
#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "engine/scene/ComponentCast.h"

namespace {

struct Pressable {
    virtual ~Pressable() = default;
    int presses = 0;
};
struct Draggable {
    virtual ~Draggable() = default;
    int drags = 0;
};
class Plain : public engine::Behaviour {};
class Button : public engine::Behaviour, public Pressable {};
class Handle : public Button, public Draggable {};

template <class T>
void ExpectSameAsDynamicCast(engine::Component* c) {
    for (int call = 0; call < 3; ++call) EXPECT_EQ(engine::ComponentCast<T>(c), dynamic_cast<T*>(c)) << "call " << call;
}

TEST(ComponentCast, AnswersAsDynamicCastEveryTime) {
    engine::World world;
    engine::SceneObject* o = engine::SceneObject::Create("o");
    std::vector<engine::Component*> all{o->AddComponent<Plain>(), o->AddComponent<Button>(), o->AddComponent<Handle>()};
    for (engine::Component* c : all) {
        ExpectSameAsDynamicCast<Plain>(c);
        ExpectSameAsDynamicCast<Button>(c);
        ExpectSameAsDynamicCast<Handle>(c);
        ExpectSameAsDynamicCast<Pressable>(c);
        ExpectSameAsDynamicCast<Draggable>(c);
        ExpectSameAsDynamicCast<engine::Behaviour>(c);
    }
    EXPECT_EQ(engine::ComponentCast<Draggable>(static_cast<engine::Component*>(nullptr)), nullptr);
    // Through the object: the interface pointer is the component's own.
    auto* handle = o->GetComponent<Handle>();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(o->GetComponent<Draggable>(), static_cast<Draggable*>(handle));
    EXPECT_EQ(o->GetComponents<Pressable>().size(), 2u);
}

}  // namespace
