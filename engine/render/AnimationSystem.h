#pragma once
// Advances animators, clip players and particle emitters once per frame, in the animation phase
// (step 6: after OnUpdate, so triggers set there take effect in the same frame). The first of
// them created in a world installs it there.
namespace engine {

class AnimationSystem {
public:
    static void EnsureInstalled();
    // One step of dt seconds for all of them (the installed system passes the frame delta).
    static void Tick(float dt);
};

}  // namespace engine
