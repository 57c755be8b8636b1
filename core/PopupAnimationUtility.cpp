/*
 * Starts scale, alpha and rotation tweens for popups, with the same order of steps in each helper.
 * A null target gives an empty handle; otherwise running tweens are stopped if asked, the start
 * value is written, and the tween towards the end value is built. Because the start value is
 * written at once, the target already shows it while a delay runs.
 */
#include "core/PopupAnimationUtility.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

engine::TweenHandle PopupAnimationUtility::AnimateScale(engine::SceneObject* transform, engine::Ease ease,
                                                        float startScale, float targetScale, float duration,
                                                        float delayTime, bool doKill) {
    if (!transform) return {};
    // Killing comes before the start scale is written, so an older tween cannot carry on and
    // overwrite it. With doKill false, older tweens run on beside the new one.
    if (doKill) engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(transform));
    transform->SetLocalScale({startScale, startScale, startScale});
    engine::TweenHandle tween = engine::Tween::Scale(transform, targetScale, duration).SetEase(ease);
    if (delayTime > 0) tween.SetDelay(delayTime);
    return tween;
}

engine::TweenHandle PopupAnimationUtility::AnimateAlpha(engine::CanvasGroup* canvasGroup, engine::Ease ease,
                                                        float sourceAlpha, float targetAlpha, float duration,
                                                        float delayTime, bool doKill) {
    if (!canvasGroup) return {};
    // The fade below is registered under the canvas group itself, the same target named here, so a
    // repeated call replaces the earlier fade.
    if (doKill) engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(canvasGroup));
    canvasGroup->alpha = sourceAlpha;
    engine::TweenHandle tween =
        engine::Tween::To<float>(
            engine::Ref<engine::Object>(canvasGroup), [canvasGroup] { return canvasGroup->alpha; },
            [canvasGroup](float a) { canvasGroup->alpha = a; }, targetAlpha, duration)
            .SetEase(ease);
    if (delayTime > 0) tween.SetDelay(delayTime);
    return tween;
}

engine::TweenHandle PopupAnimationUtility::AnimateRotation(engine::SceneObject* transform, engine::Ease ease,
                                                           engine::Vec3 startRotation, engine::Vec3 targetRotation,
                                                           float duration, float delayTime, int loopCount,
                                                           engine::LoopType loopType, bool doKill) {
    if (!transform) return {};
    if (doKill) engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(transform));
    transform->SetLocalRotation(startRotation.z);
    // FastBeyond360 keeps the end angle as given: from z 0 to z 360 the object makes one full turn
    // instead of treating 360 as 0 and standing still.
    engine::TweenHandle tween =
        engine::Tween::LocalRotateZ(transform, targetRotation.z, duration, engine::RotateMode::FastBeyond360)
            .SetEase(ease)
            .SetLoops(loopCount, loopType);
    if (delayTime > 0) tween.SetDelay(delayTime);
    return tween;
}
