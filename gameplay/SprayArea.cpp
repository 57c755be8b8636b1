/*
 * Filters trigger contacts by tag and keeps the outcome in isCol, which a spray tool can poll
 * every frame.
 */
#include "gameplay/SprayArea.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/HoldObject.h"

namespace {
// A null collider, or one without a scene object, counts as no area.
bool IsArea(const engine::Collider2D* other) {
    return other && other->sceneObject() && other->sceneObject()->CompareTag(HoldObject::kAreaTag);
}
}  // namespace

void SprayArea::OnTriggerEnter(engine::Collider2D* other) {
    if (IsArea(other)) isCol = true;
}

void SprayArea::OnTriggerExit(engine::Collider2D* other) {
    if (IsArea(other)) isCol = false;
}

void SprayArea::Fields(engine::FieldVisitor& v) { v.Field("isCol", isCol); }
