#pragma once
// One room of the house: its pictures, its levels in index order and its decoration layers.
#include <string>
#include <vector>

#include "core/LayerDecor.h"
#include "core/LevelData.h"
#include "core/LevelType.h"

struct LevelSo {
    LevelType levelType = LevelType::None;
    std::string imgRoomUnclean;
    std::string imgRoomCleaned;
    std::string imgRoomSemiClean;
    std::vector<LevelData> levels;
    std::vector<LayerDecor> layers;
    std::string anim;  // template path of the room-complete animation object

    int LevelCount() const { return static_cast<int>(levels.size()); }
    // The first level with that index; null when there is none.
    const LevelData* GetLevel(int index) const;
};
