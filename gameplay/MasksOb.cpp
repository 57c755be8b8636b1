/*
 * Slides a mask group to a position, keeping the running tween in one handle so that a new move
 * can stop it.
 */
#include "gameplay/MasksOb.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

void MasksOb::Move(engine::Vec2 pos, float duration, float delay, engine::Ease ease, bool isActiveEnd,
                   std::function<void()> callBack) {
    engine::SceneObject* self = sceneObject();
    // Shown at once, not after the delay, so the group waits visibly at its old position.
    self->SetActive(true);
    move_.Kill();
    move_ = engine::Tween::Move(self, {pos, self->position().z}, duration)
                .SetEase(ease)
                .SetDelay(delay)
                .OnComplete([self, isActiveEnd, callBack = std::move(callBack)] {
                    // The callback runs before the final SetActive, so isActiveEnd overrides
                    // whatever active state the callback gave the group.
                    if (callBack) callBack();
                    self->SetActive(isActiveEnd);
                });
}

void MasksOb::Fields(engine::FieldVisitor& v) {
    v.Field("masks", masks);
    v.Field("newMasks", newMasks);
    v.Field("posAppear", posAppear);
    v.Field("posDisAppear", posDisAppear);
}
