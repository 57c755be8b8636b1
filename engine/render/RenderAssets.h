#pragma once
// Template references to the render module's assets: "spr:art/cup.png" (a whole-texture sprite,
// pivot centred, 100 px per unit) and "clip:name" (an animation clip). Installed once at start-up
// by anything that links a renderer; Install() is idempotent.
namespace engine {

class RenderAssets {
public:
    static bool Install();
};

// Runs in every program that includes a renderer header.
inline const bool kRenderAssetsInstalled = RenderAssets::Install();

}  // namespace engine
