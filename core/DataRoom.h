#pragma once
// Saved progress of one room.
#include <vector>

#include "core/DataLevel.h"
#include "core/LevelType.h"

struct DataRoom {
    LevelType type = LevelType::None;
    bool unlocked = false;
    bool completed = false;
    std::vector<DataLevel> levels;
};
