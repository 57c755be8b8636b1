// The whole program in-process: the start-up scene loads "GameScene", which opens on the home screen;
// a tap on the first room's card leads into its room screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/GameSetup.h"
#include "core/PlayerData.h"
#include "core/UIManager.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/ScopedDataFolder.h"
#include "meta/HomeScreen.h"
#include "meta/RoomSelect.h"

namespace {

TEST(GameScene, TheGameStartsIntoTheHomeScreenAndTheFirstCardEntersTheKitchen) {
    engine::ScopedDataFolder folder;
    const std::filesystem::path script = folder.Path() / "script.json";
    // The kitchen card sits at the top of the list; the first-launch tutorial passes the tap on.
    ASSERT_TRUE(engine::AtomicWrite(script, R"([{"at": 9.0, "down": [540, 560]}, {"at": 9.1, "up": [540, 560]}])"));
    app::AppOptions options;
    options.headless = true;
    options.dataDir = folder.Path() / "data";
    options.script = script;
    app::App game(options);
    std::string error;
    ASSERT_TRUE(app::InstallGame(game, error)) << error;
    ASSERT_TRUE(game.SetUp(error)) << error;
    while (game.world().time().time < 9.0) game.Frame(app::App::kFixedStep);

    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui);
    HomeScreen* home = ui->GetScreen<HomeScreen>();
    RoomSelect* room = ui->GetScreen<RoomSelect>();
    ASSERT_TRUE(home && room);
    EXPECT_TRUE(home->isShowing);
    ASSERT_EQ(home->liRoomItems.size(), 5u);
    EXPECT_EQ(home->liRoomItems[0]->isActive, 0);  // the kitchen is open on a first run
    EXPECT_EQ(home->liRoomItems[1]->isActive, 1);
    EXPECT_TRUE(PlayerData::current->isShowEnterRoomTu);

    for (int i = 0; i < 90; ++i) game.Frame(app::App::kFixedStep);
    EXPECT_TRUE(room->isShowing);
    EXPECT_FALSE(home->isShowing);
    EXPECT_EQ(PlayerData::current->gameData.currentRoom, LevelType::Kitchen);
}

}  // namespace
