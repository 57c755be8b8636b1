/*
 * Checks the geometry of the box, circle and polygon colliders: shape against shape, point against
 * shape, and how shapes follow their transforms. Table rows describe a shape as a ShapeSpec, which
 * Build turns into a scene object with one collider in the fixture's world. Touching counts as
 * overlap, so several rows sit exactly on an edge or just beside it. The last tests cover cached
 * shapes after a change and polygons whose outline crosses itself.
 */
#include <cmath>
#include <functional>

#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

// One shape on one object: kind, position, rotation (degrees), scale, and the shape's own values.
struct ShapeSpec {
    // Selects which of the shape values below Build reads; the others are ignored. The tables fill
    // this struct by position, so reordering the fields would change the meaning of their rows.
    enum Kind { Box, Circle, Polygon } kind;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Vec2 size{1, 1};              // box
    float radius = 0.5f;          // circle
    std::vector<Vec2> points{};   // polygon
    Vec2 offset{};
};

// Applies position, rotation and scale to the object and the offset to the collider, so the offset
// is turned and scaled along with the object.
Collider2D* Build(const ShapeSpec& s, const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->SetPosition({s.position, 0});
    o->SetRotation(s.rotation);
    o->SetLocalScale({s.scale.x, s.scale.y, 1});
    Collider2D* c = nullptr;
    switch (s.kind) {
        case ShapeSpec::Box: {
            auto* b = o->AddComponent<BoxCollider2D>();
            b->SetSize(s.size);
            c = b;
            break;
        }
        case ShapeSpec::Circle: {
            auto* b = o->AddComponent<CircleCollider2D>();
            b->SetRadius(s.radius);
            c = b;
            break;
        }
        case ShapeSpec::Polygon: {
            auto* b = o->AddComponent<PolygonCollider2D>();
            b->SetPoints(s.points);
            c = b;
            break;
        }
    }
    c->SetOffset(s.offset);
    return c;
}

ShapeSpec BoxAt(Vec2 p, Vec2 size = {1, 1}, float rot = 0) { return {ShapeSpec::Box, p, rot, {1, 1}, size}; }
ShapeSpec CircleAt(Vec2 p, float r) { return {ShapeSpec::Circle, p, 0, {1, 1}, {1, 1}, r}; }
ShapeSpec PolyAt(Vec2 p, std::vector<Vec2> pts, float rot = 0) {
    // The size and the 0.5 radius are only fillers to reach the points by position.
    return {ShapeSpec::Polygon, p, rot, {1, 1}, {1, 1}, 0.5f, std::move(pts)};
}

// An L-shaped (concave) outline: the unit square at the origin's corner with the top-right quarter cut.
const std::vector<Vec2> kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

