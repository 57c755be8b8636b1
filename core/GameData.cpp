/*
 * Finds rooms and levels by linear search and changes their progress flags. The changing methods
 * use the same lookups, fallbacks included, and save through Model. The pointers returned point
 * into the vectors, so adding or removing elements can invalidate them.
 */
#include "core/GameData.h"

#include "core/Model.h"

DataRoom* GameData::GetRoom(LevelType type) {
    for (auto& room : rooms)
        if (room.type == type) return &room;
    for (auto& room : rooms)
        if (room.type == LevelType::Kitchen) return &room;
    return nullptr;
}

DataLevel* GameData::GetLevel(LevelType type, int id) {
    DataRoom* room = GetRoom(type);
    if (!room) return nullptr;
    for (auto& level : room->levels)
        if (level.id == id) return &level;
    // Asking for id 9 in a room that holds levels 1 to 5 ends here and gives level 1.
    for (auto& level : room->levels)
        if (level.id == 1) return &level;
    return nullptr;
}

void GameData::UnlockRoom(LevelType type) {
    DataRoom* room = GetRoom(type);
    if (!room) return;
    room->unlocked = true;
    for (auto& level : room->levels) {
        if (level.id == 1) {
            level.unlocked = true;
            Model::Instance().Save();
            return;
        }
    }
}

void GameData::UpdateRoom(LevelType type, bool unlocked, bool completed) {
    DataRoom* room = GetRoom(type);
    if (!room) return;
    room->unlocked = unlocked;
    room->completed = completed;
    Model::Instance().Save();
}

// Both flags are overwritten, so a caller changing one must pass the other's present value.
void GameData::UpdateLevel(LevelType type, int id, bool unlocked, bool completed) {
    DataLevel* level = GetLevel(type, id);
    if (!level) return;
    level->unlocked = unlocked;
    level->completed = completed;
    Model::Instance().Save();
}
