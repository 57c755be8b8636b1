#pragma once
// One row of the room table.
#include <memory>
#include <string>

#include "core/LevelSo.h"
#include "core/LevelType.h"

struct RoomInfo {
    LevelType type = static_cast<LevelType>(0);  // 0 only in the empty row of a failed lookup
    std::shared_ptr<const LevelSo> room;
    std::string key;  // text key of the room's title
};
