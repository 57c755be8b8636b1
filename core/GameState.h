#pragma once
// The game's pause and play state; changed through GameManager::SwitchGameState only.
#include <cstdint>

enum class GameState : int32_t {
    Ready = 0,
    Playing = 1,
    Pause = 2,
    Finish = 3,
};
