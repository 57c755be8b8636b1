// A press goes to the sprite drawn in front: sorting layer first, then order in layer, then z, the
// same order the frame draws them in, whatever the order the objects were made in; a press handler
// that throws is contained.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/support/CaseName.h"

namespace {

using engine::SceneObject;

struct Drawn {
    const char* layer;
    int order;
    float z;
};

struct PressCase {
    const char* name;
    Drawn first, second;  // made in this order; the later collider wins ties
    const char* pressed;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class Pressed : public engine::Behaviour {
public:
    std::string* log = nullptr;
    void OnPointerDown(const engine::PointerEvent&) override { *log += sceneObject()->name() + ";"; }
};

class SpritePress : public ::testing::TestWithParam<PressCase> {};

TEST_P(SpritePress, GoesToTheSpriteDrawnInFront) {
    const PressCase& c = GetParam();
    engine::World world;
    engine::Physics2D::Install(world);
    std::string log;
    engine::DrawList list;
    for (const auto& [name, drawn] : {std::pair{"first", c.first}, std::pair{"second", c.second}}) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLocalPosition({0, 0, drawn.z});
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture>(100, 100), {0.5f, 0.5f}, 100));
        sprite->SetSortingLayerName(drawn.layer);
        sprite->sortingOrder = drawn.order;
        o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        o->AddComponent<Pressed>()->log = &log;
        sprite->Submit(list);
    }
    world.Tick(1.0 / 60);
    world.input().InjectPointerDown({0.1f, 0.1f});  // no camera: screen points are world points
    world.Tick(1.0 / 60);
    EXPECT_EQ(log, std::string(c.pressed) + ";");

    // The one pressed is the one the frame draws last.
    ASSERT_EQ(list.items().size(), 2u);
    const std::vector<uint32_t> drawOrder = engine::DrawOrder::Sorted(list.items());
    EXPECT_EQ(drawOrder.back() == 0 ? "first" : "second", std::string(c.pressed));
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, SpritePress,
    ::testing::Values(
        // The nearer z loses to the later sorting layer.
        PressCase{"LayerBeforeZ", {"Tool", 0, 5}, {"Background", 0, -5}, "first"},
        PressCase{"LayerBeforeOrder", {"Mask", -3, 0}, {"Default", 9, 0}, "first"},
        PressCase{"OrderBeforeZ", {"Default", 2, 5}, {"Default", 1, -5}, "first"},
        PressCase{"ZWithinLayerAndOrder", {"Default", 0, -1}, {"Default", 0, 1}, "first"},
        PressCase{"LaterOnATie", {"Default", 0, 0}, {"Default", 0, 0}, "second"}),
    test_support::CaseName{});

}  // namespace

namespace {

class ThrowsOnPress : public engine::Behaviour {
public:
    int presses = 0;
    void OnPointerDown(const engine::PointerEvent&) override {
        ++presses;
        throw std::runtime_error("press handler fault");
    }
};

// A press handler that throws is logged with its object and hook and switched off; the other
// handlers on the object still get the press, and later presses go on.
TEST(SpritePressFaults, AThrowingHandlerIsDisabledAndTheOthersStillHearThePress) {
    engine::log::ScopedCapture capture;
    engine::World world;
    engine::Physics2D::Install(world);
    std::string log;
    SceneObject* o = SceneObject::Create("button");
    o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    auto* thrower = o->AddComponent<ThrowsOnPress>();
    o->AddComponent<Pressed>()->log = &log;
    for (int press = 0; press < 2; ++press) {
        world.input().InjectPointerDown({0, 0});
        world.Tick(1.0 / 60);
        world.input().InjectPointerUp({0, 0});
        world.Tick(1.0 / 60);
    }
    EXPECT_EQ(log, "button;button;");
    EXPECT_EQ(thrower->presses, 1);
    EXPECT_FALSE(thrower->enabled());
    EXPECT_TRUE(capture.Contains("OnPointerDown of "));
    EXPECT_TRUE(capture.Contains("ThrowsOnPress on \"button\" threw: press handler fault"));
}

}  // namespace
