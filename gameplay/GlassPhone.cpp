/*
 * Starts a tween to a y fixed at the call, then deactivates the object without destroying it.
 */
#include "gameplay/GlassPhone.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

void GlassPhone::FallDown(float distance) {
    engine::SceneObject* self = sceneObject();
    engine::Tween::MoveY(self, self->position().y - distance, kFallSeconds).OnComplete([self] { self->SetActive(false); });
}
