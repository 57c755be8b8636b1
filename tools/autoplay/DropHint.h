#pragma once
// Plays a drop step: the step's tool (a tablet) is pressed and carried until its position lies well
// inside the level's drop rectangle, where the level takes it out of the hand; then the player lets go
// and waits while the level's own sequence (a flush) runs on to the next step.
class LevelProbe;

namespace autoplay {

class Autoplayer;

// A LevelHint step player: always takes the frame.
bool PlayDropIntoArea(Autoplayer& player, const LevelProbe& probe);

}  // namespace autoplay
