/*
 * Adds a tilt, a sorting change and a dirt overlay to the wiping tool. Press and release drive the
 * first two; the overlay starts transparent and changes only through UpdateDirtyTool.
 */
#include "gameplay/CleanToolAirpod.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

void CleanToolAirpod::OnStart() {
    if (toolDirty) toolDirty->color = engine::Color{1, 1, 1, 0};
}

void CleanToolAirpod::OnPointerDown(const engine::PointerEvent& e) {
    CleanObject::OnPointerDown(e);  // nothing unless playing; the tilt below comes anyway
    engine::Tween::LocalRotateZ(sceneObject(), rotationZ, 0.5f).SetEase(engine::Ease::InOutQuad);
    if (sprRend) sprRend->sortingOrder = kHeldOrder;
}

// The tilt returns to 0, so the tool's rest rotation has to be 0.
void CleanToolAirpod::OnPointerUp(const engine::PointerEvent& e) {
    CleanObject::OnPointerUp(e);
    ChangeAnim("default");
    sceneObject()->SetLocalScale(_defaultScale);
    engine::Tween::LocalRotateZ(sceneObject(), 0, 0.5f).SetEase(engine::Ease::InOutQuad);
    if (sprRend) sprRend->sortingOrder = kRestOrder;
}

void CleanToolAirpod::UpdateDirtyTool(float curPercent, float winPercent) {
    if (!toolDirty) return;
    // Progress 45 towards a goal of 90 gives 0.5, and 95 is clamped to 1. The test on winPercent
    // keeps a zero goal out of the division.
    const float alpha = winPercent > 0 ? std::clamp(curPercent / winPercent, 0.0f, 1.0f) : 1.0f;
    toolDirty->color = engine::Color{1, 1, 1, alpha};
}

void CleanToolAirpod::Fields(engine::FieldVisitor& v) {
    CleanObject::Fields(v);
    v.Field("rotationZ", rotationZ);
    v.Field("toolDirty", toolDirty);
}
