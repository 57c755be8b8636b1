/*
 * Moves the game from an end-of-level popup to another screen, and passes ad requests on to the ad
 * manager. The screen lookups run inside the transition's action, so they see the UI as it is at
 * the moment of the switch. A missing manager, screen or record is logged and leaves the state as
 * it was.
 */
#include "meta/PopupLevelFlow.h"

#include <utility>

#include "ads/AdvertisementManager.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/TransitionManager.h"
#include "core/UIManager.h"
#include "engine/log/Log.h"
#include "gameplay/GamePlayScreen.h"

namespace {

// The UIManager's own instance comes first; the reference held by the GameManager is the fallback,
// and null comes back when neither exists.
UIManager* Ui() {
    if (UIManager* ui = UIManager::Instance()) return ui;
    GameManager* manager = GameManager::Instance();
    return manager ? manager->uiManager.get() : nullptr;
}

}  // namespace

void PopupLevelFlow::PlayTransition(std::function<void()> action) {
    GameManager* manager = GameManager::Instance();
    TransitionManager* transition = manager ? manager->transitionManager.get() : nullptr;
    if (!transition) {
        TH_LOG_ERROR("PopupLevelFlow: GameManager has no transitionManager; the screen changes without a cover");
        if (action) action();
        return;
    }
    // The action may run after this call has returned, so whatever it captures must still be valid
    // then.
    transition->PlayTransition(std::move(action));
}

void PopupLevelFlow::PlayTransitionTo(std::string_view screenName) {
    // The name is copied into a string because the caller's view may be gone by the time the
    // action runs.
    PlayTransition([name = std::string(screenName)] {
        UIManager* ui = Ui();
        if (!ui) {
            TH_LOG_ERROR("PopupLevelFlow: no UIManager; cannot show ", name);
            return;
        }
        // Empty references are skipped and the first screen with a matching type name wins.
        for (const auto& ref : ui->screens)
            if (ScreenUI* screen = ref.get(); screen && screen->TypeName() == name) {
                ui->ActiveScreen(screen);
                return;
            }
        TH_LOG_ERROR("PopupLevelFlow: the UIManager has no ", name, " screen; the screen stays as it is");
    });
}

void PopupLevelFlow::PlayTransitionToGamePlay() {
    PlayTransition([] {
        UIManager* ui = Ui();
        // GamePlay logs a missing screen itself, so this action just does nothing in that case.
        GamePlayScreen* screen = GamePlay();
        if (ui && screen) ui->ActiveScreen(screen);
    });
}

GamePlayScreen* PopupLevelFlow::GamePlay() {
    UIManager* ui = Ui();
    GamePlayScreen* screen = ui ? ui->GetScreen<GamePlayScreen>() : nullptr;
    if (!screen) TH_LOG_ERROR("PopupLevelFlow: no gameplay screen under the UIManager");
    return screen;
}

PlayerData* PopupLevelFlow::Record(std::string_view who) {
    PlayerData* data = PlayerData::current.get();
    if (!data) TH_LOG_ERROR(who, ": no player record; the progress stays as it is");
    return data;
}

void PopupLevelFlow::SetCurrentPair(LevelType room, int level) {
    // Room and level are written together, so the pair cannot end up half changed; without a
    // record neither is.
    if (PlayerData* data = Record("PopupLevelFlow")) {
        data->gameData.currentRoom = room;
        data->gameData.currentLevel = level;
    }
}

void PopupLevelFlow::ShowRewardedAd(const std::string& placement, std::function<void()> onAdSuccessEvent) {
    AdvertisementManager::Instance()->ShowRewardedAd(placement, std::move(onAdSuccessEvent));
}

void PopupLevelFlow::ShowInterstitialAdInGamePlay(const std::string& placement, std::function<void()> onAdCloseEvent,
                                                  std::function<void()> onAdSuccessEvent) {
    AdvertisementManager::Instance()->ShowInterstitialAdInGamePlay(placement, std::move(onAdCloseEvent),
                                                                   std::move(onAdSuccessEvent));
}
