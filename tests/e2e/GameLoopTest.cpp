// The whole game in-process, driven by injected pointer input only: from a fresh data folder the
// start-up scene opens the home screen; the kitchen card and its first spot open the first level with
// its guiding hand; the autoplayer's wins of the kitchen's levels in order, the win popup's "next", the
// room's completion and the next-room popup lead to the bathroom, whose first spot starts its level 1,
// and the saved record keeps the progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/GameSetup.h"
#include "core/LevelType.h"
#include "core/PlayerData.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/CustomLocalization.h"
#include "core/PopupSystem.h"
#include "core/RoomDataTable.h"
#include "core/UIManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GamePlayScreen.h"
#include "gameplay/Tutorial.h"
#include "levels/LvDemo2.h"
#include "meta/HomeScreen.h"
#include "meta/LevelItem.h"
#include "meta/PopupHint.h"
#include "meta/PopupNextRoom.h"
#include "meta/PopupRate.h"
#include "meta/PopupSetting.h"
#include "meta/PopupUnlockLevel.h"
#include "meta/PopupWin.h"
#include "meta/RoomItem.h"
#include "meta/RoomSelect.h"
#include "tools/autoplay/Autoplayer.h"
#include "tests/support/RoomFlowTestSupport.h"

namespace {

class GameLoopTest : public whole_game::RoomFlowTest {
protected:
    // From a fresh start to the home screen with its first-launch tutorial done: the kitchen card,
    // its first spot, then the level menu's home button.
    void HomeAfterTheFirstLevel(const char* step) {
        EnterRoom(LevelType::Kitchen, step);
        if (HasFatalFailure()) return;
        PlayFirstSpot(LevelType::Kitchen, step);
        if (HasFatalFailure()) return;
        GamePlayScreen* play = Screen<GamePlayScreen>();
        Run(1.5);  // the cover is gone
        TapUi(play->menuButton->gameObject(), step);
        Run(0.6);  // the menu has opened
        TapUi(play->homeButton->gameObject(), step);
        ASSERT_TRUE(RunUntil([&] { return Showing<HomeScreen>() && Card(LevelType::BathRoom); }, 10))
            << step << ": the menu's home did not lead home; " << State();
        Run(1.0);
    }

};

TEST_F(GameLoopTest, WinningTheKitchenOpensTheBathroomAndTheRecordKeepsIt) {
    // 1. The start-up scene loads "GameScene", which opens on the home screen.
    ASSERT_TRUE(RunUntil([&] { return Showing<HomeScreen>() && Card(LevelType::Kitchen); }, 15))
        << "step 1: the game never reached the home screen";
    EXPECT_EQ(Card(LevelType::BathRoom)->isActive, 1) << "step 1: the bathroom is locked on a first run";

    // 2. The kitchen card enters the kitchen.
    EnterRoom(LevelType::Kitchen, "step 2 (kitchen card)");
    if (HasFatalFailure()) return;

    // 3. Its first spot starts the first level, whose guiding hand shows the way to the can.
    PlayFirstSpot(LevelType::Kitchen, "step 3 (kitchen spot 1)");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(dynamic_cast<LvDemo2*>(Screen<GamePlayScreen>()->curLvTemplate.get()))
        << "step 3: kitchen spot 1 is not the first level";
    EXPECT_TRUE(RunUntil(HandGuides, 3)) << "step 3: the first level shows no guiding hand";

    // 4. The autoplayer plays it to the win; the win popup's "next" leads back to the room screen.
    WinAndGoNext(LevelType::Kitchen, 1, "step 4 (kitchen level 1)");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(PlayerData::current->isShowFistLvTu) << "step 4: the first-level tutorial is not marked done";

    // 5. The kitchen's other spots, in room-table order, won the same way.
    const LevelSo* kitchenRoom = RoomDataTable::Instance()->Get(LevelType::Kitchen);
    ASSERT_TRUE(kitchenRoom);
    for (const LevelData& level : kitchenRoom->levels) {
        if (level.index == 1) continue;
        const std::string step = "step 5 (kitchen level " + std::to_string(level.index) + ")";
        PlaySpot(LevelType::Kitchen, level.index, step.c_str());
        if (HasFatalFailure()) return;
        WinAndGoNext(LevelType::Kitchen, level.index, step.c_str());
        if (HasFatalFailure()) return;
    }
    const double backInRoom = world().time().time;

    // 6. The room plays its completion; the next-room popup opens after it and its OK goes home.
    ASSERT_TRUE(RunUntil([&] { return ShownPopup<PopupNextRoom>() != nullptr; }, 20))
        << "step 6: the next-room popup never opened; " << State();
    // The room-complete effect over the two spots and the room picture takes 6.1 s, then the flow's delay.
    EXPECT_GE(world().time().time - backInRoom, 6.1 + RoomSelect::kNextRoomPopupDelay - 0.1)
        << "step 6: the next-room popup did not wait for the room-complete effect and the flow's delay";
    Run(1.0);
    PopupNextRoom* next = TopPopup<PopupNextRoom>();
    ASSERT_TRUE(next && next->okButton) << "step 6: the next-room popup has no OK button";
    TapUi(next->okButton->gameObject(), "step 6 (next-room OK)");
    ASSERT_TRUE(RunUntil([&] { return Showing<HomeScreen>() && !TopPopup<PopupNextRoom>(); }, 20))
        << "step 6: OK did not lead home; " << State();

    // 7. The bathroom is open; its first spot plays its level 1.
    EnterRoom(LevelType::BathRoom, "step 7 (bathroom card)");
    if (HasFatalFailure()) return;
    PlayFirstSpot(LevelType::BathRoom, "step 7 (bathroom spot 1)");
    if (HasFatalFailure()) return;

    // 8. The saved record.
    const std::string text = engine::ReadFile(PlayerData::GetFilePath()).value_or("");
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(record.is_object()) << "step 8: the record does not parse: " << text;
    // Entries that are missing read as empty objects, so the checks below fail by name.
    const nlohmann::json rooms = record.value("gameData", nlohmann::json::object()).value("rooms", nlohmann::json::array());
    auto room = [&](LevelType type) {
        for (const auto& r : rooms)
            if (r.is_object() && r.value("type", 0) == static_cast<int>(type)) return r;
        return nlohmann::json::object();
    };
    auto level1 = [](const nlohmann::json& r) {
        for (const auto& l : r.value("levels", nlohmann::json::array()))
            if (l.is_object() && l.value("id", 0) == 1) return l;
        return nlohmann::json::object();
    };
    const nlohmann::json kitchen = room(LevelType::Kitchen), bath = room(LevelType::BathRoom);
    EXPECT_TRUE(level1(kitchen).value("completed", false)) << "step 8: kitchen level 1 not completed: " << kitchen;
    EXPECT_TRUE(kitchen.value("completed", false)) << "step 8: the kitchen is not completed: " << kitchen;
    EXPECT_TRUE(bath.value("unlocked", false)) << "step 8: bathroom not unlocked: " << bath;
    EXPECT_TRUE(level1(bath).value("unlocked", false)) << "step 8: bathroom level 1 not unlocked: " << bath;
}

// The settings on the home screen: music off survives closing the popup and a restart.
TEST_F(GameLoopTest, MusicSwitchedOffInTheHomeSettingsStaysOffAfterARestart) {
    HomeAfterTheFirstLevel("settings");
    if (HasFatalFailure()) return;
    HomeScreen* home = Screen<HomeScreen>();
    ASSERT_TRUE(home->settingButton);
    TapUi(home->settingButton->gameObject(), "home settings button");
    ASSERT_TRUE(RunUntil([&] { return ShownPopup<PopupSetting>() != nullptr; }, 2)) << "no settings popup; " << State();
    Run(1.0);  // shown, its buttons popped in
    PopupSetting* settings = TopPopup<PopupSetting>();
    EXPECT_TRUE(PlayerData::current->settingData.musicState);
    TapUi(settings->musicButton->gameObject(), "music switch");
    EXPECT_FALSE(PlayerData::current->settingData.musicState);
    EXPECT_TRUE(AudioManager::Instance()->musicSource->Mute());
    TapUi(settings->quitButton->gameObject(), "settings close");
    ASSERT_TRUE(RunUntil([&] { return !TopPopup<PopupSetting>(); }, 2)) << "the settings did not close; " << State();

    Restart();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return Showing<HomeScreen>() && Card(LevelType::Kitchen); }, 15)) << State();
    EXPECT_FALSE(PlayerData::current->settingData.musicState) << "the switch came back on after the restart";
    EXPECT_TRUE(AudioManager::Instance()->musicSource->Mute()) << "the music plays after the restart";
}

