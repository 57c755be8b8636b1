#pragma once
// Plays a step the level's own UI buttons end (the stove knobs, the bath plug): taps the first of the
// level's buttons that reacts now, then the next one on a later frame; with none left it waits for
// the level (a drain or a delay) to move on.
class LevelProbe;

namespace autoplay {

class Autoplayer;

// A LevelHint step player: always takes the frame.
bool PressLevelButtons(Autoplayer& player, const LevelProbe& probe);

}  // namespace autoplay
