/*
 * Animates a popup panel in and out by scale and delays the real close until the closing animation
 * has ended. Show resets the state and sets canClose on completion. Close starts one hide
 * animation, and its completion hands over to PopupBase::Close. Further Close calls during that
 * time only add to hideForDestroy_.
 */
#include "core/PopupNoConnection.h"

#include "core/PopupAnimationUtility.h"
#include "engine/scene/SceneObject.h"

void PopupNoConnection::Fields(engine::FieldVisitor& visitor) {
    PopupFields(visitor);
    visitor.Field("panel", panel);
    visitor.Field("closeButton", closeButton);
}

void PopupNoConnection::OnCreate() {
    PopupBase::OnCreate();
    engine::Ref<PopupNoConnection> self(this);
    if (engine::Button* button = closeButton.get())
        button->onClick.AddListener([self] {
            if (PopupNoConnection* popup = self.get()) popup->CloseInternal();
        });
}

engine::SceneObject* PopupNoConnection::Panel() const {
    engine::SceneObject* set = panel.get();
    return set ? set : gameObject();
}

void PopupNoConnection::Show() {
    // The same instance can be shown again after a temporary hide, so each Show starts with clean
    // flags.
    canClose = false;
    hiding_ = false;
    hideForDestroy_ = false;
    engine::Ref<PopupNoConnection> self(this);
    PopupAnimationUtility::AnimateScale(Panel(), engine::Ease::OutBack, kShowFrom, 1, kAnimationSeconds)
        .OnComplete([self] {
            if (PopupNoConnection* popup = self.get()) popup->canClose = true;
        });
}

void PopupNoConnection::Close(bool forceDestroying) {
    // A request to destroy is never weakened: Close(false) followed by Close(true) during the
    // animation ends in PopupBase::Close(true).
    hideForDestroy_ = hideForDestroy_ || forceDestroying;
    if (hiding_) return;  // the running hide ends with the strongest close asked for
    hiding_ = true;
    canClose = false;
    engine::SceneObject* target = Panel();
    engine::Ref<PopupNoConnection> self(this);
    // Starts from the panel's current scale, so a close during the show animation does not jump to
    // 1 first.
    PopupAnimationUtility::AnimateScale(target, engine::kDefaultEase, target->localScale().x, kHideTo,
                                        kAnimationSeconds)
        .OnComplete([self] {
            PopupNoConnection* popup = self.get();
            if (!popup) return;
            popup->hiding_ = false;
            const bool destroy = popup->hideForDestroy_;
            popup->hideForDestroy_ = false;
            // The qualified name calls the base version. A plain Close would enter this override
            // again and start another hide animation.
            popup->PopupBase::Close(destroy);
        });
}
