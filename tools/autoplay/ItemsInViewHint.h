#pragma once
// Plays an arrange step whose items are not the level's listItem: every arrange item of the level shown
// in the view and not yet placed is dragged onto its slot (items sliding in are taken once they show).
namespace autoplay {

class Autoplayer;

}  // namespace autoplay

class LevelProbe;

namespace autoplay {

// A LevelHint step player: always takes the frame.
bool PlayItemsInView(Autoplayer& player, const LevelProbe& probe);

}  // namespace autoplay
