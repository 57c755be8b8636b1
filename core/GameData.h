#pragma once
// Room and level progress, with the lookups every screen uses.
#include <vector>

#include "core/DataRoom.h"
#include "core/LevelType.h"

class GameData {
public:
    LevelType currentRoom = LevelType::Kitchen;
    int currentLevel = 1;  // id of the current level in the current room
    std::vector<DataRoom> rooms;

    // The first room of that type, else the first Kitchen room; null when neither exists.
    DataRoom* GetRoom(LevelType type);
    DataRoom* GetCurrentRoom() { return GetRoom(currentRoom); }
    // In GetRoom(type): the first level with that id, else its level 1; null when neither exists.
    DataLevel* GetLevel(LevelType type, int id);
    DataLevel* GetCurrentLevel() { return GetLevel(currentRoom, currentLevel); }
    // Unlocks the room found by GetRoom and, when it has one, its level 1, then saves.
    void UnlockRoom(LevelType type);
    void UpdateRoom(LevelType type, bool unlocked, bool completed);
    void UpdateLevel(LevelType type, int id, bool unlocked, bool completed);
};
