#pragma once
// What the end-of-level popups do to leave a level: the screen changes under the transition, the
// current room and level pair, and their rewarded and in-game interstitial requests (with the
// placement each one reports).
//
// The room and home screens are found by their registered names, so the popups do not depend on
// those screens' headers.
#include <functional>
#include <string>
#include <string_view>

#include "core/LevelType.h"

class GamePlayScreen;
class PlayerData;

class PopupLevelFlow {
public:
    static constexpr std::string_view kRoomSelect = "RoomSelect";
    static constexpr std::string_view kHomeScreen = "HomeScreen";

    // The transition with `action` run behind its cover; the action runs at once when the game
    // manager has no transition (logged).
    static void PlayTransition(std::function<void()> action);
    // The transition, then the screen of that registered name shows (with the top UI).
    static void PlayTransitionTo(std::string_view screenName);
    // The transition, then the gameplay screen shows again and loads the current level.
    static void PlayTransitionToGamePlay();

    // The game's gameplay screen, or null (logged).
    static GamePlayScreen* GamePlay();
    // The live record, or null (logged with `who`).
    static PlayerData* Record(std::string_view who);
    // Sets the current pair in memory only.
    static void SetCurrentPair(LevelType room, int level);

    // A rewarded ad: success once the reward is earned. There is no fail callback: without an ad the
    // facade shows its toast and the caller's state stays as it is.
    static void ShowRewardedAd(const std::string& placement, std::function<void()> onAdSuccessEvent);
    // The in-game interstitial: close runs whether or not an ad shows; success only when one showed.
    static void ShowInterstitialAdInGamePlay(const std::string& placement, std::function<void()> onAdCloseEvent,
                                             std::function<void()> onAdSuccessEvent);
};
