/*
 * Wires the unlock popup's three buttons and turns them into calls to the opener's hooks. Both
 * unlock buttons go through Accept, which raises AcceptEvent and then closes; the close button
 * reaches the same CloseInternal through the interstitial helper. CloseInternal is therefore where
 * the paths meet: it closes, raises DenyEvent and puts the game back into Playing. The opener
 * fills in the texts and picture through one of the SetMessage overloads.
 */
#include "meta/PopupUnlockLevel.h"

#include <any>
#include <functional>

#include "ads/AdvertisementManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "meta/detail/MetaAds.h"
#include "services/Tracker.h"

void PopupUnlockLevel::Fields(engine::FieldVisitor& v) {
    PopupFields(v);
    v.Field("image", image);
    v.Field("txtMessage", txtMessage);
    v.Field("txtButtonShow", txtButtonShow);
    v.Field("txtAdCount", txtAdCount);
    v.Field("unlockButton", unlockButton);
    v.Field("unlockAllButton", unlockAllButton);
    v.Field("closeButton", closeButton);
}

void PopupUnlockLevel::OnCreate() {
    ScalePopup::OnCreate();
    engine::Ref<PopupUnlockLevel> self(this);
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (PopupUnlockLevel::*handler)()) {
        // A template without this button simply gets no listener. The listener looks the popup up
        // again on each click, so a click that finds no popup does nothing.
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, handler] {
                if (PopupUnlockLevel* popup = self.get()) (popup->*handler)();
            });
    };
    bind(unlockButton, &PopupUnlockLevel::BtnUnlockByAd);
    bind(unlockAllButton, &PopupUnlockLevel::BtnUnlockAllByAd);
    bind(closeButton, &PopupUnlockLevel::BtnClose);
}

void PopupUnlockLevel::OnStart() { AdvertisementManager::Instance()->ShowMrecAdOverBanner(); }

void PopupUnlockLevel::SetPictureAndMessage(const std::shared_ptr<engine::Sprite>& bgRoom, const std::string& message) {
    if (engine::Text* text = txtMessage.get()) text->text = message;
    if (engine::Image* picture = image.get()) picture->sprite = bgRoom;
}

void PopupUnlockLevel::SetMessage(const std::shared_ptr<engine::Sprite>& bgRoom, const std::string& message, int) {
    SetPictureAndMessage(bgRoom, message);
}

void PopupUnlockLevel::SetMessage(const std::shared_ptr<engine::Sprite>& bgRoom, const std::string& message,
                                  const std::string& adCount) {
    SetPictureAndMessage(bgRoom, message);
    if (engine::Text* text = txtAdCount.get()) text->text = adCount;
}

void PopupUnlockLevel::SetMessage(const std::shared_ptr<engine::Sprite>& bgRoom, const std::string& message,
                                  const std::string& btnShow, const std::string&) {
    SetPictureAndMessage(bgRoom, message);
    if (engine::Text* text = txtButtonShow.get()) text->text = btnShow;
}

// Takes down the ad that OnStart put up. It sits here rather than in the button handlers so that a
// close made by the popup system hides the ad too.
void PopupUnlockLevel::Close(bool forceDestroying) {
    ScalePopup::Close(forceDestroying);
    AdvertisementManager::Instance()->HideMrecAd();
}

void PopupUnlockLevel::Accept(bool all) {
    // The argument tells the opener which button was pressed: false for this one, true for all.
    // Without a handler the popup still closes.
    if (AcceptEvent) {
        // Copied: the handler may replace the popup's hooks.
        std::function<void(const std::any&)> accept = AcceptEvent;
        accept(std::any(all));
    }
    CloseInternal();
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupUnlockLevel::BtnUnlockByAd() { Accept(false); }
void PopupUnlockLevel::BtnUnlockAllByAd() { Accept(true); }

void PopupUnlockLevel::BtnClose() {
    engine::Ref<PopupUnlockLevel> self(this);
    // The close is handed over as a callback, so the popup goes when the helper runs it, not at
    // the click; the sound below does not wait for it.
    meta::detail::ShowInterstitialAdInHome(
        kClosePlacement,
        [self] {
            if (PopupUnlockLevel* popup = self.get()) popup->CloseInternal();
        },
        [] { Tracker::TrackAdInterstitial(kClosePlacement); });
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupUnlockLevel::CloseInternal() {
    ScalePopup::CloseInternal();
    // Accept comes through here as well, so a set DenyEvent also follows an AcceptEvent. The hook
    // is copied for the same reason as there.
    if (DenyEvent) {
        std::function<void(const std::any&)> deny = DenyEvent;
        deny(std::any(false));
    }
    GameManager::SwitchGameState(GameState::Playing);
}
