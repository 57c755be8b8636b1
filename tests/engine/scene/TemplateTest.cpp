// Templates: loading every field kind, references, nested templates, dumps, copies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateDump.h"
#include "tests/engine/scene/TestComponents.h"

using engine::SceneObject;
using engine::Template;
using engine::TemplateDump;
using test::Mover;
using test::Spin;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(TIDYHOME_SOURCE_DIR) / "tests/engine/scene/fixtures";

// The root is declared before the world, so it is set first and released last: the world is torn
// down while the fixture root is still in effect. Each test gets a new pair.
struct Templates : ::testing::Test {
    Template::ScopedRoot root{kFixtures};
    engine::World world;
};

TEST_F(Templates, EveryFieldKindLoads) {
    // The resolver is installed under the kind "clip", which TH_ASSET_KIND gives FakeClip, and so
    // it is removed by that string. It must be in place before Instantiate. The clip checked
    // further down is still held after the resolver is gone, so the reference keeps its own
    // result.
    engine::AssetResolvers::Register<test::FakeClip>([](std::string_view name, std::string&) {
        return std::make_shared<test::FakeClip>(test::FakeClip{std::string(name)});
    });
    auto result = Template::Instantiate("walker");
    engine::AssetResolvers::Unregister("clip");
    ASSERT_TRUE(result) << result.ErrorText();
    SceneObject* walker = result.object;
    EXPECT_EQ(walker->name(), "Walker");
    EXPECT_EQ(walker->tag(), "Player");
    EXPECT_EQ(walker->layer(), 3);
    EXPECT_EQ(walker->localPosition(), engine::Vec3(1, 2, 0.5f));
    EXPECT_EQ(walker->localRotation(), 45);
    // The default z scale is 1, so a two-number scale changes only x and y.
    EXPECT_EQ(walker->localScale(), engine::Vec3(2, 2, 1));  // [x, y] keeps z
    EXPECT_EQ(walker->scene(), world.activeScene());

    auto* m = walker->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->loop);
    EXPECT_EQ(m->count, 3);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_DOUBLE_EQ(m->weight, 0.125);
    EXPECT_EQ(m->label, "walker");
    EXPECT_EQ(m->offset, engine::Vec2(0.5f, -1));
    EXPECT_EQ(m->target, engine::Vec3(1, 2, 3));
    // Color channels run from 0 to 1, so a byte value of 128 is expected as 128 / 255, about
    // 0.502.
    EXPECT_EQ(m->tint, engine::Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(m->mode, test::Mode::Run);
    EXPECT_EQ(m->plain, test::Plain::B);
    EXPECT_EQ(m->points, (std::vector<engine::Vec2>{{0, 0}, {1, 1}, {2, 0}}));
    EXPECT_EQ(m->flags, (std::vector<bool>{true, false, true}));

    SceneObject* wheel = walker->Find("Wheel");
    auto spins = wheel->GetComponents<Spin>();
    ASSERT_EQ(spins.size(), 2u);
    EXPECT_EQ(m->follow.get(), walker->Find("Feet/Toe"));
    EXPECT_EQ(m->spinner.get(), spins[0]);
    // Three entries refer to two components: a repeated target keeps its own slot, and the order
    // of the list is kept.
    ASSERT_EQ(m->spinners.size(), 3u);
    EXPECT_EQ(m->spinners[0].get(), spins[0]);
    EXPECT_EQ(m->spinners[1].get(), spins[0]);
    EXPECT_EQ(m->spinners[2].get(), spins[1]);
    EXPECT_FALSE(spins[1]->enabled());
    // Find also returns inactive children; otherwise this line would dereference null.
    EXPECT_FALSE(walker->Find("Feet")->activeSelf());

    EXPECT_EQ(m->sprite.text(), "spr:art/walker.png");  // no sprite resolver here: kept as text
    EXPECT_EQ(m->sprite.get(), nullptr);
    ASSERT_TRUE(m->clip);
    EXPECT_EQ(m->clip->name, "walk");
    EXPECT_EQ(m->spawn.path(), "part.json");
    EXPECT_EQ(m->step.mode, test::Mode::Walk);
    EXPECT_EQ(m->step.goal, 60);
    // References inside a nested struct resolve like those directly on the component.
    EXPECT_EQ(m->step.tool.get(), spins[1]);
    ASSERT_EQ(m->steps.size(), 2u);
    EXPECT_EQ(m->steps[0].mode, test::Mode::Run);
    EXPECT_EQ(m->steps[0].goal, 80);  // absent fields keep their defaults
    EXPECT_EQ(m->steps[1].tool.get(), spins[0]);
    EXPECT_NE(walker->GetComponent<test::Tag>(), nullptr);
}

