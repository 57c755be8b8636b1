/*
 * Runs UI code in a real world without a window: pointer events are injected into the world's
 * input and a tick lets the UI react. SetUp makes the root canvas that tests hang their objects
 * on, so a fixture that overrides it must call this one first. Each pointer helper injects one
 * event and then runs one frame, so its effects can be checked as soon as it returns. Draw
 * collects the draw list without ticking, and Bounds and EXPECT_RECT_NEAR serve to compare
 * rectangles.
 */
#pragma once
// A world with the UI installed and one root canvas at the 1080x1920 reference, plus helpers to
// build rectangles and drive the pointer one frame at a time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

struct UiFixture : ::testing::Test {
    World world;
    // Declared after world because members are initialised in order and Install needs a finished
    // World.
    UiSystem* ui = &UiSystem::Install(world);
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        canvasObject = SceneObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        RectTransform::Of(canvasObject);
    }

    // Anchored at one point of the parent (default: its centre) with the pivot at the centre.
    static SceneObject* Box(const char* name, SceneObject* parent, Vec2 position, Vec2 size,
                            Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* rt = RectTransform::Of(o);
        rt->SetPivot(pivot);
        rt->Place(anchor, position, size);
        return o;
    }
    // Uses Box's default anchor and pivot, so position is the offset from the parent's centre to
    // the panel's centre, with y up. For another anchor, call Place on the returned image's
    // rectTransform.
    static Image* Panel(const char* name, SceneObject* parent, Vec2 position, Vec2 size, Color color = Color::White()) {
        auto* image = Box(name, parent, position, size)->AddComponent<Image>();
        image->color = color;
        return image;
    }

    void Frame(double dt = 1.0 / 60) { world.Tick(dt); }
    void Down(Vec2 p) {
        world.input().InjectPointerDown(p);
        Frame();
    }
    void Move(Vec2 p) {
        world.input().InjectPointerMove(p);
        Frame();
    }
    void Up(Vec2 p) {
        world.input().InjectPointerUp(p);
        Frame();
    }
    // Takes two frames, so press and release are seen in separate ticks.
    void Tap(Vec2 p) {
        Down(p);
        Up(p);
    }
    DrawList Draw() {
        DrawList list;
        ui->BuildDrawList(list);
        return list;
    }
};

// Smallest upright rectangle around the item's corners, whatever their order or rotation. It
// starts from the first corner and not from zero, or an item away from the origin would be
// stretched to reach it. Corners spanning x 10..30 and y 5..25 give {10, 5, 20, 20}.
inline Rect Bounds(const DrawItem& item) {
    float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
    for (auto& c : item.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Each rectangle is evaluated once, and all four parts are reported even if the first differs. A
// braced Rect needs its own parentheses, because the preprocessor splits arguments at the commas
// inside braces.
#define EXPECT_RECT_NEAR(actual, expected, tol)                  \
    do {                                                         \
        const ::engine::Rect a_ = (actual), e_ = (expected);     \
        EXPECT_NEAR(a_.x, e_.x, tol) << "x";                     \
        EXPECT_NEAR(a_.y, e_.y, tol) << "y";                     \
        EXPECT_NEAR(a_.width, e_.width, tol) << "width";         \
        EXPECT_NEAR(a_.height, e_.height, tol) << "height";      \
    } while (0)

}  // namespace engine::test
