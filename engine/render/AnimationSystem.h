#pragma once
// Advances animators, clip players and particle emitters once per frame, in the animation phase
// (step 6: after OnUpdate, so triggers set there take effect in the same frame). A service of the
// world: the first of them created in a world installs it there, and it goes with that world.
namespace engine {

class World;

class AnimationSystem {
public:
    // Installs the system in the current world unless it is there (no world: nothing to do).
    static void EnsureInstalled();
    static AnimationSystem& Install(World& world);
    // One step of dt seconds for all of them (the installed system passes the frame delta).
    static void Tick(float dt);
};

}  // namespace engine
