/*
 * Moves the saved record on from the current level. Apply marks the level completed, then picks
 * the next open level or, with none left, closes the room and opens another, and saves last.
 * RestorePairWhenRoomCompleted relies on the flag Apply sets when it closes a room.
 */
#include "gameplay/ProgressRule.h"

#include <algorithm>
#include <vector>

#include "core/Model.h"
#include "core/PlayerData.h"
#include "engine/log/Log.h"

namespace {
DataRoom* ExactRoom(GameData& game, LevelType type) {
    for (auto& room : game.rooms)
        if (room.type == type) return &room;
    return nullptr;
}
}  // namespace

bool ProgressRule::Apply(PlayerData& data) {
    GameData& game = data.gameData;
    const LevelType roomType = game.currentRoom;
    const int levelId = game.currentLevel;
    DataRoom* room = ExactRoom(game, roomType);
    if (!room) {
        TH_LOG_ERROR("ProgressRule: the record has no room ", LevelTypeName(roomType), "; progress unchanged");
        return false;
    }
    if (room->completed) return false;

    DataLevel* level = nullptr;
    for (auto& candidate : room->levels)
        if (candidate.id == levelId) level = &candidate;
    // A missing level is only logged: the record is still saved and the result is true, unlike a
    // missing room.
    if (!level)
        TH_LOG_ERROR("ProgressRule: room ", LevelTypeName(roomType), " has no level ", levelId, "; nothing to mark");

    if (level && !level->completed) {
        level->completed = true;
        DataLevel* next = nullptr;
        // The lowest open id wins, whatever the list order: after level 5, with 3 and 6 open,
        // level 3 comes next. The level just played is already marked, so it cannot be picked.
        for (auto& candidate : room->levels)
            if (!candidate.completed && (!next || candidate.id < next->id)) next = &candidate;
        if (next) {
            game.currentLevel = next->id;
            next->unlocked = true;
        } else if (roomType != LevelType::HouseWork) {
            room->completed = true;
            data.showUnlockRoomAnim = true;
            data.showUnlockHomeRoomAnim = true;
            data.unlockRoomType = roomType;
            const DataRoom* nextRoom = nullptr;
            for (const auto& candidate : game.rooms)
                if (!candidate.unlocked && (!nextRoom || candidate.type < nextRoom->type)) nextRoom = &candidate;
            if (nextRoom) {
                const LevelType nextType = nextRoom->type;  // UnlockRoom may save; keep the value, not the pointer
                game.currentRoom = nextType;
                game.currentLevel = 1;
                data.unlockNextRoomType = nextType;
                game.UnlockRoom(nextType);
            }
        }
    }
    Model::Instance().Save();
    return true;
}

void ProgressRule::RestorePairWhenRoomCompleted(PlayerData& data, LevelType room, int level) {
    // Call this after Apply and before showUnlockRoomAnim is cleared, or the pair is not put back.
    if (!data.showUnlockRoomAnim) return;
    data.gameData.currentRoom = room;
    data.gameData.currentLevel = level;
}