// Mover copies its fields into the "AtCreate" members from OnCreate. countAtCreate starts at -1,
// so reading 3 shows both that the hook ran and that count had been loaded by then.
TEST_F(Templates, FieldsAreSetBeforeAnyCreateHook) {
    auto result = Template::Instantiate("walker");
    ASSERT_TRUE(result) << result.ErrorText();
    auto* m = result.object->GetComponent<Mover>();
    EXPECT_TRUE(m->hasCreated());
    EXPECT_EQ(m->countAtCreate, 3);
    EXPECT_TRUE(m->spinnerSetAtCreate);  // the Spin is created after the Mover, its field already set
    EXPECT_FLOAT_EQ(m->spinnerSpeedAtCreate, 180);
    // Creation happens inside Instantiate, but the start hook waits for the first tick of the
    // world.
    EXPECT_FALSE(m->hasStarted());
    world.Tick(1.0 / 60);
    EXPECT_TRUE(m->hasStarted());
}

// The "tpl:" prefix is accepted here, while the other tests pass the bare name. Activating the
// parent runs the create hook at once, without a tick, and the hook still sees the loaded fields.
TEST_F(Templates, UnderAnInactiveParentCreateHooksWaitForActivation) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    auto result = Template::Instantiate("tpl:walker", parent);
    ASSERT_TRUE(result) << result.ErrorText();
    EXPECT_EQ(result.object->parent(), parent);
    auto* m = result.object->GetComponent<Mover>();
    EXPECT_FALSE(m->hasCreated());
    parent->SetActive(true);
    EXPECT_TRUE(m->hasCreated());
    EXPECT_EQ(m->countAtCreate, 3);
}

