#pragma once
// Plays a step that works on the release of its tool at given places (the tyre pump on each valve):
// the step tool is pressed, carried until its own position lies on the next place the level lists, and
// let go there; while the tool is busy (pumping) the player waits; with no place left it taps where
// nothing is picked, since a release ends the step once the level's own work is over.
class LevelProbe;

namespace autoplay {

class Autoplayer;

// A LevelHint step player: always takes the frame.
bool PlayReleaseOnTargets(Autoplayer& player, const LevelProbe& probe);

}  // namespace autoplay
