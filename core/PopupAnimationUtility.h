#pragma once
// Tween shortcuts for the popups' show and hide animations.
#include "engine/scene/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

class PopupAnimationUtility {
public:
    // Optionally stops the object's tweens, sets its local scale to startScale on all axes and tweens
    // it to targetScale (after delayTime when above 0).
    static engine::TweenHandle AnimateScale(engine::SceneObject* transform, engine::Ease ease, float startScale,
                                            float targetScale, float duration, float delayTime = 0,
                                            bool doKill = true);
    // The same for a canvas group's alpha.
    static engine::TweenHandle AnimateAlpha(engine::CanvasGroup* canvasGroup, engine::Ease ease, float sourceAlpha,
                                            float targetAlpha, float duration, float delayTime = 0,
                                            bool doKill = true);
    // Rotation about z (degrees; the transform is 2D, x and y are ignored), allowing full turns.
    static engine::TweenHandle AnimateRotation(engine::SceneObject* transform, engine::Ease ease,
                                               engine::Vec3 startRotation, engine::Vec3 targetRotation, float duration,
                                               float delayTime = 0, int loopCount = 1,
                                               engine::LoopType loopType = engine::LoopType::Restart,
                                               bool doKill = true);
};