struct OverlapCase {
    const char* name;
    ShapeSpec a, b;
    bool overlap;
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

// The near misses are close on purpose. A circle of radius 0.5 at (0.9, 0.9) is 0.4 * 1.414 =
// 0.566 from the box corner and misses, while at (0.85, 0.85) it is 0.495 away and touches. The
// thin parallel boxes are shifted by 0.5 upward, which is 0.433 across their 30-degree tilt and
// more than their 0.2 thickness. The box beside the triangle has its lower corner at (1.05, 1.05),
// whose sum 2.1 is past the slanted edge x + y = 2. The clockwise triangle shows that the winding
// of the points does not matter.
const OverlapCase kOverlapCases[] = {
    {"box/box apart", BoxAt({0, 0}), BoxAt({1.2f, 0}), false},
    {"box/box overlapping", BoxAt({0, 0}), BoxAt({0.9f, 0.9f}), true},
    {"box/box touching edges", BoxAt({0, 0}), BoxAt({1, 0}), true},
    // Axis-aligned bounds overlap, but the 45-degree diamond's tip (0.707 out) misses the corner region.
    {"box/box rotated: bounds overlap, shapes do not", BoxAt({0, 0}), BoxAt({1.15f, 1.15f}, {1, 1}, 45), false},
    {"box/box rotated: tip reaches the edge", BoxAt({0, 0}), BoxAt({1.2f, 0}, {1, 1}, 45), true},
    {"box/box both rotated, crossing", BoxAt({0, 0}, {4, 0.2f}, 30), BoxAt({0, 0}, {4, 0.2f}, -30), true},
    {"box/box long thin parallel, apart", BoxAt({0, 0}, {4, 0.2f}, 30), BoxAt({0, 0.5f}, {4, 0.2f}, 30), false},
    {"box/circle near the corner, outside", BoxAt({0, 0}), CircleAt({0.9f, 0.9f}, 0.5f), false},
    {"box/circle touching the corner", BoxAt({0, 0}), CircleAt({0.85f, 0.85f}, 0.5f), true},
    {"box/circle at the side", BoxAt({0, 0}), CircleAt({0.95f, 0}, 0.5f), true},
    {"box/circle inside", BoxAt({0, 0}, {4, 4}), CircleAt({0.5f, 0.5f}, 0.2f), true},
    {"box rotated/circle", BoxAt({0, 0}, {1, 1}, 45), CircleAt({1.1f, 0}, 0.45f), true},
    {"circle/circle apart", CircleAt({0, 0}, 0.5f), CircleAt({1.01f, 0}, 0.5f), false},
    {"circle/circle touching", CircleAt({0, 0}, 0.5f), CircleAt({1, 0}, 0.5f), true},
    {"circle/circle nested", CircleAt({0, 0}, 2), CircleAt({0.3f, 0}, 0.1f), true},
    {"polygon L: box in the notch", PolyAt({0, 0}, kL), BoxAt({1.6f, 1.6f}, {0.6f, 0.6f}), false},
    {"polygon L: box on the arm", PolyAt({0, 0}, kL), BoxAt({1.6f, 0.6f}, {0.6f, 0.6f}), true},
    {"polygon L: circle in the notch", PolyAt({0, 0}, kL), CircleAt({1.6f, 1.6f}, 0.3f), false},
    {"polygon triangle/box", PolyAt({0, 0}, {{0, 0}, {2, 0}, {0, 2}}), BoxAt({1.3f, 1.3f}, {0.5f, 0.5f}), false},
    {"polygon triangle clockwise/box", PolyAt({0, 0}, {{0, 0}, {0, 2}, {2, 0}}), BoxAt({0.6f, 0.6f}, {0.5f, 0.5f}), true},
    {"polygon/polygon rotated", PolyAt({0, 0}, kL, 180), PolyAt({-1.5f, -1.5f}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}), true},
};

class ShapeOverlapTable : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(ShapeOverlapTable, OverlapIsSymmetricAndAsExpected) {
    const OverlapCase& c = GetParam();
    Collider2D* a = Build(c.a, "a");
    Collider2D* b = Build(c.b, "b");
    // Asked in both directions, as the two colliders may be of different kinds and the answer must
    // not depend on which one is asked.
    EXPECT_EQ(a->Overlaps(*b), c.overlap) << c.name;
    EXPECT_EQ(b->Overlaps(*a), c.overlap) << c.name << " (reversed)";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeOverlapTable, ::testing::ValuesIn(kOverlapCases), CaseName());

struct PointCase {
    const char* name;
    ShapeSpec shape;
    Vec2 point;
    bool inside;
};
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

