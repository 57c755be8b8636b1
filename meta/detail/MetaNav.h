#pragma once
// Screen changes of the home and room screens: every change runs under the transition's cover.
#include <functional>

#include "core/UIManager.h"
#include "engine/log/Log.h"

class PlayerData;

namespace meta::detail {

// The game manager's transition runs the action under its cover; without one the action runs at once
// (logged), so navigation is never lost.
void PlayTransition(std::function<void()> action);

// Shows the screen of type T through the UIManager (the top UI shown); logged when there is none.
template <class T>
void ShowScreen() {
    if (UIManager* ui = UIManager::Instance()) {
        if (!ui->ActiveScreen<T>(true)) engine::log::Error("UIManager has no screen of the asked type; nothing changes");
    } else {
        engine::log::Error("No UIManager: the screen cannot change");
    }
}

// The live record; asserts with a hint when none was published (a programming mistake).
PlayerData& Record();

}  // namespace meta::detail
