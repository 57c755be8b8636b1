#pragma once
// Plays a step the level's own UI buttons end (the stove knobs, the bath plug): presses the first
// active, interactable button under the level where it shows and lets go on the next frame, then the
// next one; with none left it waits for the level (a drain or a delay) to move on.
class LevelProbe;

namespace autoplay {

class Autoplayer;

// A LevelHint step player: always takes the frame.
bool PressLevelButtons(Autoplayer& player, const LevelProbe& probe);

}  // namespace autoplay
