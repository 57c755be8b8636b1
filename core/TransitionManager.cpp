/*
 * Shows the cover and its sound, then waits in a routine before hiding the cover and running the
 * change.
 */
#include "core/TransitionManager.h"

#include "core/AudioManager.h"
#include "engine/scene/SceneObject.h"

void TransitionManager::PlayTransition(std::function<void()> action) {
    if (engine::SceneObject* cover = objLoading.get()) cover->SetActive(true);
    AudioManager::Instance()->PlaySFX(AudioClipId::Transition);
    StartRoutine(Cover(std::move(action)));
}

void TransitionManager::DisableTransition() {
    if (engine::SceneObject* cover = objLoading.get()) cover->SetActive(false);
}

engine::Routine TransitionManager::Cover(std::function<void()> action) {
    co_await engine::Seconds(kCoverSeconds);
    DisableTransition();
    AudioManager::Instance()->StopEffect();
    // Runs last, so an action that starts another transition does not have its cover hidden by
    // this one.
    if (action) action();
}
