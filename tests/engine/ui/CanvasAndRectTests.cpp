// Canvas scaling and rectangle placement: anchors, pivot, nesting, conversions and the two-way link
// between anchoredPosition and the object's local position.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

struct ScaleCase {
    Vec2 screen;
    float match;
    float scale;
};

TEST(CanvasScaler, ScaleFactorTable) {
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},     {{1080, 1920}, 1.0f, 1.0f},
        {{540, 960}, 0.0f, 0.5f},       {{540, 960}, 1.0f, 0.5f},
        {{1080, 1800}, 0.0f, 1.0f},     {{1080, 1800}, 1.0f, 0.9375f},
        {{1080, 1800}, 0.5f, std::sqrt(0.9375f)},
        {{1080, 2340}, 0.0f, 1.0f},     {{1080, 2340}, 1.0f, 1.21875f},
        {{1536, 2048}, 0.0f, 1536.0f / 1080}, {{1536, 2048}, 1.0f, 2048.0f / 1920},
        {{1536, 2048}, 0.5f, std::sqrt(1536.0f / 1080 * 2048.0f / 1920)},
        {{1080, 1920}, 7.0f, 1.0f},     {{2160, 1920}, 2.0f, 1.0f},  // match is clamped to 0..1
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, {1080, 1920}, c.match), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiFixture, CanvasFollowsTheScreenAndItsMatchValue) {
    ui->SetScreenSize({1080, 1800});
    auto* full = Box("full", canvasObject, {}, {0, 0});
    RectTransform::Of(full)->StretchToParent();
    canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->scaleFactor(), 0.9375f, 1e-5f);
    EXPECT_NEAR(canvas->size().x, 1152.0f, 1e-2f);  // canvas units widen when matching height
    // The 1080x1800 screen sits centred in the logical screen.
    EXPECT_RECT_NEAR(RectTransform::Of(full)->ScreenRect(), (Rect{0, 60, 1080, 1800}), 1e-2f);
    // A 100-unit box is 93.75 screen pixels.
    auto* box = Box("box", canvasObject, {}, {100, 100});
    EXPECT_NEAR(RectTransform::Of(box)->ScreenRect().width, 93.75f, 1e-3f);
    canvas->matchWidthOrHeight = 0;
    EXPECT_NEAR(RectTransform::Of(box)->ScreenRect().width, 100.0f, 1e-3f);
}

// The UI pass is a service of its world: the screen size it sets holds in that world only, and a
// world made after it starts with none of its own until it installs one, which takes the clicks.
TEST(UiSystemService, EachWorldHasItsOwnScreenAndPointerPass) {
    {
        World world;
        UiSystem& ui = UiSystem::Install(world);
        EXPECT_EQ(&UiSystem::Install(world), &ui) << "one per world";
        EXPECT_EQ(UiSystem::TryCurrent(), &ui);
        ui.SetScreenSize({540, 960});
        auto* canvasObject = SceneObject::Create("Canvas");
        EXPECT_NEAR(canvasObject->AddComponent<Canvas>()->scaleFactor(), 0.5f, 1e-5f);
    }
    EXPECT_EQ(UiSystem::TryCurrent(), nullptr);
    EXPECT_EQ(UiSystem::ScreenSize(), UiSystem::kLogicalScreen);

    World world;
    auto* canvasObject = SceneObject::Create("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f) << "no UI pass yet: the logical screen";
    auto* buttonObject = UiFixture::Box("button", canvasObject, {}, {400, 200});
    buttonObject->AddComponent<Image>();
    int clicks = 0;
    buttonObject->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    const Vec2 centre = UiSystem::kLogicalScreen * 0.5f;
    for (const bool installed : {false, true}) {
        if (installed) {
            EXPECT_EQ(UiSystem::Install(world).screenSize(), UiSystem::kLogicalScreen);
        }
        world.input().InjectPointerDown(centre);
        world.Tick(1.0 / 60);
        world.input().InjectPointerUp(centre);
        world.Tick(1.0 / 60);
        EXPECT_EQ(clicks, installed ? 1 : 0);
    }
}

struct PlaceCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect screen;  // y down, x/y the top-left on screen
};

TEST_F(UiFixture, AnchorsAndPivotGiveTheScreenRect) {
    const PlaceCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"centre moved up-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {540, 860, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 20, 100, 50}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {970, 1860, 100, 50}},
        {"pivot off the anchor", {0, 0}, {0, 0}, {1, 1}, {300, 300}, {100, 100}, {200, 1620, 100, 100}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 200}, {0, 50, 1080, 200}},
        {"left column", {0, 0}, {0.25f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 270, 1920}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = RectTransform::Of(SceneObject::Create(c.name, canvasObject));
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.position);
        EXPECT_RECT_NEAR(rt->ScreenRect(), c.screen, 1e-3f);
    }
}

