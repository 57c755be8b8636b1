/*
 * Checks how cameras map between world units and the 1080 x 1920 logical screen, which camera
 * input uses for that mapping, and how a tilemap turns points into cells and cells into draw
 * items. World y points up while screen y points down from the top-left corner, so the conversions
 * flip the sign of y. Each test makes its own World before creating objects, so no camera or
 * tilemap carries over.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Tilemap.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {
// The label is needed because a failure is reported at these lines, not at the caller's.
void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}
}  // namespace

TEST(Camera, WorldAndScreenConvertBothWays) {
    World world;
    auto* o = SceneObject::Create("Main Camera");
    auto* cam = o->AddComponent<Camera>();
    // The size is half the view's height in world units, so 9.6 gives 1920 / 19.2 = 100 px per
    // unit. In the last case, at 200 px per unit, (1, 1) lands at 540 + 200 = 740 and 960 - 200 =
    // 760.
    struct Case {
        Vec3 cameraPos;
        float size;
        Vec2 world, screen;
    } cases[] = {
        {{0, 0, -10}, 9.6f, {0, 0}, {540, 960}},
        {{0, 0, -10}, 9.6f, {-5.4f, 9.6f}, {0, 0}},        // top-left corner: 100 px per unit
        {{0, 0, -10}, 9.6f, {5.4f, -9.6f}, {1080, 1920}},
        {{2, -1, -10}, 9.6f, {2, -1}, {540, 960}},         // follows the camera's position
        {{0, 0, -10}, 4.8f, {1, 1}, {740, 760}},           // half size: 200 px per unit
    };
    for (auto& c : cases) {
        o->SetPosition(c.cameraPos);
        cam->orthographicSize = c.size;
        ExpectNear(cam->WorldToScreen(c.world), c.screen, "world to screen");
        ExpectNear(cam->ScreenToWorld(c.screen), c.world, "screen to world");
    }
}

TEST(Camera, MainCameraDrivesInputConversion) {
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* first = SceneObject::Create("a")->AddComponent<Camera>();
    auto* tagged = SceneObject::Create("b");
    tagged->SetTag("MainCamera");
    // Moved away from the origin so that the screen centre gives a different world point for each
    // camera.
    tagged->SetPosition({10, 0, 0});
    tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), tagged->GetComponent<Camera>()) << "the MainCamera tag wins over creation order";
    ExpectNear(world.input().ScreenToWorld({540, 960}), {10, 0}, "through the tagged camera");

    tagged->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    // 640 is 100 px right of the centre, one unit at the camera's default size.
    ExpectNear(world.input().ScreenToWorld({640, 960}), {1, 0}, "through the remaining camera");

    SceneObject::Destroy(first->sceneObject());
    // Destroy only queues the object; the flush removes it without running a frame.
    world.FlushDestroys();
    ExpectNear(world.input().ScreenToWorld({540, 0}), {0, 9.6f}, "no camera left: default view");
}

TEST(Tilemap, CellOfWorldPoint) {
    World world;
    auto* o = SceneObject::Create("grid");
    auto* map = o->AddComponent<Tilemap>();
    // The cell is the floor of (point - object position) / cell size on each axis: 1.2 / 0.5 = 2.4
    // gives 2, and -3 / 2 = -1.5 gives -2, where truncation would give -1.
    struct Case {
        Vec3 objectPos;
        Vec2 cellSize;
        Vec3 point;
        CellPos cell;
    } cases[] = {
        {{0, 0, 0}, {1, 1}, {0.5f, 0.5f, 0}, {0, 0, 0}},
        {{0, 0, 0}, {1, 1}, {0, 0, 0}, {0, 0, 0}},          // a cell includes its lower edges
        {{0, 0, 0}, {1, 1}, {-0.01f, 2.99f, 0}, {-1, 2, 0}},  // negative coordinates floor down
        {{0, 0, 0}, {0.5f, 2}, {1.2f, -3, 0}, {2, -2, 0}},
        {{10, 5, 0}, {1, 1}, {10.5f, 4.5f, 0}, {0, -1, 0}},  // relative to the tilemap's object
    };
    for (auto& c : cases) {
        o->SetPosition(c.objectPos);
        map->cellSize = c.cellSize;
        CellPos got = map->WorldToCell(c.point);
        EXPECT_EQ(got, c.cell) << c.point.x << "," << c.point.y << " -> " << got.x << "," << got.y;
    }
    o->SetPosition({0, 0, 0});
    map->cellSize = {2, 2};
    // The centre lies half a cell past the lower edges: (1 + 0.5) * 2 = 3 and (-1 + 0.5) * 2 = -1.
    Vec3 centre = map->GetCellCenterWorld({1, -1, 0});
    EXPECT_FLOAT_EQ(centre.x, 3);
    EXPECT_FLOAT_EQ(centre.y, -1);
    EXPECT_EQ(map->WorldToCell(centre), (CellPos{1, -1, 0}));
}

TEST(Tilemap, TilesMatricesAndClear) {
    World world;
    auto* map = SceneObject::Create("grid")->AddComponent<Tilemap>();
    auto sprite = Sprite::Create(Texture::Create(100, 100));
    map->SetTile({0, 0, 0}, sprite);
    map->SetTile({3, 1, 0}, sprite);
    map->SetTransformMatrix({3, 1, 0}, Affine2::TRS({0, 0}, 90, {2, 2}));
    map->SetTransformMatrix({7, 7, 0}, Affine2::TRS({0, 0}, 45, {1, 1}));  // no tile: ignored
    EXPECT_EQ(map->tileCount(), 2u);
    // For a quarter turn scaled by 2, b is 2 * sin 90 = 2. The empty cell reads 0, as without
    // rotation; a stored 45 degree turn would give about 0.71.
    EXPECT_FLOAT_EQ(map->GetTransformMatrix({3, 1, 0}).b, 2);
    EXPECT_FLOAT_EQ(map->GetTransformMatrix({7, 7, 0}).b, 0);
    DrawList list;
    map->Submit(list);
    ASSERT_EQ(list.items().size(), 2u);
    // The scaled tile spans 2 units about its cell centre (3.5, 1.5).
    Rect b = map->bounds();
    EXPECT_FLOAT_EQ(b.xMax(), 4.5f);
    EXPECT_FLOAT_EQ(b.yMax(), 2.5f);
    // Setting a null sprite removes the tile.
    map->SetTile({0, 0, 0}, nullptr);
    EXPECT_FALSE(map->HasTile({0, 0, 0}));
    map->ClearAllTiles();
    EXPECT_EQ(map->tileCount(), 0u);
}
