#include "tools/autoplay/LevelButtonsHint.h"

#include <vector>

#include "gameplay/LevelProbe.h"
#include "tools/autoplay/Autoplayer.h"

namespace autoplay {

bool PressLevelButtons(Autoplayer& player, const LevelProbe& probe) {
    if (player.holding()) {
        player.Release();  // something held from the step before would swallow the tap
        return true;
    }
    const std::vector<engine::Vec2> buttons = probe.LevelButtons();
    if (!buttons.empty()) player.TapAt(buttons.front());  // a button that was tapped stops reacting or hides
    return true;
}

}  // namespace autoplay
