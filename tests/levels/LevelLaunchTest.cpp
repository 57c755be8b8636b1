// --level opens a level as the full game plays it: on the gameplay screen, with the game's music
// under the saved music switch.
#include <gtest/gtest.h>

#include <string>

#include "LevelTestSupport.h"
#include "core/RoomDataTable.h"
#include "tools/autoplay/LevelLauncher.h"

namespace levels_test {
namespace {

class LevelLaunchTest : public LevelTest {};

TEST_F(LevelLaunchTest, TheLevelPlaysTheGamesMusicUnderTheMusicSwitch) {
    struct Case {
        const char* level;
        bool musicOn;
    };
    for (const Case& c : {Case{"Kitchen:1", true}, Case{"Lv7Wc", false}}) {
        SCOPED_TRACE(c.level);
        PlayerData::current->settingData.musicState = c.musicOn;
        const RoomDataTable* table = RoomDataTable::Instance();
        ASSERT_NE(table, nullptr);
        std::string error;
        auto choice = autoplay::FindLevel(*table, c.level, error);
        ASSERT_TRUE(choice) << error;
        ASSERT_NE(autoplay::OpenInOwnScene(world, *choice, error), nullptr) << error;
        Frame();
        AudioManager* manager = AudioManager::Instance();
        ASSERT_TRUE(manager->musicSource && manager->musicSource->Clip());
        EXPECT_TRUE(manager->musicSource->IsPlaying());
        EXPECT_EQ(manager->musicSource->Clip()->Name(), AudioClipIdName(AudioClipId::BGMusic));
        EXPECT_EQ(manager->musicSource->Mute(), !c.musicOn);
    }
}

}  // namespace
}  // namespace levels_test
