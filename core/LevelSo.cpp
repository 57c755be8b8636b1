/*
 * Finds a room's level by its stored index, not by its position in the list.
 */
#include "core/LevelSo.h"

const LevelData* LevelSo::GetLevel(int index) const {
    for (const auto& level : levels)
        if (level.index == index) return &level;
    return nullptr;
}
