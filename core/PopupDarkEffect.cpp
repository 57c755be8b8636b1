/*
 * Fades one image between two colours and ties the image object's active state to the fades. Both
 * setters first kill the tweens registered on the image, so an earlier fade does not go on writing
 * the colour. SetActive then starts a new fade, while SetActiveImmediately just writes the end
 * colour. With no image set, both do nothing and IsActive is false.
 */
#include "core/PopupDarkEffect.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

void PopupDarkEffect::Fields(engine::FieldVisitor& visitor) {
    EffectFields(visitor);
    visitor.Field("image", image);
    visitor.Field("enabledColor", enabledColor);
    visitor.Field("disabledColor", disabledColor);
}

engine::TweenHandle PopupDarkEffect::FadeTo(engine::RawImage* target, engine::Color color, float duration) {
    return engine::Tween::To<engine::Color>(
        engine::Ref<engine::Object>(target), [target] { return target->color; },
        [target](engine::Color c) { target->color = c; }, color, duration);
}

void PopupDarkEffect::SetActive(bool flag) {
    engine::RawImage* target = image.get();
    if (!target) return;
    engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(target));
    if (flag) {
        target->gameObject()->SetActive(true);
        // Starts from disabledColor even when the image is already dark, so calling this twice
        // replays the whole fade.
        target->color = disabledColor;
        FadeTo(target, enabledColor, enabledDuration);
    } else {
        target->color = enabledColor;
        // The completion callback holds a Ref, not a raw pointer, because the object may be
        // destroyed before the fade ends.
        engine::Ref<engine::SceneObject> object(target->gameObject());
        FadeTo(target, disabledColor, disabledDuration).OnComplete([object] {
            if (engine::SceneObject* o = object.get()) o->SetActive(false);
        });
    }
}

void PopupDarkEffect::SetActiveImmediately(bool flag) {
    engine::RawImage* target = image.get();
    if (!target) return;
    engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(target));
    target->color = flag ? enabledColor : disabledColor;
}

// Reads the object's active flag, not the colour, so it is still true while a fade-out runs.
bool PopupDarkEffect::IsActive() const {
    const engine::RawImage* target = image.get();
    return target && target->gameObject()->activeSelf();
}
