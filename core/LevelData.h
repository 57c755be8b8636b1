#pragma once
// One hand-made level of a room, as authored in the room table. Pictures are asset paths.
#include <string>

#include "engine/scene/Math.h"

struct LevelData {
    static constexpr int kDefaultTimeLimit = 120;

    int index = 0;        // number within the room, from 1
    int globalIndex = 0;  // number over the whole game
    std::string key;      // text-key part of the level (hint text)
    std::string template_;  // level template path ("template" is a C++ keyword)
    std::string thumb;
    std::string imageUnclean;
    std::string imageCleaned;
    std::string imgIcClose;
    std::string imgIcOpen;
    engine::Vec3 offsetImg;
    engine::Vec3 offsetBtn;
    int orderLayer = 0;
    int timeLimit = kDefaultTimeLimit;  // seconds
};
