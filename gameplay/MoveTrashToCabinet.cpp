/*
 * Drags a trash piece within the camera's view and ends the drag once the clamped pointer meets an
 * edge. Throwing runs the base throw first, then changes the sprite's mask interaction.
 */
#include "gameplay/MoveTrashToCabinet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"

namespace {
// Equal up to float rounding: relative 1e-6, or a few of the smallest normal floats near zero.
bool Approximately(float a, float b) {
    // The second term keeps the tolerance above zero, so two zeros still pass the strict
    // comparison.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       8 * std::numeric_limits<float>::min());
}
}  // namespace

void MoveTrashToCabinet::OnPointerDrag(const engine::PointerEvent& e) {
    engine::Camera* cam = engine::Camera::Main();
    if (!isDragging || !cam) return;
    const engine::Vec2 a = cam->ScreenToWorld({0, 0});
    const engine::Vec2 b = cam->ScreenToWorld({engine::Camera::kScreenWidth, engine::Camera::kScreenHeight});
    // Sorted because the screen corners may map to either order, and std::clamp needs low <= high.
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    const engine::Vec2 p = cam->ScreenToWorld(e.screenPosition);
    const engine::Vec2 clamped{std::clamp(p.x, left, right), std::clamp(p.y, bottom, top)};
    sceneObject()->SetPosition({clamped - _offsetDistance, sceneObject()->position().z});
    // Clamping puts an outside pointer exactly on the edge: with right = 5, x = 7 becomes 5 and
    // ends the drag, after the piece has taken its last position.
    if (Approximately(clamped.x, left) || Approximately(clamped.x, right) || Approximately(clamped.y, bottom) ||
        Approximately(clamped.y, top))
        isDragging = false;  // let go at the screen edge
}

void MoveTrashToCabinet::Throw() {
    TrashOb::Throw();
    if (engine::SpriteRenderer* look = Look()) look->maskInteraction = engine::MaskInteraction::VisibleOutsideMask;
}
