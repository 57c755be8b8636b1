#pragma once
// What shows behind the popups: a darkening overlay or a blurred picture of the game.
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

class PopupBackgroundEffect : public engine::Behaviour {
public:
    float enabledDuration = 0.25f;
    float disabledDuration = 0.25f;

    // Animated where the effect has an animation.
    virtual void SetActive(bool flag) = 0;
    virtual void SetActiveImmediately(bool flag) = 0;
    virtual bool IsActive() const = 0;

protected:
    void EffectFields(engine::FieldVisitor& visitor) {
        visitor.Field("enabledDuration", enabledDuration);
        visitor.Field("disabledDuration", disabledDuration);
    }
};
