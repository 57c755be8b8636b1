/*
 * Checks the point, circle and ray queries of Physics2D, mainly which colliders they return and in
 * what order. Overlap results come front-most first, while ray hits are sorted by distance and use
 * the front-most rule only for ties. The tests compare lists of object names, so a wrong order
 * fails just like a missing hit. The last test covers installing physics into a world and its end
 * with that world.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

// Keeps the order of the query, which is what most callers want to check.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject()->name());
    return out;
}
using Names_ = std::vector<std::string>;

TEST_F(PhysicsTest, OverlapPointAllReturnsEveryHitFrontMostFirst) {
    // Default order: smaller world z first, then the later-created collider.
    Box("back", {0, 0}, {4, 4}, false, 5);
    Box("early", {0, 0}, {2, 2}, false, 0);
    Box("late", {0, 0}, {2, 2}, true, 0);
    Box("front", {0, 0}, {1, 1}, false, -1);
    Box("elsewhere", {10, 0});
    // At equal z "late" beats "early" because it was created later.
    EXPECT_EQ(Names(physics.OverlapPointAll({0.2f, 0.2f})), (Names_{"front", "late", "early", "back"}));
    // Only "back" reaches out to 2 from the centre; the next largest boxes stop at 1.
    EXPECT_EQ(Names(physics.OverlapPointAll({1.5f, 1.5f})), (Names_{"back"}));
    EXPECT_EQ(physics.OverlapPoint({0.2f, 0.2f})->gameObject()->name(), "front");
    EXPECT_EQ(physics.OverlapPoint({-30, 0}), nullptr);

    physics.SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(physics.OverlapPointAll({0.2f, 0.2f})), (Names_{"front", "early", "back"}));
}

TEST_F(PhysicsTest, SortKeyProviderDecidesFrontMostBeforeDepth) {
    // As the render module would: sorting layer, then order in layer, read from the object.
    Box("low", {0, 0}, {1, 1}, false, -5);
    Box("high", {0, 0}, {1, 1}, false, 5);
    Box("highOrder", {0, 0}, {1, 1}, false, 9);
    physics.SetSortKeyProvider([](const Collider2D& c) {
        // Starts from the default key so that the fields not set here, such as depth, still break
        // ties.
        Physics2D::SortKey k = Physics2D::DefaultSortKey(c);
        const std::string& n = c.gameObject()->name();
        k.layer = n == "low" ? 0 : 1;
        k.order = n == "highOrder" ? 3 : 0;
        return k;
    });
    // Layer 1 beats layer 0 although "low" has the nearest z, and order 3 beats 0 although
    // "highOrder" is the deepest.
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (Names_{"highOrder", "high", "low"}));
    // Null restores the default order, which is by z again: -5, 5, 9.
    physics.SetSortKeyProvider(nullptr);
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (Names_{"low", "high", "highOrder"}));
}

TEST_F(PhysicsTest, QueriesSkipWhatIsNotLiveAndFollowLayerMasks) {
    Box("disabled", {0, 0})->SetEnabled(false);
    Box("inactive", {0, 0})->gameObject()->SetActive(false);
    SceneObject::Destroy(Box("destroyed", {0, 0})->gameObject());
    // The collider itself is enabled; it is the body with simulation off that takes it out of the
    // queries.
    Box("unsimulated", {0, 0})->gameObject()->AddComponent<Rigidbody2D>()->SetSimulated(false);
    Box("layer3", {0, 0})->gameObject()->SetLayer(3);
    Box("layer0", {0, 0});
    // 1 << 40 does not fit an int, so this layer cannot be picked like layer 3 below, yet the
    // query without a mask still finds it.
    Box("layer40", {0, 0})->gameObject()->SetLayer(40);

    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (Names_{"layer40", "layer0", "layer3"}));
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0}, 1 << 3)), (Names_{"layer3"}));
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0}, (1 << 3) | 1)), (Names_{"layer0", "layer3"}));
    EXPECT_TRUE(physics.OverlapPointAll({0, 0}, 0).empty());
}

TEST_F(PhysicsTest, OverlapCircleAllFindsShapesTheCircleTouches) {
    Box("box", {2, 0});            // left side at 1.5
    Circle("circle", {0, 2}, 0.5f);  // bottom at 1.5
    Box("far", {3, 3});
    // Both shapes begin 1.5 from the origin, so 1.6 reaches them and 1.4 does not. They share z,
    // so the later-created circle comes first.
    EXPECT_EQ(Names(physics.OverlapCircleAll({0, 0}, 1.6f)), (Names_{"circle", "box"}));
    EXPECT_TRUE(physics.OverlapCircleAll({0, 0}, 1.4f).empty());
    EXPECT_EQ(Names(physics.OverlapCircleAll({2, 0}, 0)), (Names_{"box"}));  // a point
}

TEST_F(PhysicsTest, RaycastAllSortsHitsByDistance) {
    Box("third", {9, 0});                       // entered at x = 8.5
    Circle("first", {3, 0}, 1);                 // entered at x = 2
    Box("second", {6, 0}, {1, 1}, false, 0)->gameObject()->SetRotation(45);  // tip at 6 - 0.707
    Box("off the line", {6, 3});
    Box("behind", {-5, 0});

    // The direction has length 2, but distances are still in world units: the first hit is at 2,
    // not 1.
    auto hits = physics.RaycastAll({0, 0}, {2, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "first");
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "second");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "third");
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 6.0f - std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
    EXPECT_NEAR(hits[2].point.x, 8.5f, 1e-4f);
    EXPECT_NEAR(hits[2].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);

    // Limited distance and fractions.
    auto near = physics.RaycastAll({0, 0}, {1, 0}, 6);
    // The limit of 6 keeps the hits at 2 and 5.293 and drops the one at 8.5; fraction is distance
    // over that limit.
    ASSERT_EQ(near.size(), 2u);
    EXPECT_NEAR(near[0].fraction, 2.0f / 6.0f, 1e-4f);
    // A ray starting inside reports distance 0 and the point of origin.
    RaycastHit2D inside = physics.Raycast({3.2f, 0}, {1, 0});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->gameObject()->name(), "first");
    EXPECT_EQ(inside.distance, 0.0f);
    // Diagonal ray into a rotated box's face.
    auto diagonal = physics.RaycastAll({6, 3}, {0, -1}, 10);
    // The ray goes straight down from the centre of "off the line", which is therefore hit first,
    // then meets the upper tip of "second" at y = 0.707.
    ASSERT_EQ(diagonal.size(), 2u);
    EXPECT_EQ(diagonal[0].collider->gameObject()->name(), "off the line");
    EXPECT_NEAR(diagonal[1].distance, 3.0f - std::sqrt(0.5f), 1e-4f);
    // A zero direction defines no ray and gives an empty result.
    EXPECT_TRUE(physics.RaycastAll({0, 0}, {0, 0}).empty());
}

TEST_F(PhysicsTest, RaycastTiesGoFrontMostFirst) {
    Box("behindSameEdge", {2, 0}, {1, 1}, false, 1);
    Box("frontSameEdge", {2, 0}, {1, 1}, false, -1);
    // Both boxes are entered at x = 1.5, so distance cannot decide between them.
    auto hits = physics.RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "frontSameEdge");
}

// Uses no fixture, because PhysicsTest would install physics before the first check.
TEST(Physics2DInstall, OnePerWorldAndGoneWithIt) {
    EXPECT_EQ(Physics2D::TryCurrent(), nullptr);
    {
        World world;
        EXPECT_EQ(Physics2D::TryCurrent(), nullptr);
        Physics2D& p = Physics2D::Install(world);
        // A second install returns the existing instance instead of replacing it.
        EXPECT_EQ(&Physics2D::Install(world), &p);
        EXPECT_EQ(&Physics2D::Current(), &p);
    }
    World next;
    EXPECT_EQ(Physics2D::TryCurrent(), nullptr);
}

}  // namespace
}  // namespace physics_test
