/*
 * Adds a quarter-second eased turn about z after the base press and release handling. Both targets
 * are fixed angles, so a release ends at 0 whatever the angle before the press.
 */
#include "gameplay/TrashRotation.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

void TrashRotation::OnPointerDown(const engine::PointerEvent& e) {
    TrashOb::OnPointerDown(e);
    engine::Tween::LocalRotateZ(sceneObject(), rotationZ, 0.25f).SetEase(engine::Ease::InOutQuad);
}

void TrashRotation::OnPointerUp(const engine::PointerEvent& e) {
    TrashOb::OnPointerUp(e);
    engine::Tween::LocalRotateZ(sceneObject(), 0, 0.25f).SetEase(engine::Ease::InOutQuad);
}

void TrashRotation::Fields(engine::FieldVisitor& v) {
    TrashOb::Fields(v);
    v.Field("rotationZ", rotationZ);
}
