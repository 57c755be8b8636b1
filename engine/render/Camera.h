#pragma once
// Orthographic 2D camera looking at its object's x, y. The logical screen is 1080x1920 pixels
// (y down); an orthographic size of 9.6 (half the view height in world units) gives 100 px per unit.
// The main camera (first active camera tagged "MainCamera", else the first active camera) drives the
// world view and Input's screen-to-world conversion.
#include <memory>
#include <string_view>

#include "engine/render/RenderTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class Camera final : public Component {
public:
    static constexpr float kScreenWidth = 1080.0f;
    static constexpr float kScreenHeight = 1920.0f;
    static constexpr float kDefaultOrthographicSize = 9.6f;

    Camera();
    TH_COMPONENT(Camera)
    void Fields(FieldVisitor& visitor) override;

    float orthographicSize = kDefaultOrthographicSize;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
    // When set, the world is drawn into this target instead of the screen (screen items still
    // go to the screen).
    std::shared_ptr<RenderTarget> targetTexture;

    Vec2 center() const;
    float aspect() const { return kScreenWidth / kScreenHeight; }
    float halfWidth() const { return orthographicSize * aspect(); }
    // Logical screen pixels (y down) <-> world units.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 WorldToScreen(Vec3 world) const { return WorldToScreen(world.xy()); }
    Vec2 ScreenToWorld(Vec2 screen) const;
    // World rectangle in view.
    Rect viewRect() const;

    static Camera* Main();
    // The same conversions for a camera at (0, 0) with the default size (no camera in the scene).
    static Vec2 DefaultScreenToWorld(Vec2 screen);
    static Vec2 DefaultWorldToScreen(Vec2 world);
    // Conversion through whichever camera is main at the time of the call.
    static Vec2 MainScreenToWorld(Vec2 screen);
    static Vec2 MainWorldToScreen(Vec2 world);
};

}  // namespace engine
