#pragma once
// A decoration layer drawn over a room picture.
#include <string>

#include "engine/scene/Math.h"

struct LayerDecor {
    engine::Vec3 posLayer;
    std::string spriteOld;  // picture (asset path) before the room is completed
    std::string spriteNew;  // once completed
    int orderLayer = 0;
};
