/*
 * Shows the room-complete message and holds it open until OK is pressed. OK first tells the opener
 * through AcceptEvent and then closes the popup, which sets the game state back to Playing.
 */
#include "meta/PopupNextRoom.h"

#include <any>
#include <functional>

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/PopupAnimationUtility.h"

void PopupNextRoom::Fields(engine::FieldVisitor& v) {
    PopupFields(v);
    v.Field("okButton", okButton);
}

void PopupNextRoom::OnCreate() {
    PopupBase::OnCreate();
    engine::Ref<PopupNextRoom> self(this);
    if (engine::Button* b = okButton.get())
        b->onClick.AddListener([self] {
            if (PopupNextRoom* popup = self.get()) popup->BtnOK();
        });
}

void PopupNextRoom::Show() {
    canClose = false;
    engine::Ref<PopupNextRoom> self(this);
    PopupAnimationUtility::AnimateScale(gameObject(), engine::Ease::OutBack, kShowFrom, 1, kAnimationSeconds)
        .OnComplete([self] {
            // The end of the animation does not unlock the popup; BtnOK and CloseInternal do.
            if (PopupNextRoom* popup = self.get()) popup->canClose = false;
        });
}

void PopupNextRoom::BtnOK() {
    canClose = true;
    if (AcceptEvent) {
        // Copied: the handler may replace the popup's hooks.
        std::function<void(const std::any&)> accept = AcceptEvent;
        // The handler receives a bool inside std::any, and it runs before the close, so it may
        // close this popup itself.
        accept(std::any(true));
    }
    CloseInternal();
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupNextRoom::CloseInternal() {
    canClose = true;
    // An accept handler that already closed this popup leaves the popup below alone.
    if (!IsDestroyed()) PopupBase::CloseInternal();
    // Runs even when the handler has already destroyed the popup, so play resumes on either path.
    GameManager::SwitchGameState(GameState::Playing);
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}
