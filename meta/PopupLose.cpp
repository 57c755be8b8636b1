/*
 * Runs the choices offered after a lost level, with canClose held at false until a choice takes
 * effect. Each handler asks PopupLevelFlow for an ad and does its work in the ad's callback,
 * except for going home, which closes the popups right after the request. Callbacks that touch the
 * popup hold a Ref to it and stop when it is gone. Screen changes run as transition actions, which
 * need no popup and so may outlive it.
 */
#include "meta/PopupLose.h"

#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/PopupAnimationUtility.h"
#include "core/PopupSystem.h"
#include "gameplay/GamePlayScreen.h"
#include "gameplay/ProgressRule.h"
#include "meta/PopupLevelFlow.h"
#include "services/Tracker.h"

void PopupLose::Fields(engine::FieldVisitor& v) {
    PopupFields(v);
    v.Field("homeButton", homeButton);
    v.Field("replayButton", replayButton);
    v.Field("replayAdsButton", replayAdsButton);
    v.Field("reviveButton", reviveButton);
    v.Field("skipButton", skipButton);
}

void PopupLose::OnCreate() {
    PopupBase::OnCreate();
    engine::Ref<PopupLose> self(this);
    // One helper wires every button: a button the template lacks is skipped, and the listener
    // looks the popup up again at each click instead of keeping a raw pointer.
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (PopupLose::*handler)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, handler] {
                if (PopupLose* popup = self.get()) (popup->*handler)();
            });
    };
    bind(homeButton, &PopupLose::BackToHome);
    bind(replayButton, &PopupLose::Replay);
    bind(replayAdsButton, &PopupLose::ReplayAds);
    bind(reviveButton, &PopupLose::Revive);
    bind(skipButton, &PopupLose::BtnSkip);
}

void PopupLose::Show() {
    canClose = false;
    engine::Ref<PopupLose> self(this);
    PopupAnimationUtility::AnimateScale(gameObject(), engine::Ease::OutBack, kShowFrom, 1, kAnimationSeconds)
        .OnComplete([self] {
            // Still false after the animation: only the handlers below raise canClose, which keeps
            // this popup open until a choice is made.
            if (PopupLose* popup = self.get()) popup->canClose = false;
        });
    AudioManager::Instance()->PlaySFX(AudioClipId::Lose);
}

void PopupLose::BackToHome() {
    canClose = true;
    // Neither callback captures the popup, since it is closed just below and may be gone before
    // the ad ends.
    PopupLevelFlow::ShowInterstitialAdInGamePlay(
        kHomePlacement, [] { PopupLevelFlow::PlayTransitionTo(PopupLevelFlow::kRoomSelect); },
        [] { Tracker::TrackAdInterstitial(kHomePlacement); });
    PopupSystem::Instance()->CloseAllPopupsImmediately();
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupLose::Replay() {
    engine::Ref<PopupLose> self(this);
    // The popup stays open while the ad runs, because the closing is part of the ad's close
    // callback, and that one also runs when no ad was shown.
    PopupLevelFlow::ShowInterstitialAdInGamePlay(
        kReplayPlacement,
        [self] {
            PopupLose* popup = self.get();
            if (!popup) return;
            popup->canClose = true;
            // The level restarts inside the transition's action, so the restart belongs to the
            // cover and not to the click.
            PopupLevelFlow::PlayTransition([] {
                if (GamePlayScreen* screen = PopupLevelFlow::GamePlay()) screen->Active();
            });
            PopupSystem::Instance()->CloseAllPopups();
            AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
        },
        [] { Tracker::TrackAdInterstitial(kReplayPlacement); });
}

void PopupLose::ReplayAds() {
    engine::Ref<PopupLose> self(this);
    // Without a reward nothing in this callback runs, so the popup stays open and the player can
    // choose again. With it, the level restarts with kReplayBonusSeconds, 30, handed to the
    // gameplay screen.
    PopupLevelFlow::ShowRewardedAd(kReplay30sPlacement, [self] {
        PopupLose* popup = self.get();
        if (!popup) return;
        popup->canClose = true;
        PopupLevelFlow::PlayTransition([] {
            if (GamePlayScreen* screen = PopupLevelFlow::GamePlay()) screen->ActiveMoreTime(kReplayBonusSeconds);
        });
        PopupSystem::Instance()->CloseAllPopups();
        Tracker::TrackAdReward(kReplay30sPlacement);
    });
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupLose::Revive() {
    engine::Ref<PopupLose> self(this);
    PopupLevelFlow::ShowRewardedAd(kReviveRequest, [self] {
        PopupLose* popup = self.get();
        if (!popup) return;
        popup->canClose = true;
        // No transition here: the level in progress goes on, so it is revived first, then the game
        // state returns to Playing, and the popups close last.
        if (GamePlayScreen* screen = PopupLevelFlow::GamePlay()) screen->Revive();
        GameManager::SwitchGameState(GameState::Playing);
        PopupSystem::Instance()->CloseAllPopups();
    });
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupLose::BtnSkip() {
    engine::Ref<PopupLose> self(this);
    PopupLevelFlow::ShowRewardedAd(kSkipPlacement, [self] {
        if (PopupLose* popup = self.get()) popup->Skip();
    });
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupLose::Skip() {
    canClose = true;
    // The lost level stops for good before the progress moves on past it.
    if (GamePlayScreen* screen = PopupLevelFlow::GamePlay()) screen->StopCurrentLevel();
    if (PlayerData* data = PopupLevelFlow::Record("PopupLose")) {
        // The pair is read before Apply because Apply may move it on; the restore step below needs
        // the room and level that were skipped, not the ones that follow.
        const LevelType room = data->gameData.currentRoom;
        const int level = data->gameData.currentLevel;
        ProgressRule::Apply(*data);
        ProgressRule::RestorePairWhenRoomCompleted(*data, room, level);
    }
    // The transition is requested even when there is no record, so the player still gets back to
    // the room screen.
    PopupLevelFlow::PlayTransitionTo(PopupLevelFlow::kRoomSelect);
    CloseInternal();
    Tracker::TrackAdReward(kSkipPlacement);
}
