// The shipped settings popup opened from the gameplay screen: the drop-down shows the saved
// language (English for anything outside 1 to 10), choosing a language switches the texts and saves
// it, and the three switches flip the live settings, their pictures and the audio channels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/GameSceneTestSupport.h"
#include "core/LocalizationText.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "meta/PopupSetting.h"
#include "platform/Haptics.h"

namespace popup_flow {
namespace {

class PopupSettingTest : public PopupFlowTest {
protected:
    PopupSetting* Open(int languageType) {
        data->languageType = languageType;
        Play(LevelType::Kitchen, 1);
        screen->OnSetting();
        PopupSetting* popup = Top<PopupSetting>();
        Run(ScalePopup::kAnimationSeconds + 0.5);  // the buttons have popped in
        return popup;
    }
    static std::shared_ptr<engine::Sprite> Picture(const engine::Ref<engine::Button>& button) {
        return button->gameObject()->GetComponent<engine::Image>()->sprite;
    }
    int SavedLanguage() const { return nlohmann::json::parse(SavedRecord()).value("languageType", -99); }
};

struct LanguageCase {
    int saved;
    int shown;
};

class PopupSettingLanguageTest : public PopupSettingTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(PopupSettingLanguageTest, TheDropDownShowsTheSavedLanguageOrEnglish) {
    PopupSetting* popup = Open(GetParam().saved);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->ddLanguage->options.size(), 11u);
    EXPECT_EQ(popup->ddLanguage->value(), GetParam().shown);
    EXPECT_EQ(data->languageType, GetParam().saved) << "showing the popup changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Saved, PopupSettingLanguageTest,
                         testing::Values(LanguageCase{-1, 0}, LanguageCase{0, 0}, LanguageCase{10, 10},
                                         LanguageCase{11, 0}),
                         [](const testing::TestParamInfo<LanguageCase>& info) {
                             return "Saved" + std::string(info.param.saved < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.saved));
                         });

TEST_F(PopupSettingTest, ChoosingALanguageInTheListSwitchesTheTextsAndSavesIt) {
    PopupSetting* popup = Open(0);
    ASSERT_TRUE(popup);
    Tap(popup->ddLanguage->gameObject());
    ASSERT_TRUE(popup->ddLanguage->IsExpanded());
    engine::SceneObject* french = popup->ddLanguage->listObject()->Find("Items/Item 2");
    ASSERT_TRUE(french);
    Tap(french);
    EXPECT_EQ(popup->ddLanguage->value(), 2);
    EXPECT_EQ(data->languageType, 2);
    EXPECT_EQ(SavedLanguage(), 2) << "saved at once";
    EXPECT_EQ(CustomLocalization::Get("settings_title"), CustomLocalization::Get("settings_title", LanguageType::FRENCH));
    // The popup's own texts follow.
    auto* title = popup->gameObject()->Find("Panel/Ribbon/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, CustomLocalization::Get("settings_title", LanguageType::FRENCH));
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupSettingGame}) << "the choice does not close it";
}

TEST_F(PopupSettingTest, TheSwitchesFlipTheSettingsTheirPicturesAndTheChannels) {
    PopupSetting* popup = Open(0);
    ASSERT_TRUE(popup);
    EXPECT_EQ(Picture(popup->musicButton), popup->musicEnabledSprite.Shared());
    Model::Instance().Save();
    nullAudio.ClearEvents();

    Tap(popup->musicButton);
    EXPECT_FALSE(data->settingData.musicState);
    EXPECT_TRUE(audio->musicSource->Mute());
    EXPECT_EQ(Picture(popup->musicButton), popup->musicDisabledSprite.Shared());
    Tap(popup->sfxButton);
    EXPECT_FALSE(data->settingData.soundState);
    EXPECT_TRUE(audio->effectsSource->Mute());
    EXPECT_EQ(Picture(popup->sfxButton), popup->sfxDisabledSprite.Shared());
    EXPECT_EQ(Played(AudioClipId::ClickBtn), 2);

    // Vibration off makes no click and no buzz; on again buzzes for 100 ms with a click.
    platform::Haptics::Reset();
    Tap(popup->vibrateButton);
    EXPECT_FALSE(data->settingData.vibrateState);
    EXPECT_EQ(Picture(popup->vibrateButton), popup->vibrateDisabledSprite.Shared());
    EXPECT_TRUE(platform::Haptics::Vibrations().empty());
    EXPECT_EQ(Played(AudioClipId::ClickBtn), 2);
    platform::Haptics::SetFailure("no motor");
    Tap(popup->vibrateButton);
    EXPECT_TRUE(data->settingData.vibrateState) << "a failed buzz still flips the switch";
    EXPECT_EQ(Picture(popup->vibrateButton), popup->vibrateEnabledSprite.Shared());
    platform::Haptics::SetFailure("");
    Tap(popup->vibrateButton);
    Tap(popup->vibrateButton);
    EXPECT_EQ(platform::Haptics::Vibrations(), std::vector<int>{PopupSetting::kVibrateMs});

    // Not saved by the popup: the record on disk still has music on until the next save.
    EXPECT_TRUE(nlohmann::json::parse(SavedRecord())["settingData"].value("musicState", false));
    // Closing resumes play; reopening shows the switches as they are now.
    Tap(popup->quitButton);
    EXPECT_TRUE(Stack().empty());
    Run(ScalePopup::kAnimationSeconds + 0.1);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    screen->OnSetting();
    PopupSetting* again = Top<PopupSetting>();
    ASSERT_TRUE(again);
    EXPECT_EQ(Picture(again->musicButton), again->musicDisabledSprite.Shared());
    EXPECT_EQ(Picture(again->sfxButton), again->sfxDisabledSprite.Shared());
}

}  // namespace
}  // namespace popup_flow
