// The living-room levels played to their win by the autoplayer on the gameplay screen, as
// `tidyhome --headless --level NAME --autoplay` plays them: won well inside the room table's time limit
// with no wrong tool, the flower in bloom, the armchair back in its place and the socket's new parts
// screwed in with the plug home.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/App.h"
#include "app/GameSetup.h"
#include "core/LevelData.h"
#include "core/LevelSo.h"
#include "core/RoomDataTable.h"
#include "engine/storage/ScopedDataFolder.h"
#include "gameplay/HoldObject.h"
#include "gameplay/LevelProbe.h"
#include "gameplay/AssembleOb.h"
#include "levels/Lv12LivingRoom.h"
#include "levels/Lv14LivingRoom.h"
#include "levels/Lv3LivingRoom.h"
#include "tools/autoplay/Autoplayer.h"

namespace {

struct PlayedRun {
    autoplay::Result result;
    int timeLimit = 0;
    bool endState = false;  // the level's own last picture is right
};

// Opens the level as --level does and lets the autoplayer play it (at most three simulated minutes).
template <class Level>
PlayedRun Play(const char* name, const std::function<bool(Level&)>& endState) {
    engine::ScopedDataFolder folder;
    app::AppOptions options;
    options.headless = true;
    options.dataDir = folder.Path();
    options.level = name;
    app::App game(options);
    std::string error;
    PlayedRun run;
    EXPECT_TRUE(app::InstallGame(game, error)) << error;
    EXPECT_TRUE(game.SetUp(error)) << error;
    if (!error.empty()) return run;
    autoplay::Autoplayer player(game.world(), {"LivingRoom", 0});
    Level* level = nullptr;
    for (int frame = 0; frame < 180 * 60 && !player.done(); ++frame) {
        game.Frame(app::App::kFixedStep);
        if (!level) level = dynamic_cast<Level*>(LevelProbe::FindLevel());
    }
    run.result = player.result();
    run.endState = level && endState(*level);
    if (const RoomDataTable* table = RoomDataTable::Instance())
        if (const LevelSo* room = table->Get(LevelType::LivingRoom))
            for (const LevelData& row : room->levels)
                if (row.template_ == std::string("levels/") + name) run.timeLimit = row.timeLimit;
    return run;
}

void ExpectWonWellInside(const PlayedRun& run, const char* name) {
    EXPECT_EQ(run.result.result, "won") << autoplay::JsonLine(run.result);
    EXPECT_EQ(run.result.level, name);
    EXPECT_EQ(run.result.wrongTools, 0);
    ASSERT_GT(run.timeLimit, 0) << name << " has no row in the living room";
    EXPECT_LT(run.result.seconds, run.timeLimit / 3.0) << autoplay::JsonLine(run.result);
    EXPECT_TRUE(run.endState);
}

TEST(LivingRoomAutoplay, TheWateringLevelIsWonWithTheFlowerInBloom) {
    const PlayedRun run = Play<Lv12LivingRoom>("Lv12LivingRoom", [](Lv12LivingRoom& level) {
        const auto* can = level.steps.back().stepTool.get();
        return !level.flower->activeSelf() && can && dynamic_cast<const HoldObject*>(can)->animWin->activeSelf();
    });
    ExpectWonWellInside(run, "Lv12LivingRoom");
}

TEST(LivingRoomAutoplay, TheMovingPropsLevelIsWonWithTheArmchairBack) {
    const PlayedRun run = Play<Lv14LivingRoom>("Lv14LivingRoom", [](Lv14LivingRoom& level) {
        return level.objMove1->activeSelf() && engine::Vec2::Distance(level.objMove1->position().xy(), level.posOri.xy()) < 1e-3f &&
               !level.objMove2->activeSelf();
    });
    ExpectWonWellInside(run, "Lv14LivingRoom");
}

TEST(LivingRoomAutoplay, TheSocketLevelIsWonWithTheNewPartsScrewedInAndThePlugHome) {
    const PlayedRun run = Play<Lv3LivingRoom>("Lv3LivingRoom", [](Lv3LivingRoom& level) {
        const bool screwed = std::all_of(level.liScrew.begin(), level.liScrew.end(), [](const auto& s) { return s->isAssemble; });
        const bool fitted = std::all_of(level.liAssembleObs.begin(), level.liAssembleObs.end(),
                                        [](const auto& part) { return !part->_canDrag; });
        return screwed && fitted && level.wirePlug->Pluged && level.animWin->activeSelf();
    });
    ExpectWonWellInside(run, "Lv3LivingRoom");
}

}  // namespace
