/*
 * Converts between world units and logical screen pixels for a centre and a half-height, and picks
 * the camera the static conversions use. Instance, default and main variants share ToScreen and
 * ToWorld, which are inverses of each other, so a change to one needs the matching change in the
 * other.
 */
#include "engine/render/Camera.h"

#include "engine/input/Input.h"
#include "engine/render/detail/Registry.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// World y points up and screen y down, hence the subtraction. With size 9.6 the half width is 5.4,
// so (2.7, 4.8) around centre (0, 0) lands on pixel (810, 480). The size is a divisor and must not
// be 0.
Vec2 ToScreen(Vec2 world, Vec2 center, float size) {
    float halfH = size, halfW = size * (Camera::kScreenWidth / Camera::kScreenHeight);
    return {(world.x - center.x) / halfW * (Camera::kScreenWidth * 0.5f) + Camera::kScreenWidth * 0.5f,
            Camera::kScreenHeight * 0.5f - (world.y - center.y) / halfH * (Camera::kScreenHeight * 0.5f)};
}
Vec2 ToWorld(Vec2 screen, Vec2 center, float size) {
    float halfH = size, halfW = size * (Camera::kScreenWidth / Camera::kScreenHeight);
    return {center.x + (screen.x - Camera::kScreenWidth * 0.5f) / (Camera::kScreenWidth * 0.5f) * halfW,
            center.y + (Camera::kScreenHeight * 0.5f - screen.y) / (Camera::kScreenHeight * 0.5f) * halfH};
}
}  // namespace

Camera::Camera() {
    detail::Registry<Camera>::Add(this);
    // Resolved per call, so it follows whichever camera is main (and survives its destruction).
    if (World* world = World::TryCurrent()) world->input().SetScreenToWorld(&Camera::MainScreenToWorld);
}

void Camera::Fields(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
}

Vec2 Camera::center() const { return sceneObject() ? sceneObject()->position().xy() : Vec2{}; }

Vec2 Camera::WorldToScreen(Vec2 world) const { return ToScreen(world, center(), orthographicSize); }
Vec2 Camera::ScreenToWorld(Vec2 screen) const { return ToWorld(screen, center(), orthographicSize); }

// Starts at the smallest corner: the default size at the origin gives (-5.4, -9.6, 10.8, 19.2).
Rect Camera::viewRect() const {
    Vec2 c = center();
    return {c.x - halfWidth(), c.y - orthographicSize, 2 * halfWidth(), 2 * orthographicSize};
}

// Searched anew on each call, so disabling or retagging a camera takes effect at once; null when
// no camera is active.
Camera* Camera::Main() {
    auto live = [](Camera& c) { return c.isActiveAndEnabled(); };
    if (Camera* tagged = detail::Registry<Camera>::FindFirst(
            [&](Camera& c) { return live(c) && c.sceneObject()->CompareTag("MainCamera"); }))
        return tagged;
    return detail::Registry<Camera>::FindFirst(live);
}

Vec2 Camera::DefaultScreenToWorld(Vec2 screen) { return ToWorld(screen, {}, kDefaultOrthographicSize); }
Vec2 Camera::DefaultWorldToScreen(Vec2 world) { return ToScreen(world, {}, kDefaultOrthographicSize); }

Vec2 Camera::MainScreenToWorld(Vec2 screen) {
    Camera* c = Main();
    return c ? c->ScreenToWorld(screen) : DefaultScreenToWorld(screen);
}

Vec2 Camera::MainWorldToScreen(Vec2 world) {
    Camera* c = Main();
    return c ? c->WorldToScreen(world) : DefaultWorldToScreen(world);
}

}  // namespace engine