// A unit box turned by 45 degrees covers |x| + |y| up to 0.707, so (0.45, 0.45) with sum 0.9 is
// outside. Turned by 90 degrees, the offset (2, 0) lands at (0, 2). The circle takes the larger
// scale 3 in every direction, so its radius is 1.5 and x = 1.4 is inside. The degenerate polygon
// has its three points on one line and no area, so even its middle point is no hit.
const PointCase kPointCases[] = {
    {"box centre", BoxAt({3, 4}), {3, 4}, true},
    {"box edge counts", BoxAt({3, 4}), {3.5f, 4}, true},
    {"box just outside", BoxAt({3, 4}), {3.51f, 4}, false},
    {"rotated box: corner of the unrotated square is outside", BoxAt({0, 0}, {1, 1}, 45), {0.45f, 0.45f}, false},
    {"rotated box: tip along x", BoxAt({0, 0}, {1, 1}, 45), {0.7f, 0}, true},
    {"scaled box (lossy scale)", {ShapeSpec::Box, {0, 0}, 0, {3, 1}}, {1.4f, 0}, true},
    {"scaled box, outside in y", {ShapeSpec::Box, {0, 0}, 0, {3, 1}}, {0, 0.6f}, false},
    {"offset follows rotation", {ShapeSpec::Box, {0, 0}, 90, {1, 1}, {1, 1}, 0.5f, {}, {2, 0}}, {0, 2}, true},
    {"offset follows rotation (old place empty)", {ShapeSpec::Box, {0, 0}, 90, {1, 1}, {1, 1}, 0.5f, {}, {2, 0}}, {2, 0}, false},
    {"circle uses the larger scale", {ShapeSpec::Circle, {0, 0}, 0, {1, 3}, {1, 1}, 0.5f}, {1.4f, 0}, true},
    {"L polygon arm", PolyAt({0, 0}, kL), {0.5f, 1.5f}, true},
    {"L polygon notch", PolyAt({0, 0}, kL), {1.5f, 1.5f}, false},
    {"degenerate polygon hits nothing", PolyAt({0, 0}, {{0, 0}, {1, 1}, {2, 2}}), {1, 1}, false},
};

class ShapePointTable : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ShapePointTable, OverlapPoint) {
    const PointCase& c = GetParam();
    Collider2D* col = Build(c.shape, "s");
    EXPECT_EQ(col->OverlapPoint(c.point), c.inside) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapePointTable, ::testing::ValuesIn(kPointCases), CaseName());

TEST_F(PhysicsTest, ShapeFollowsTheParentTransformAndItsChanges) {
    SceneObject* parent = Make("parent", {10, 0});
    parent->SetRotation(90);
    parent->SetLocalScale({2, 2, 1});
    SceneObject* child = SceneObject::Create("child", parent);
    child->SetLocalPosition({1, 0, 0});  // world (10, 2)
    auto* box = child->AddComponent<BoxCollider2D>();
    box->SetSize({1, 0.5f});  // turned a quarter and doubled: 2 tall, 1 wide
    Rect r = box->bounds();
    // Rect x and y are the lower corner: the centre (10, 2) less half the width 0.5 and half the
    // height 1.
    EXPECT_NEAR(r.x, 9.5f, 1e-4f);
    EXPECT_NEAR(r.width, 1.0f, 1e-4f);
    EXPECT_NEAR(r.y, 1.0f, 1e-4f);
    EXPECT_NEAR(r.height, 2.0f, 1e-4f);

    // The cached shape follows a move of the parent and a change of size.
    parent->SetPosition({0, 0, 0});
    // The bounds were read above, before the parent moved, so a stale shape would still answer at
    // (10, 2).
    EXPECT_TRUE(box->OverlapPoint({0, 2}));
    EXPECT_FALSE(box->OverlapPoint({10, 2}));
    box->SetSize({4, 0.5f});
    // Size 4 doubled is 8 tall, from y = -2 to 6; with the old size the box would have ended at 3.
    EXPECT_TRUE(box->OverlapPoint({0, 5.9f}));
}

TEST_F(PhysicsTest, SelfCrossingPolygonFallsBackToItsHullWithAWarning) {
    auto* poly = Make("bow", {0, 0})->AddComponent<PolygonCollider2D>();
    // Opened before SetPoints and kept past the query, so the warning is caught whichever of them
    // raises it.
    log::ScopedCapture capture;
    poly->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});  // a bow tie
    EXPECT_TRUE(poly->OverlapPoint({1, 1.8f}));          // inside the hull, outside the bow
    // The hull is the convex square from (0, 0) to (2, 2), so a single piece is enough.
    EXPECT_EQ(poly->pieceCount(), 1u);
    EXPECT_TRUE(capture.Contains("crosses itself"));
}

}  // namespace
}  // namespace physics_test
