#pragma once
// What a level asks of the game around it: the game state and the hint popup. The game scene
// installs the host that forwards to GameManager and the popup system; without one a level's
// hint is logged and does nothing.
#include "core/GameState.h"

class HintPopupView;

class LevelHost {
public:
    virtual ~LevelHost() = default;

    virtual void SwitchGameState(GameState state) = 0;
    // Typed open of the PopupHint popup, behaviour KeepShowing, no delay; null when none opened.
    virtual HintPopupView* OpenHintPopup() = 0;

    // The installed host, or null. The caller keeps it alive while installed.
    static LevelHost* Current() { return current_; }
    static void Install(LevelHost* host) { current_ = host; }

private:
    static inline LevelHost* current_ = nullptr;
};