TEST_F(UiFixture, NestedRectsScaleAndConvertPoints) {
    // Parent 400x200 at the centre, scaled 2x: a child stretched with 10-unit insets.
    auto* parent = Box("parent", canvasObject, {0, 0}, {400, 200});
    parent->SetLocalScale({2, 2, 1});
    auto* child = RectTransform::Of(SceneObject::Create("child", parent));
    child->StretchToParent(10, 10, 10, 10);
    EXPECT_RECT_NEAR(child->ScreenRect(), (Rect{540 - 380, 960 - 180, 760, 360}), 1e-3f);
    EXPECT_EQ(child->size(), (Vec2{380, 180}));

    Vec2 local;
    ASSERT_TRUE(child->ScreenPointToLocalPoint({540 + 100, 960 - 50}, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);  // y up in local units, halved by the parent's scale
    EXPECT_NEAR(local.y, 25, 1e-3f);
    Vec2 back = child->LocalPointToScreen(local);
    EXPECT_NEAR(back.x, 640, 1e-3f);
    EXPECT_NEAR(back.y, 910, 1e-3f);
    EXPECT_TRUE(child->ContainsScreenPoint({540 + 370, 960}));
    EXPECT_FALSE(child->ContainsScreenPoint({540 + 390, 960}));

    // A quarter turn of the parent turns the child's rectangle on screen.
    parent->SetLocalRotation(90);
    EXPECT_RECT_NEAR(child->ScreenRect(), (Rect{540 - 180, 960 - 380, 360, 760}), 1e-2f);
}

TEST_F(UiFixture, LocalPositionAndAnchoredPositionStayLinked) {
    auto* parent = Box("parent", canvasObject, {0, 0}, {400, 400});
    auto* rt = RectTransform::Of(SceneObject::Create("child", parent));
    rt->SetAnchors({0, 1}, {0, 1});  // the parent's top-left corner
    rt->SetSizeDelta({50, 50});
    rt->SetAnchoredPosition({20, -30});
    EXPECT_EQ(rt->sceneObject()->localPosition().xy(), (Vec2{-180, 170}));

    // A move of the local position (a tween) moves the anchored position by as much.
    rt->sceneObject()->SetLocalPosition({-170, 150, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{30, -50}));

    // The parent grows: the child keeps its distance to the top-left corner.
    RectTransform::Of(parent)->SetSizeDelta({600, 600});
    Frame();
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{30, -50}));
    EXPECT_EQ(rt->sceneObject()->localPosition().xy(), (Vec2{-270, 250}));
    EXPECT_RECT_NEAR(rt->ScreenRect(), (Rect{540 - 300 + 30 - 25, 960 - 300 + 50 - 25, 50, 50}), 1e-3f);
}

TEST_F(UiFixture, OffsetsEdgeTheRectAgainstItsAnchors) {
    auto* rt = RectTransform::Of(SceneObject::Create("panel", canvasObject));
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetOffsetMin({40, 100});
    rt->SetOffsetMax({-60, -200});
    EXPECT_RECT_NEAR(rt->ScreenRect(), (Rect{40, 200, 980, 1620}), 1e-3f);
    EXPECT_EQ(rt->offsetMin(), (Vec2{40, 100}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-60, -200}));
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
    EXPECT_NEAR(rt->size().x, 500, 1e-3f);
}

TEST_F(UiFixture, SmallerScreensStillReportLogicalPixels) {
    ui->SetScreenSize({540, 960});  // half size: canvas scale 0.5, drawn back at 2x into the logical screen
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f);
    auto* box = Box("box", canvasObject, {100, 200}, {10, 10});
    EXPECT_RECT_NEAR(RectTransform::Of(box)->ScreenRect(), (Rect{635, 755, 10, 10}), 1e-3f);
    Vec2 local;
    ASSERT_TRUE(RectTransform::Of(box)->ScreenPointToLocalPoint({640, 760}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(UiFixture, RootCanvasObjectMapsCanvasUnitsIntoTheWorld) {
    auto* box = Box("box", canvasObject, {100, 200}, {10, 10});
    Frame();
    // Without a camera the default view applies: the screen centre is the origin, 100 px per unit.
    Vec3 world = box->position();
    EXPECT_NEAR(world.x, 1, 1e-4f);
    EXPECT_NEAR(world.y, 2, 1e-4f);
    // A world object placed at a UI element's world position shows at the same screen point.
    Vec2 screen = Camera::MainWorldToScreen(world.xy());
    Vec2 ui = RectTransform::Of(box)->ScreenPosition();
    EXPECT_NEAR(screen.x, ui.x, 1e-2f);
    EXPECT_NEAR(screen.y, ui.y, 1e-2f);

    auto* cameraObject = SceneObject::Create("camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->SetPosition({5, -3, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 4.8f;  // 200 px per unit
    Frame();
    world = box->position();
    EXPECT_NEAR(world.x, 5 + 0.5f, 1e-4f);
    EXPECT_NEAR(world.y, -3 + 1, 1e-4f);
}

}  // namespace
