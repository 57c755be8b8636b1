/*
 * Instantiates one JSON tree, a root with two children, through Template and checks that its
 * colliders and body took over the values. Plain fields are read back through getters, while the
 * offset and the polygon points are proved by point queries.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/World.h"
#include "engine/scene/Template.h"

using namespace engine;

TEST(PhysicsTemplate, CollidersAndBodyLoadTheirFields) {
    World world;
    auto tree = nlohmann::json::parse(R"({
        "name": "Trash",
        "components": [
            {"type": "BoxCollider2D", "size": [2, 3], "offset": [0.5, 0], "isTrigger": true},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5}
        ],
        "children": [
            {"name": "Round", "components": [{"type": "CircleCollider2D", "radius": 1.5}]},
            {"name": "Poly", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]}
        ]
    })");
    TemplateResult result = Template::InstantiateJson(tree, "trash.json");
    ASSERT_TRUE(result) << result.ErrorText();
    auto* box = result.object->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), (Vec2{2, 3}));
    EXPECT_TRUE(box->isTrigger());
    // Size (2, 3) with offset 0.5 spans x from -0.5 to 1.5; centred on the object it would end at
    // 1 and miss this point.
    EXPECT_TRUE(box->OverlapPoint({1.4f, 1.4f}));   // offset moved the box right
    EXPECT_FALSE(box->OverlapPoint({-0.6f, 0}));
    auto* body = result.object->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(result.object->Find("Round")->GetComponent<CircleCollider2D>()->radius(), 1.5f);
    auto* poly = result.object->Find("Poly")->GetComponent<PolygonCollider2D>();
    // The slanted edge is x + y = 1, so a sum of 0.4 is inside and 1.6 outside, though both points
    // lie in the bounding square.
    EXPECT_TRUE(poly->OverlapPoint({0.2f, 0.2f}));
    EXPECT_FALSE(poly->OverlapPoint({0.8f, 0.8f}));
}
