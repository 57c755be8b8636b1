/*
 * Runs a popup's show and close as scale tweens and puts off the base close until the shrink has
 * ended. hiding_ marks a close in progress: Close sets it, a new show clears it, and the callback
 * at the end of the hide goes on only while it is still set.
 */
#include "meta/ScalePopup.h"

#include "core/PopupAnimationUtility.h"

void ScalePopup::Show() { ShowScale(kShowFrom, true); }

void ScalePopup::ShowScale(float from, bool allowCloseAtEnd) {
    canClose = false;
    hiding_ = false;  // a replayed show (after HideTemporary) takes over from a hide
    engine::Ref<ScalePopup> self(this);
    PopupAnimationUtility::AnimateScale(gameObject(), engine::Ease::OutBack, from, 1, kAnimationSeconds)
        .OnComplete([self, allowCloseAtEnd] {
            if (ScalePopup* popup = self.get(); popup && allowCloseAtEnd) popup->canClose = true;
        });
}

void ScalePopup::Close(bool forceDestroying) {
    // Merged before the early return, so Close(false) followed by Close(true) during one hide
    // still ends in PopupBase::Close(true).
    hideForDestroy_ = hideForDestroy_ || forceDestroying;
    if (hiding_) return;
    hiding_ = true;
    engine::Ref<ScalePopup> self(this);
    PopupAnimationUtility::AnimateScale(gameObject(), engine::Ease::OutBack, 1, kHideTo, kAnimationSeconds)
        .OnComplete([self] {
            ScalePopup* popup = self.get();
            if (!popup || !popup->hiding_) return;
            popup->hiding_ = false;
            const bool destroy = popup->hideForDestroy_;
            popup->hideForDestroy_ = false;
            // The qualified call bypasses this class's override, which would start another hide.
            popup->PopupBase::Close(destroy);
        });
}

void ScalePopup::CloseInternal() {
    if (hiding_ || IsDestroyed()) return;
    PopupBase::CloseInternal();
}
