// Transforms: world getters and setters, re-parenting that keeps the world pose, point conversions.
#include <gtest/gtest.h>

#include "engine/runtime/World.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// Compares each axis on its own, since chained rotations and scales leave small float errors that
// exact equality would reject.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// A local pose; rotation is a single angle in degrees that turns +x towards +y.
struct Pose {
    Vec3 position;
    float rotation;
    Vec3 scale;
};

struct ReparentCase {
    const char* name;
    Pose oldParent, newParent;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of ReparentCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class Reparent : public ::testing::TestWithParam<ReparentCase> {};

// The world pose is read before the move and must be the same after it. The child goes from two
// levels deep under a turned and scaled grandparent to a different root, then becomes a root
// itself.
TEST_P(Reparent, KeepsWorldPositionRotationAndScale) {
    const ReparentCase& c = GetParam();
    engine::World world;
    auto make = [](const char* name, const Pose& p, SceneObject* parent) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->SetLocalPosition(p.position);
        o->SetLocalRotation(p.rotation);
        o->SetLocalScale(p.scale);
        return o;
    };
    SceneObject* grand = make("grand", {{1, 2, 0}, 30, {2, 2, 1}}, nullptr);
    SceneObject* from = make("from", c.oldParent, grand);
    SceneObject* to = make("to", c.newParent, nullptr);
    SceneObject* child = make("child", {{3, -1, 0.5f}, 15, {1, 1, 1}}, from);
    const Vec3 pos = child->position(), scale = child->lossyScale();
    const float rot = child->rotation();

    child->SetParent(to);
    EXPECT_EQ(child->parent(), to);
    ExpectNear(child->position(), pos, c.name);
    ExpectNear(child->lossyScale(), scale, c.name);
    // Angles are compared by their difference because equal turns can differ by 360. In
    // "everything" the child's world angle is 30 + 60 + 15 = 105; under a parent at 200 its local
    // angle may be -95 or 265.
    EXPECT_NEAR(engine::DeltaAngle(child->rotation(), rot), 0, 1e-3f) << c.name;

    child->SetParent(nullptr);  // back to a root of the same scene
    EXPECT_EQ(child->scene(), to->scene());
    ExpectNear(child->position(), pos, c.name);
    // A root has no parent scale, so its local scale must now equal the world scale recorded at
    // the start.
    ExpectNear(child->localScale(), scale, c.name);
}

INSTANTIATE_TEST_SUITE_P(Core, Reparent,
                         ::testing::Values(ReparentCase{"identity", {{}, 0, {1, 1, 1}}, {{}, 0, {1, 1, 1}}},
                                           ReparentCase{"moved", {{5, 5, 1}, 0, {1, 1, 1}}, {{-3, 7, 2}, 0, {1, 1, 1}}},
                                           ReparentCase{"rotated", {{}, 90, {1, 1, 1}}, {{2, 0, 0}, -45, {1, 1, 1}}},
                                           ReparentCase{"scaled", {{}, 0, {2, 3, 1}}, {{1, 1, 0}, 0, {0.5f, 4, 2}}},
                                           ReparentCase{"everything", {{4, -2, 0}, 60, {1.5f, 1.5f, 1}},
                                                        {{-1, 3, 0}, 200, {3, 3, 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With false as the second argument the local pose is kept and the world pose moves instead: (1,
// 2) under a parent at (10, 0) lands on (11, 2).
TEST(Transform, SetParentWithoutKeepingWorldKeepsLocal) {
    engine::World world;
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetLocalPosition({10, 0, 0});
    SceneObject* child = SceneObject::Create("child");
    child->SetLocalPosition({1, 2, 0});
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), {1, 2, 0}, "local");
    ExpectNear(child->position(), {11, 2, 0}, "world");
}

TEST(Transform, PointConversions) {
    engine::World world;
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetLocalPosition({10, 20, 1});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    SceneObject* child = SceneObject::Create("child", parent);
    child->SetLocalPosition({1, 0, 0});

    // Local +x of a parent turned 90 degrees points along world +y, scaled by 2.
    ExpectNear(child->position(), {10, 22, 1}, "child world");
    // Scale comes first, then rotation, then translation: (1, 1) becomes (2, 2), a turn of 90
    // degrees makes it (-2, 2), and adding (10, 20) gives (8, 22). The z of 1 comes from the
    // parent.
    ExpectNear(parent->TransformPoint({1, 1, 0}), {8, 22, 1}, "TransformPoint");
    ExpectNear(parent->InverseTransformPoint({8, 22, 1}), {1, 1, 0}, "InverseTransformPoint");
    ExpectNear(child->InverseTransformPoint(child->position()), {0, 0, 0}, "own origin");
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-3, 4, 2}, Vec3{100, -50, 0}})
        ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p, "round trip");
    EXPECT_NEAR(parent->right().y, 1, 1e-5f);
    // Up is local +y, which a turn of 90 degrees points along world -x.
    EXPECT_NEAR(parent->up().x, -1, 1e-5f);

    child->SetPosition({0, 0, 5});
    ExpectNear(child->position(), {0, 0, 5}, "SetPosition");
    child->SetRotation(45);
    EXPECT_NEAR(child->rotation(), 45, 1e-4f);
    // The setter subtracts the parent's 90 degrees: 45 - 90 = -45. The plain comparison also fixes
    // the sign, so a getter returning 315 would fail here.
    EXPECT_NEAR(child->localRotation(), -45, 1e-4f);
}

TEST(Transform, HierarchyQueries) {
    engine::World world;
    SceneObject* root = SceneObject::Create("Panel");
    SceneObject* a = SceneObject::Create("Button", root);
    SceneObject* b = SceneObject::Create("Label", a);
    SceneObject* c = SceneObject::Create("Other", root);
    // The path starts at the children of the object asked, so the name of the root is not part of
    // it.
    EXPECT_EQ(root->Find("Button/Label"), b);
    EXPECT_EQ(root->Find("Button/Missing"), nullptr);
    EXPECT_TRUE(b->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(b));
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    // Moving c to the front pushes a from index 0 to 1.
    EXPECT_EQ(a->siblingIndex(), 1);
    // Lookup drops the object as soon as Destroy is called; no tick is needed.
    SceneObject::Destroy(a);
    EXPECT_EQ(root->Find("Button"), nullptr);  // destroy-pending children are not found
}

}  // namespace
