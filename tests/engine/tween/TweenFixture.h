#pragma once
// A world with the tween manager installed, driven at a fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : tweens(TweenManager::Install(world)) {}

    // Ticks `seconds` in equal frames of at most 0.25 s (the world caps a frame at 1/3 s).
    void Run(double seconds) {
        int frames = static_cast<int>(std::ceil(seconds / 0.25 - 1e-9));
        for (int i = 0; i < frames; ++i) world.Tick(seconds / frames);
    }
    void Run(double seconds, double step) {
        for (double t = 0; t < seconds - 1e-9; t += step) world.Tick(step);
    }

    World world;
    TweenManager& tweens;
    std::vector<std::string> events;  // callback log shared by the tests
};

}  // namespace engine::testing
