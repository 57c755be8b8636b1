/*
 * Edits the player's sound, vibration and language settings and leads on to the rating. Each
 * toggle flips its value in the live player record, applies it, and repaints the buttons from the
 * record, so the sprites follow the stored state and not the click. The toggles change the record
 * in memory, while a language change also saves the model. The dropdown index doubles as the
 * LanguageType value, so the order of its options must match that enum.
 */
#include "meta/PopupSetting.h"

#include <exception>

#include "core/AudioManager.h"
#include "core/CustomLocalization.h"
#include "core/LanguageType.h"
#include "core/Model.h"
#include "core/PlayerData.h"
#include "core/PopupAnimationUtility.h"
#include "core/PopupSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "meta/StorePage.h"
#include "platform/Haptics.h"

namespace {

// Does nothing when the button or its Image is missing, so a template may leave out any of the
// toggles.
void SetButtonSprite(const engine::Ref<engine::Button>& button, bool on, const engine::AssetRef<engine::Sprite>& enabled,
                     const engine::AssetRef<engine::Sprite>& disabled) {
    engine::Button* b = button.get();
    engine::Image* image = b ? b->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (image) image->sprite = (on ? enabled : disabled).Shared();
}

}  // namespace

void PopupSetting::Fields(engine::FieldVisitor& v) {
    PopupFields(v);
    v.Field("quitButton", quitButton);
    v.Field("rateButton", rateButton);
    v.Field("musicButton", musicButton);
    v.Field("sfxButton", sfxButton);
    v.Field("vibrateButton", vibrateButton);
    v.Field("languageButton", languageButton);
    v.Field("musicEnabledSprite", musicEnabledSprite);
    v.Field("musicDisabledSprite", musicDisabledSprite);
    v.Field("sfxEnabledSprite", sfxEnabledSprite);
    v.Field("sfxDisabledSprite", sfxDisabledSprite);
    v.Field("vibrateEnabledSprite", vibrateEnabledSprite);
    v.Field("vibrateDisabledSprite", vibrateDisabledSprite);
    v.Field("ddLanguage", ddLanguage);
    v.Field("rateOpensStore", rateOpensStore);
}

void PopupSetting::OnCreate() {
    ScalePopup::OnCreate();
    engine::Ref<PopupSetting> self(this);
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (PopupSetting::*handler)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, handler] {
                if (PopupSetting* popup = self.get()) (popup->*handler)();
            });
    };
    bind(quitButton, &PopupSetting::CloseInternal);
    // The choice is made once, at creation: changing rateOpensStore later does not rebind the
    // button.
    bind(rateButton, rateOpensStore ? &PopupSetting::OnClickRateUsBtn : &PopupSetting::OnRate);
    bind(musicButton, &PopupSetting::ToggleMusic);
    bind(sfxButton, &PopupSetting::ToggleSfx);
    bind(vibrateButton, &PopupSetting::ToggleVibrate);
    if (engine::Dropdown* dd = ddLanguage.get())
        dd->onValueChanged.AddListener([self](int) {
            PopupSetting* popup = self.get();
            // binding_ is true while Show fills in the dropdown, so a value set by code is not
            // taken for the player's choice and saved.
            if (popup && !popup->binding_) popup->OnLanguageChange(popup->ddLanguage.get());
        });
}

// Repaints on each enable, as the record may have changed while the popup was inactive.
void PopupSetting::OnEnable() { UpdateSprites(); }

void PopupSetting::UpdateSprites() {
    const PlayerData* data = PlayerData::current.get();
    // Without a record the buttons keep the sprites they already have.
    if (!data) return;
    const SettingData& s = data->settingData;
    SetButtonSprite(musicButton, s.musicState, musicEnabledSprite, musicDisabledSprite);
    SetButtonSprite(sfxButton, s.soundState, sfxEnabledSprite, sfxDisabledSprite);
    SetButtonSprite(vibrateButton, s.vibrateState, vibrateEnabledSprite, vibrateDisabledSprite);
}

