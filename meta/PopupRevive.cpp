/*
 * Counts down while offering a revive for a rewarded ad, and opens the lose popup when the player
 * declines or the count ends. handedOver_ is the shared gate: once set, the buttons, a late reward
 * and a pending countdown start all do nothing. The countdown handle is cleared whenever the
 * routine stops or ends. Hiding runs as an animation that passes on to the base close when it
 * completes.
 */
#include "meta/PopupRevive.h"

#include <functional>
#include <string>

#include "core/AudioManager.h"
#include "core/CustomLocalization.h"
#include "core/GameManager.h"
#include "core/PopupAnimationUtility.h"
#include "core/PopupSystem.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GamePlayScreen.h"
#include "meta/PopupLevelFlow.h"
#include "services/Tracker.h"

void PopupRevive::Fields(engine::FieldVisitor& v) {
    PopupFields(v);
    v.Field("btnReviveText", btnReviveText);
    v.Field("titleText", titleText);
    v.Field("reviveButton", reviveButton);
    v.Field("closeButton", closeButton);
}

void PopupRevive::OnCreate() {
    PopupBase::OnCreate();
    engine::Ref<PopupRevive> self(this);
    if (engine::Button* b = reviveButton.get())
        b->onClick.AddListener([self] {
            if (PopupRevive* popup = self.get()) popup->BtnRevive();
        });
    if (engine::Button* b = closeButton.get())
        b->onClick.AddListener([self] {
            if (PopupRevive* popup = self.get()) popup->BtnClose();
        });
}

std::string PopupRevive::ReviveLabel(int secondsLeft) {
    return CustomLocalization::Get(kReviveKey) + " (" + std::to_string(secondsLeft) + ")";
}

void PopupRevive::Show() {
    canClose = false;
    // Time left on the timer means the level was stopped rather than timed out, so 12 s left picks
    // the paused title; a timer at 0, or no active gameplay screen, picks the time-out title.
    const GamePlayScreen* screen = engine::World::Current().FindFirstActive<GamePlayScreen>();
    if (LocalizationText* title = titleText.get())
        title->ApplyTextWithKey(screen && screen->timer > 0 ? kPausedTitleKey : kTitleKey);
    StopCountdown();  // a replayed Show runs one countdown, from the start
    engine::Ref<PopupRevive> self(this);
    PopupAnimationUtility::AnimateScale(gameObject(), engine::Ease::OutBack, kShowFrom, 1, kAnimationSeconds)
        .OnComplete([self] {
            PopupRevive* popup = self.get();
            // A popup closed during its opening scale must not start a countdown, which would open
            // the lose popup later.
            if (!popup || popup->handedOver_) return;
            popup->countdownTimer = popup->StartRoutine(popup->IEReviveTime());
        });
    AudioManager::Instance()->PlaySFX(AudioClipId::TimeUp);
}

engine::Routine PopupRevive::IEReviveTime() {
    // The loop includes 0, so the label shows 5, 4, 3, 2, 1, 0 for one second each and the
    // hand-over comes after six seconds.
    for (int n = kCountdownFrom; n >= 0; --n) {
        if (engine::Text* label = btnReviveText.get()) label->text = ReviveLabel(n);
        AudioManager::Instance()->PlaySFXOneShot(AudioClipId::FastClock);
        co_await engine::Seconds(kStepSeconds);
    }
    AudioManager::Instance()->StopEffect();
    countdownTimer = {};  // ending: BtnClose must not stop the routine it is called from
    BtnClose();
}

void PopupRevive::StopCountdown() {
    // Clearing the handle makes a second call harmless, so every exit path can call this without
    // checking.
    if (countdownTimer) StopRoutine(countdownTimer);
    countdownTimer = {};
}

void PopupRevive::BtnClose() {
    if (handedOver_) return;
    // Set before the lose popup opens, because that open is asked to close the current popup and
    // may call back into this one.
    handedOver_ = true;
    StopCountdown();
    canClose = true;
    PopupBase* lose = PopupSystem::GetOpenBuilder()
                          .SetType(PopupType::PopupLose)
                          .SetCurrentPopupBehaviour(CurrentPopupBehaviour::Close)
                          .SetDelayTime(0)
                          .Open();
    GameManager::SwitchGameState(GameState::Pause);
    if (lose) {
        // The opener's own close handler is kept and runs first; the game then leaves the Pause
        // set above only when the lose popup closes.
        auto previous = std::move(lose->OnCloseEvent);
        lose->OnCloseEvent = [previous = std::move(previous)] {
            if (previous) previous();
            GameManager::SwitchGameState(GameState::Playing);
        };
    } else {
        // Without a lose popup this one stays the player's choice (revive, or close again).
        TH_LOG_ERROR("PopupRevive: the lose popup did not open; the revive popup stays");
        handedOver_ = false;
        canClose = false;
    }
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupRevive::BtnRevive() {
    if (handedOver_) return;
    // The count must not run out during the ad, or the lose popup would open over it. This method
    // does not start it again, so after an ad without a reward the popup waits for another press.
    StopCountdown();
    engine::Ref<PopupRevive> self(this);
    PopupLevelFlow::ShowRewardedAd(kRevivePlacement, [self] {
        PopupRevive* popup = self.get();
        // A reward that comes after the player closed the popup has no level left to revive here.
        if (!popup || popup->handedOver_) return;
        popup->canClose = true;
        // The level is revived before the state returns to Playing, so play does not resume on a
        // level that is still lost.
        if (GamePlayScreen* screen = PopupLevelFlow::GamePlay()) screen->Revive();
        GameManager::SwitchGameState(GameState::Playing);
        PopupSystem::Instance()->CloseAllPopups();
        Tracker::TrackAdReward(kRevivePlacement);
    });
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupRevive::Close(bool forceDestroying) {
    StopCountdown();
    // A forced close also counts as a hand-over, so a reward arriving during the hide animation is
    // ignored.
    if (forceDestroying) handedOver_ = true;
    // Requests are merged: Close(false) followed by Close(true) during the same hide plays one
    // animation and ends in a destroying close.
    hideForDestroy_ = hideForDestroy_ || forceDestroying;
    if (hiding_) return;  // the running hide ends with the strongest close asked for
    hiding_ = true;
    engine::Ref<PopupRevive> self(this);
    PopupAnimationUtility::AnimateScale(gameObject(), engine::Ease::OutBack, 1, kHideTo, kAnimationSeconds)
        .OnComplete([self] {
            PopupRevive* popup = self.get();
            if (!popup) return;
            // Both flags are reset before the base close, so a popup that was only hidden can be
            // shown and hidden again with a fresh request.
            popup->hiding_ = false;
            const bool destroy = popup->hideForDestroy_;
            popup->hideForDestroy_ = false;
            // The qualified call goes straight to the base; a plain Close would land in this
            // override and start the hide again.
            popup->PopupBase::Close(destroy);
        });
}
