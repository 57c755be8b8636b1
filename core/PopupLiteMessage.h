#pragma once
// The toast: a short message that fades in over everything, holds for two seconds and fades out by
// itself. It sits as the first child of the popup system's add-on layer, which it shows and hides.
// A second message during the hold replaces the text and restarts the hold without a new fade-in;
// one during the fade-out fades in again from the current alpha.
#include <optional>
#include <string>

#include "core/PopupBase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"

class PopupLiteMessage : public PopupBase {
public:
    TH_COMPONENT(PopupLiteMessage)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kFadeInSeconds = 0.35f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFadeOutSeconds = 0.5f;

    engine::Ref<engine::Text> messageText;
    // Authored; the constants above are what runs.
    float showDuration = 2;
    float fadeOutDuration = 0.5f;
    // The running fades; empty when forgotten.
    std::optional<engine::TweenHandle> fadeInTween;
    std::optional<engine::TweenHandle> fadeOutTween;
    // Found on first use: the toast's parent (the add-on layer).
    engine::Ref<engine::SceneObject> parentObject;

    void SetText(const std::string& text);
    // Hides the toast at once when it shows.
    void ForceClose();

private:
    engine::TweenHandle FadeTo(float alpha, float duration);
};