// A locked room card opens the shipped unlock popup with the room's message and the ad count.
TEST_F(GameLoopTest, ALockedRoomCardOpensTheUnlockPopup) {
    HomeAfterTheFirstLevel("locked card");
    if (HasFatalFailure()) return;
    RoomItem* bath = Card(LevelType::BathRoom);
    ASSERT_EQ(bath->isActive, 1) << "the bathroom is locked on a first run";
    TapUi(bath->btn ? bath->btn->gameObject() : bath->gameObject(), "bathroom card");
    ASSERT_TRUE(RunUntil([&] { return ShownPopup<PopupUnlockLevel>() != nullptr; }, 2)) << "no unlock popup; " << State();
    PopupUnlockLevel* unlock = TopPopup<PopupUnlockLevel>();
    EXPECT_EQ(unlock->type, PopupType::PopupUnlockRoomByAd);
    EXPECT_EQ(unlock->txtMessage->text, CustomLocalization::Get("unlock_room_by_ad"));
    EXPECT_EQ(unlock->txtAdCount->text, "0/3");
    EXPECT_TRUE(unlock->image->sprite) << "the room's semi-clean picture";
}

// In a level the hint button plays the rewarded ad, then the hint popup opens with the level's hint.
TEST_F(GameLoopTest, TheHintButtonPlaysTheAdThenOpensTheHintPopup) {
    EnterRoom(LevelType::Kitchen, "kitchen card");
    if (HasFatalFailure()) return;
    PlayFirstSpot(LevelType::Kitchen, "kitchen spot 1");
    if (HasFatalFailure()) return;
    GamePlayScreen* play = Screen<GamePlayScreen>();
    ASSERT_TRUE(RunUntil([&] { return !PopupSystem::Instance()->IsShowingPopup(); }, 5)) << State();
    Run(1.5);  // the cover is gone
    TapUi(play->hintButton->gameObject(), "hint button");
    ASSERT_TRUE(RunUntil([&] { return ShownPopup<PopupHint>() != nullptr; }, 10)) << "no hint popup after the ad; " << State();
    PopupHint* hint = TopPopup<PopupHint>();
    EXPECT_EQ(hint->keyText->key, "hint_lv_Kitchen_1");
    EXPECT_EQ(hint->textHint->text, CustomLocalization::Get("hint_lv_Kitchen_1"));
    EXPECT_TRUE(hint->hintImg->sprite);
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
}

}  // namespace
