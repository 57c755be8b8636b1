/*
 * Plays a one-time opening: the release starts the turn, and the turn's completion shows the
 * water.
 */
#include "gameplay/Valve.h"

#include "core/AudioManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "gameplay/PlayHost.h"

void Valve::OnPointerDown(const engine::PointerEvent&) {
    if (!PlayHost::IsPlaying() || !canUse) return;
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickTrash, 1);
    sceneObject()->SetLocalScale({1.2f, 1.2f, 1});
}

void Valve::OnPointerUp(const engine::PointerEvent&) {
    if (!PlayHost::IsPlaying() || !canUse) return;
    sceneObject()->SetLocalScale({1, 1, 1});
    if (isUnlock) return;
    isUnlock = true;
    // The callback holds its own Ref, so it does not depend on the valve and can check that the
    // water still exists.
    engine::Ref<engine::SceneObject> shown = water;
    engine::Tween::LocalRotateZ(sceneObject(), 120, 1).OnComplete([shown] {
        if (shown) shown->SetActive(true);
    });
    // Blocks further presses immediately, while the turn is still running.
    canUse = false;
}

void Valve::Fields(engine::FieldVisitor& v) {
    BaseObDeran::Fields(v);
    v.Field("water", water);
    v.Field("canUse", canUse);
    v.Field("isUnlock", isUnlock);
}
