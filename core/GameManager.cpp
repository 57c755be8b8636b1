/*
 * Keeps the static game state, brings up the screens and looks up time limits for levels. OnStart
 * initialises the UI manager, enters Ready and then shows a first screen. The time-limit lookup
 * goes from the remote rows to the saved record.
 */
#include "core/GameManager.h"

#include "ads/AdvertisementManager.h"
#include "core/AudioManager.h"
#include "core/GameRemoteConfigHandler.h"
#include "core/TransitionManager.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"

std::string GameStateName(GameState state) {
    switch (state) {
        case GameState::Ready: return "Ready";
        case GameState::Playing: return "Playing";
        case GameState::Pause: return "Pause";
        case GameState::Finish: return "Finish";
    }
    // A value that matches no case ends here, so 42 becomes "42".
    return std::to_string(static_cast<int>(state));
}

void GameManager::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("uiManager", uiManager);
    visitor.Field("transitionManager", transitionManager);
}

void GameManager::SwitchGameState(::GameState newState) {
    engine::log::Info("ChangeGameSate :" + GameStateName(newState));
    gameState = newState;
    if (newState == ::GameState::Playing) AdvertisementManager::Instance()->ShowBannerAd();
}

void GameManager::OnCreate() { AudioManager::Instance()->PlayMusic(AudioClipId::BGMusic, true); }

void GameManager::OnStart() {
    UIManager* ui = uiManager.get();
    if (!ui) {
        engine::log::Error("GameManager: uiManager is not set on " + gameObject()->name() + "; no screen shows");
        // Ready is entered even without screens, so readers of the state see the same value as
        // after a normal start.
        SwitchGameState(::GameState::Ready);
        return;
    }
    ui->Initialize(this);
    SwitchGameState(::GameState::Ready);
    if (showHomeScreen) {
        showHomeScreen(*ui);
    } else {
        // Empty references are skipped; the first one that is set is shown and ends the search.
        for (auto& screen : ui->screens)
            if (ScreenUI* first = screen.get()) {
                ui->ActiveScreen(first);
                break;
            }
    }
}

int GameManager::GetTimeLimit(LevelType room, int level) {
    static const std::vector<TimeLimitData> kNoRows;
    const auto& table = GameRemoteConfigHandler::cf_timeLimit;
    // With no table in force the empty list makes the lookup fall through to the saved level.
    return GetTimeLimit(room, level, table ? table->data : kNoRows);
}

int GameManager::GetTimeLimit(LevelType room, int level, const std::vector<TimeLimitData>& rows) {
    const int roomValue = static_cast<int>(room);
    // A separate flag, so that a wildcard row with time 0 still counts as found.
    bool haveWildcard = false;
    int wildcard = 0;
    // With rows (-1, -1, 60), (2, 3, 45) and (-1, -1, 90), room 2 level 3 returns 45 at the second
    // row, while room 2 level 4 reads to the end and returns 90.
    for (const TimeLimitData& row : rows) {
        if (row.room == -1 && row.level == -1) {
            haveWildcard = true;
            wildcard = row.time;
        }
        if (row.room == roomValue && row.level == level) return row.time;
    }
    return haveWildcard ? wildcard : SavedTimeLimit(room, level);
}

int GameManager::SavedTimeLimit(LevelType room, int level) {
    PlayerData* record = PlayerData::current.get();
    if (!record) return 0;
    // GetLevel has its own fallbacks, so the limit may come from level 1 or from a Kitchen level.
    DataLevel* saved = record->gameData.GetLevel(room, level);
    return saved ? saved->timeLimit : 0;
}