// Accepts 1 up to CHINESE and turns everything else into 0: -1 gives 0, 1 stays 1, and a value one
// past CHINESE gives 0. Both directions use it, from record to dropdown and from dropdown to
// record, so a bad stored number cannot select an option that is not there.
int PopupSetting::LanguageIndex(int languageType) {
    return languageType >= 1 && languageType <= static_cast<int>(LanguageType::CHINESE) ? languageType : 0;
}

void PopupSetting::Show() {
    ScalePopup::Show();
    // Paired by index with pops below: music starts at 0.25 s, sfx at 0.3, vibrate at 0.35, and
    // quit and language together at 0.4. A new button needs an entry in both arrays and a higher
    // loop bound.
    const float delays[] = {0.25f, 0.3f, 0.35f, 0.4f, 0.4f};
    engine::SceneObject* pops[] = {musicButton ? musicButton->gameObject() : nullptr,
                                   sfxButton ? sfxButton->gameObject() : nullptr,
                                   vibrateButton ? vibrateButton->gameObject() : nullptr,
                                   quitButton ? quitButton->gameObject() : nullptr, languageButton.get()};
    for (int i = 0; i < 5; ++i)
        if (pops[i])
            PopupAnimationUtility::AnimateScale(pops[i], engine::Ease::OutBack, 0, 1, kButtonPopSeconds, delays[i]);
    if (engine::Dropdown* dd = ddLanguage.get()) {
        const PlayerData* data = PlayerData::current.get();
        binding_ = true;
        // The dropdown is synced on each Show, falling back to index 0 when there is no record.
        dd->SetValueWithoutNotify(LanguageIndex(data ? data->languageType : 0));
        binding_ = false;
    }
}

void PopupSetting::ToggleMusic() {
    if (PlayerData* data = PlayerData::current.get()) {
        data->settingData.musicState = !data->settingData.musicState;
        // Audio gets the value just stored, so the record and the AudioManager stay in agreement.
        AudioManager::Instance()->SetMusicEnable(data->settingData.musicState);
    }
    UpdateSprites();
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupSetting::ToggleSfx() {
    if (PlayerData* data = PlayerData::current.get()) {
        data->settingData.soundState = !data->settingData.soundState;
        // Applied before the click sound below, so that sound is already played under the new
        // setting.
        AudioManager::Instance()->SetEffectEnable(data->settingData.soundState);
    }
    UpdateSprites();
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupSetting::ToggleVibrate() {
    PlayerData* data = PlayerData::current.get();
    if (!data) return;
    // Unlike the other two toggles, a missing record ends this one early, without a repaint or a
    // click sound.
    const bool on = !data->settingData.vibrateState;
    data->settingData.vibrateState = on;
    engine::log::Info(std::string("When toggle vibrate: ") + (on ? "True" : "False"));
    UpdateSprites();
    // Switching off stops here, with no vibration and no click sound; switching on goes on to a
    // short vibration as a sample of the setting.
    if (!on) return;
    try {
        platform::Haptics::Vibrate(kVibrateMs);
    } catch (const std::exception& e) {
        TH_LOG_ERROR("PopupSetting: vibrating failed: ", e.what());
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupSetting::OnLanguageChange(engine::Dropdown* change) {
    // A null dropdown counts as index 0.
    const int language = LanguageIndex(change ? change->value() : 0);
    if (PlayerData* data = PlayerData::current.get()) data->languageType = language;
    CustomLocalization::SetLanguage(static_cast<LanguageType>(language));
    // Saved last, after the record holds the new language, so the save can include it.
    Model::Instance().Save();
}

void PopupSetting::OnRate() {
    // The settings popup is hidden only temporarily, whereas the store variant below closes it.
    if (PopupSystem* system = PopupSystem::Instance())
        system->ShowPopup(PopupType::PopupRate, CurrentPopupBehaviour::HideTemporary, true, true, 0);
}

void PopupSetting::OnClickRateUsBtn() {
    StorePage::Open();
    CloseInternal();
}
