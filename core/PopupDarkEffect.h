#pragma once
// Darkens the screen behind the popups: the image fades from transparent to enabledColor and back,
// and is hidden once a fade-out has ended.
#include "core/PopupBackgroundEffect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RawImage.h"

class PopupDarkEffect : public PopupBackgroundEffect {
public:
    TH_COMPONENT(PopupDarkEffect)
    void Fields(engine::FieldVisitor& visitor) override;

    engine::Ref<engine::RawImage> image;  // full screen
    engine::Color enabledColor{0, 0, 0, 0.647f};
    engine::Color disabledColor{0, 0, 0, 0};

    void SetActive(bool flag) override;
    // Sets the colour at once; leaves the image's visibility alone.
    void SetActiveImmediately(bool flag) override;
    bool IsActive() const override;

private:
    engine::TweenHandle FadeTo(engine::RawImage* target, engine::Color color, float duration);
};
