#pragma once
// Settings: music, sound effects and vibration switches, the language drop-down and the rating.
// The switches change the live record (saved with its next save); a language change is saved at
// once. Opened from the home, room and gameplay screens under PopupSettingGame; it never changes the
// game state itself.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "meta/ScalePopup.h"

class PopupSetting : public ScalePopup {
public:
    TH_COMPONENT(PopupSetting)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kButtonPopSeconds = 0.5f;
    static constexpr int kVibrateMs = 100;

    // Click bindings: quit closes the popup; rate calls OnRate, or OnClickRateUsBtn when
    // rateOpensStore is set in the template.
    engine::Ref<engine::Button> quitButton;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> musicButton;    // ToggleMusic
    engine::Ref<engine::Button> sfxButton;      // ToggleSfx
    engine::Ref<engine::Button> vibrateButton;  // ToggleVibrate
    engine::Ref<engine::SceneObject> languageButton;
    engine::AssetRef<engine::Sprite> musicEnabledSprite, musicDisabledSprite;
    engine::AssetRef<engine::Sprite> sfxEnabledSprite, sfxDisabledSprite;
    engine::AssetRef<engine::Sprite> vibrateEnabledSprite, vibrateDisabledSprite;
    // Options in LanguageType order (0 English ... 10 Chinese); its value change calls OnLanguageChange.
    engine::Ref<engine::Dropdown> ddLanguage;
    bool rateOpensStore = false;

    void Show() override;
    void ToggleMusic();
    void ToggleSfx();
    void ToggleVibrate();
    void OnLanguageChange(engine::Dropdown* change);
    void OnRate();
    void OnClickRateUsBtn();

    // The drop-down's value for a saved language: itself in 1 to 10, else 0 (English).
    static int LanguageIndex(int languageType);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void UpdateSprites();
    bool binding_ = false;
};
