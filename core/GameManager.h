#pragma once
// Owner of the game state and starter of the game scene: on its first frame it initialises the
// screens, sets the state to Ready and shows the home screen.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/LevelType.h"
#include "core/PlayerData.h"
#include "core/SingletonComponent.h"
#include "core/TimeLimitData.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

class UIManager;
class TransitionManager;

// "Ready", "Playing", ...; the number as text outside the enumeration.
std::string GameStateName(GameState state);

class GameManager : public SingletonComponent<GameManager> {
public:
    TH_COMPONENT(GameManager)
    void Fields(engine::FieldVisitor& visitor) override;

    engine::Ref<UIManager> uiManager;
    engine::Ref<TransitionManager> transitionManager;

    // The current state, readable everywhere; written only by SwitchGameState.
    static ::GameState GameState() { return gameState; }
    // Logs the change and stores it; entering Playing asks the ad facade for the banner, every time.
    static void SwitchGameState(::GameState newState);
    void Finish() {}

    // The remote time-limit lookup over GameRemoteConfigHandler::cf_timeLimit (no caller in the game).
    static int GetTimeLimit(LevelType room, int level);
    // The first row with exactly this room and level, else the last wildcard row (room -1, level -1),
    // else the saved level's timeLimit (0 without a record).
    static int GetTimeLimit(LevelType room, int level, const std::vector<TimeLimitData>& rows);

    // Shows the first screen once the screens are initialised. The home screen's module installs
    // ActiveScreen<HomeScreen>; until then the first screen of the array shows.
    static inline std::function<void(UIManager&)> showHomeScreen;

protected:
    // Starts the background music; deliberately not the singleton base's handler, so the manager
    // stays in the game scene and is found there on first use.
    void OnCreate() override;
    void OnStart() override;

private:
    static int SavedTimeLimit(LevelType room, int level);
    static inline ::GameState gameState = ::GameState::Ready;
};
