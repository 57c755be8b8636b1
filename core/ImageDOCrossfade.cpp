/*
 * Lays a copy of the image over itself and drives both alphas from a single tween, so the two
 * pictures stay in step. The callbacks outlive this call, so they hold references and look the
 * objects up again on each run, as either may be gone by then.
 */
#include "core/ImageDOCrossfade.h"


#include "engine/log/Assert.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Lets the complete and kill callbacks both ask for the removal: a reference that is already empty
// is skipped.
void DestroyIfAlive(const engine::Ref<engine::SceneObject>& object) {
    if (engine::SceneObject* o = object.get()) engine::SceneObject::Destroy(o);
}

}  // namespace

engine::TweenHandle ImageDOCrossfade::DOCrossfadeImage(engine::Image* image, std::shared_ptr<engine::Sprite> sprite,
                                                       float duration, std::function<void()> onComplete) {
    // Without an image the caller gets an empty handle and onComplete is not run.
    if (!TH_ASSERT(image, "DOCrossfadeImage needs the image to fade")) return {};
    engine::SceneObject* child = engine::SceneObject::Create(kChildName, image->gameObject());
    child->SetLayer(image->gameObject()->layer());
    engine::RectTransform::Of(child)->StretchToParent();
    auto* clone = child->AddComponent<engine::Image>();
    clone->sprite = sprite;
    clone->type = image->type;
    clone->preserveAspect = image->preserveAspect;
    // The child lies over the image and must not take the pointer hits meant for it.
    clone->raycastTarget = false;
    clone->color = image->color;
    // Must follow the colour copy, which brings the image's own alpha along.
    clone->SetAlpha(0);

    engine::Ref<engine::Image> target(image);
    engine::Ref<engine::Image> fadeIn(clone);
    engine::Ref<engine::SceneObject> temp(child);
    // Shared, because the getter and the setter are separate lambdas that need the same running
    // value after this function returns.
    auto value = std::make_shared<float>(0.0f);
    return engine::Tween::To<float>(
               target, [value] { return *value; },
               [value, target, fadeIn](float v) {
                   *value = v;
                   // At v = 0.25 the child has alpha 0.25 and the image 0.75.
                   if (engine::Image* c = fadeIn.get()) c->SetAlpha(v);
                   if (engine::Image* i = target.get()) i->SetAlpha(1 - v);
               },
               1.0f, duration)
        .OnComplete([target, sprite, temp, onComplete] {
            // The image takes the picture at full alpha before the child goes, so the new picture
            // stays covered by one of them; onComplete comes last and sees the finished state.
            if (engine::Image* i = target.get()) {
                i->sprite = sprite;
                i->SetAlpha(1);
            }
            DestroyIfAlive(temp);
            if (onComplete) onComplete();
        })
        .OnKill([temp] { DestroyIfAlive(temp); });
}
