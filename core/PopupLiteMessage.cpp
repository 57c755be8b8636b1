/*
 * Shows a toast by fading its canvas group and switching its parent object on and off. SetText
 * drives it: it cancels the old fade-out, fades in if needed, then queues a delayed fade-out and a
 * timed hide. The two tween handles are the state that tells a later SetText what is still
 * running. ForceClose ends everything at once and leaves the toast ready for the next message.
 */
#include "core/PopupLiteMessage.h"

#include "core/CustomLocalization.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

void PopupLiteMessage::Fields(engine::FieldVisitor& visitor) {
    PopupFields(visitor);
    visitor.Field("messageText", messageText);
    visitor.Field("showDuration", showDuration);
    visitor.Field("fadeOutDuration", fadeOutDuration);
}

engine::TweenHandle PopupLiteMessage::FadeTo(float alpha, float duration) {
    engine::CanvasGroup* group = canvasGroup();
    if (!group) return {};
    return engine::Tween::To<float>(
        engine::Ref<engine::Object>(group), [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
        alpha, duration);
}

namespace {
// The delayed call that hides the toast on time; the fade-out tween may be killed or paused by a
// screen change or a scene load, this call is not.
constexpr const char* kHideCall = "HideToast";
}  // namespace

void PopupLiteMessage::SetText(const std::string& text) {
    if (!parentObject) parentObject = gameObject()->parent();
    if (engine::Text* label = messageText.get()) {
        label->text = text;
        const std::string font = CustomLocalization::GetFont();
        if (!font.empty()) label->font = font;
    }
    // The old fade-out, waiting or running, must go first, or it would hide the new text on the
    // old schedule.
    if (fadeOutTween) {
        fadeOutTween->Kill();
        fadeOutTween.reset();
    }
    engine::SceneObject* parent = parentObject.get();
    // fadeInTween stays set after the fade-in has ended and is cleared when the fade-out starts. A
    // message during the hold therefore skips this block, and one during the fade-out enters it.
    if ((parent && !parent->activeSelf()) || !fadeInTween) {
        if (parent) parent->SetActive(true);
        fadeInTween = FadeTo(1, kFadeInSeconds);
    }
    engine::Ref<PopupLiteMessage> self(this);
    fadeOutTween = FadeTo(0, kFadeOutSeconds)
                       .SetDelay(kHoldSeconds)
                       .OnStart([self] {
                           if (PopupLiteMessage* toast = self.get()) toast->fadeInTween.reset();
                       })
                       .OnComplete([self] {
                           if (PopupLiteMessage* toast = self.get())
                               if (engine::SceneObject* p = toast->parentObject.get()) p->SetActive(false);
                       });
    // One hide call is kept per toast, counted from the latest message: 2.0 + 0.5 = 2.5 seconds.
    // With messages at 0 s and 1 s, it runs at 3.5 s.
    CancelInvoke(kHideCall);
    Invoke(kHideCall, kHoldSeconds + kFadeOutSeconds, [self] {
        if (PopupLiteMessage* toast = self.get()) toast->ForceClose();
    });
}

void PopupLiteMessage::ForceClose() {
    CancelInvoke(kHideCall);
    if (!parentObject) parentObject = gameObject()->parent();
    engine::SceneObject* parent = parentObject.get();
    // An already hidden parent ends the call here, as when the fade-out's own completion came
    // before the timed hide.
    if (!parent || !parent->activeSelf()) return;
    parent->SetActive(false);
    if (engine::CanvasGroup* group = canvasGroup()) {
        // FadeTo registers its tweens on the canvas group, so this one kill covers both fades.
        // Alpha 0 lets the next fade-in start from transparent.
        engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(group));
        group->alpha = 0;
    }
    fadeInTween.reset();
    fadeOutTween.reset();
}