// The assembly holds two copies of one nested template. Left stays close to the template, while
// Right is overridden: it is inactive and has an extra component, an extra child and changed field
// values.
TEST_F(Templates, NestedTemplatesKeepTheirOwnIdsAndTakeOverrides) {
    auto result = Template::Instantiate("assembly");
    ASSERT_TRUE(result) << result.ErrorText();
    SceneObject* assembly = result.object;
    SceneObject* left = assembly->Find("Left");
    SceneObject* right = assembly->Find("Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->localPosition(), engine::Vec3(-1, 0, 0));
    EXPECT_FALSE(right->activeSelf());
    EXPECT_NE(right->GetComponent<test::Tag>(), nullptr);
    EXPECT_NE(right->Find("Extra"), nullptr);

    // Each copy's inner "#spin" names its own Spin.
    auto* leftBolt = left->Find("Bolt")->GetComponent<Mover>();
    auto* rightBolt = right->Find("Bolt")->GetComponent<Mover>();
    EXPECT_EQ(leftBolt->spinner.get(), left->GetComponent<Spin>());
    EXPECT_EQ(rightBolt->spinner.get(), right->GetComponent<Spin>());
    // The override to 99 must reach only the right copy. If it were written into shared template
    // data, the left copy would no longer read 10.
    EXPECT_FLOAT_EQ(left->GetComponent<Spin>()->speed, 10);
    EXPECT_FLOAT_EQ(right->GetComponent<Spin>()->speed, 99);
    EXPECT_EQ(leftBolt->count, 1);
    EXPECT_EQ(rightBolt->count, 5);
    EXPECT_EQ(rightBolt->follow.get(), left);  // override values resolve in the outer file

    auto* top = assembly->GetComponent<Mover>();
    // The outer file can also refer into its nested copies: here to the left object itself and to
    // a component on the right one.
    EXPECT_EQ(top->follow.get(), left);
    EXPECT_EQ(top->spinner.get(), right->GetComponent<Spin>());
    // Hooks wait for the inactive copy.
    EXPECT_TRUE(leftBolt->hasCreated());
    EXPECT_FALSE(rightBolt->hasCreated());
}

// Two dumps are compared instead of two object trees, so ids must come out the same for trees of
// the same shape. Any field lost or changed by the dump or the reload shows up as a difference.
TEST_F(Templates, DumpRoundTrips) {
    auto first = Template::Instantiate("assembly");
    ASSERT_TRUE(first) << first.ErrorText();
    const nlohmann::json dump = TemplateDump::ToJson(first.object);
    auto second = Template::InstantiateJson(dump, "dump");
    ASSERT_TRUE(second) << second.ErrorText() << dump.dump(2);
    EXPECT_EQ(TemplateDump::ToJson(second.object), dump);

    // Spot checks of the format itself.
    EXPECT_EQ(dump["name"], "Assembly");
    const auto& top = dump["components"][0];
    EXPECT_EQ(top["type"], "Mover");
    EXPECT_EQ(top["mode"], "Idle");  // enums with names are written by name
    EXPECT_EQ(top["speed"], 1.0);
    // A reference is written as '#' plus the id of its target. The top Mover follows Left, the
    // first child, so dropping the '#' must give that child's id.
    const std::string follow = top["follow"];
    EXPECT_EQ(follow[0], '#');
    EXPECT_EQ(dump["children"][0]["id"], follow.substr(1));
    EXPECT_EQ(dump["children"][1]["active"], false);
    EXPECT_FALSE(dump.contains("tag"));  // defaults are left out
}

// References to objects inside the copied tree must point at their counterparts in the copy, while
// references to objects outside it stay as they are. The test sets up one of each: follow is
// redirected to an outside object, and spinner stays within the tree.
TEST_F(Templates, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
    SceneObject* outside = SceneObject::Create("outside");
    auto result = Template::Instantiate("walker");
    ASSERT_TRUE(result) << result.ErrorText();
    SceneObject* original = result.object;
    auto* m = original->GetComponent<Mover>();
    m->follow = engine::Ref<SceneObject>(outside);
    m->count = 42;  // changed after loading: the copy takes the current values
    // Unlisted is not in the component registry, so the copy has to drop it and log that it did.
    original->AddComponent<test::Unlisted>();
    SceneObject* parent = SceneObject::Create("parent");

    // The capture has to exist before the copy is made, or the message would be missed.
    engine::log::ScopedCapture capture;
    SceneObject* copy = engine::Instantiate(original, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(capture.Contains("unregistered"));
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->localPosition(), original->localPosition());
    auto* c = copy->GetComponent<Mover>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, m);
    EXPECT_EQ(c->count, 42);
    EXPECT_EQ(c->follow.get(), outside);
    EXPECT_EQ(c->spinner.get(), copy->Find("Wheel")->GetComponent<Spin>());
    // The tool sits in a nested struct and points to the second Spin, so remapping must reach into
    // structs and tell apart two components of the same type.
    EXPECT_EQ(c->step.tool.get(), copy->Find("Wheel")->GetComponents<Spin>()[1]);
    EXPECT_EQ(copy->GetComponent<test::Unlisted>(), nullptr);
    // The original recorded 3 at its own creation. Reading 42 here shows that the copy ran its own
    // create hook after the current values were put in.
    EXPECT_EQ(c->countAtCreate, 42);
    // The original still carries the Unlisted component, so equal lists also show that the dump
    // leaves unregistered components out.
    EXPECT_EQ(TemplateDump::ToJson(copy)["components"], TemplateDump::ToJson(original)["components"]);

    SceneObject::Destroy(original);
    // No tick has run since Destroy, so this covers an object that is still waiting to be removed:
    // it is refused as a source and the result is null.
    EXPECT_EQ(engine::Instantiate(original, nullptr), nullptr);
}

}  // namespace
