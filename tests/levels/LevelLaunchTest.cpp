// --level opens a level as the full game plays it: after the start-up, on the gameplay screen of the
// game scene, with the game's music under the saved music switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/WholeGameTestSupport.h"

namespace levels_test {
namespace {

class LevelLaunchTest : public whole_game::WholeGameTest {
protected:
    LevelLaunchTest() { options.level = "Kitchen:1"; }
    bool LevelInPlay(const char* levelTemplate) const {
        GamePlayScreen* play = Screen<GamePlayScreen>();
        return play && play->isShowing && play->curLvTemplate && play->levelData.template_ == levelTemplate &&
               GameManager::GameState() == GameState::Playing;
    }
};

TEST_F(LevelLaunchTest, TheLevelPlaysTheGamesMusicUnderTheMusicSwitch) {
    struct Case {
        const char* level;
        const char* levelTemplate;
        bool musicOn;
    };
    for (const Case& c : {Case{"Kitchen:1", "levels/LvDemo2", true}, Case{"Lv7Wc", "levels/Lv7Wc", false}}) {
        SCOPED_TRACE(c.level);
        if (options.level != c.level) {
            // The switch is saved by the quit and read by the next start.
            PlayerData::current->settingData.musicState = c.musicOn;
            options.level = c.level;
            Restart();
        }
        ASSERT_TRUE(RunUntil([&] { return LevelInPlay(c.levelTemplate); }, 15)) << State();
        EXPECT_FALSE(Showing<HomeScreen>());
        AudioManager* manager = AudioManager::Instance();
        ASSERT_TRUE(manager->musicSource && manager->musicSource->Clip());
        EXPECT_TRUE(manager->musicSource->IsPlaying());
        std::shared_ptr<engine::AudioClip> music;  // the sound table's clip for the game's music
        for (const AudioClipWithKey& row : manager->audioClipTable->data)
            if (row.key == AudioClipId::BGMusic) music = row.clip;
        ASSERT_TRUE(music);
        EXPECT_EQ(manager->musicSource->Clip(), music);
        EXPECT_EQ(manager->musicSource->Mute(), !c.musicOn);
    }
}

}  // namespace
}  // namespace levels_test
