#pragma once
// The two scenes of the run: the start-up scene (the game's name and picture above the loading bar,
// the scene-load service and its overlay,
// remote configuration, consent, the saving handler) and "GameScene", which the game's screens fill.
//   GameScenes::Register(world);  // once, after the engine systems are installed
//   GameScenes::Start(world);     // loads the start-up scene; it loads "GameScene" when done
#include <functional>

namespace engine {
class Scene;
class World;
}  // namespace engine

class GameScenes {
public:
    static constexpr const char* kStartupSceneName = "Startup";
    // The game's name, shown by the start-up scene (a name, so not in the string table).
    static constexpr const char* kGameTitle = "Tidy Home";

    // Fills "GameScene". The game's screens install it; until then the scene stays empty and says so.
    static inline std::function<void(engine::Scene&)> buildGameScene;

    static void Register(engine::World& world);
    static void Start(engine::World& world);

    static void BuildStartupScene(engine::Scene& scene);
    static void BuildGameScene(engine::Scene& scene);
};
