#pragma once
// Plays a hold step: the step's tool is pressed, carried until its collider sits on the level's live
// "AreaEffect" area, and held there until the tool hides the area; the release after that ends the
// step. A step whose area is already gone ends with a tap.
namespace autoplay {

class Autoplayer;

}  // namespace autoplay

class LevelProbe;

namespace autoplay {

// A LevelHint step player: always takes the frame.
bool PlayHoldOverArea(Autoplayer& player, const LevelProbe& probe);

// Plays a spray hold step: the step's spray tool (a SprayDog) is pressed and carried until the cone on
// its child sits on the level's live "AreaEffect" area, held there until the step's goal is met, and
// let go (that release ends the step). A LevelHint step player: always takes the frame.
bool PlaySprayOverArea(Autoplayer& player, const LevelProbe& probe);

}  // namespace autoplay
