/*
 * Shows the win popup, slides its replay and next buttons in and routes the three choices to the
 * level flow. SetLastLevel stores the won room and level, which the next and replay handlers later
 * use instead of the player's current progress. Show locks the popup by clearing canClose; a
 * handler must set it again before it calls CloseInternal. The buttons stay hidden from OnStart
 * until a slide's delay has passed.
 */
#include "meta/PopupWin.h"

#include "core/AudioManager.h"
#include "core/PlayerData.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ProgressRule.h"
#include "meta/PopupLevelFlow.h"
#include "services/Tracker.h"

namespace {

// The object's place as the layout puts it (the layout may not have run since it was built).
engine::Vec3 LaidOutPlace(engine::SceneObject* object) {
    // Assigning the anchored position to itself looks idle, but it brings the local position read
    // below up to date.
    if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(rect->anchoredPosition());
    return object->localPosition();
}

}  // namespace

void PopupWin::Fields(engine::FieldVisitor& v) {
    PopupFields(v);
    v.Field("btnReplay", btnReplay);
    v.Field("btnNext", btnNext);
    v.Field("replayButton", replayButton);
    v.Field("nextButton", nextButton);
    v.Field("homeButton", homeButton);
}

void PopupWin::OnCreate() {
    PopupBase::OnCreate();
    engine::Ref<PopupWin> self(this);
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (PopupWin::*handler)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, handler] {
                if (PopupWin* popup = self.get()) (popup->*handler)();
            });
    };
    bind(replayButton, &PopupWin::OnRePlay);
    bind(nextButton, &PopupWin::OnNextLv);
    bind(homeButton, &PopupWin::OnHome);
}

void PopupWin::OnStart() { ShowButtons(false); }

void PopupWin::ShowButtons(bool show) {
    for (engine::SceneObject* button : {btnReplay.get(), btnNext.get()})
        if (button) button->SetActive(show);
}

void PopupWin::SetLastLevel(LevelType curRoom, int curLevel) {
    room = curRoom;
    level = curLevel;
}

void PopupWin::Show() {
    canClose = false;
    // The lock above holds until one of the three handlers lifts it.
    AudioManager::Instance()->PlaySFX(AudioClipId::Confetti);
    if (!homesTaken_) {
        // Taken once: a replayed Show must not take a half-slid place for home.
        if (btnReplay) replayHome_ = LaidOutPlace(btnReplay.get());
        if (btnNext) nextHome_ = LaidOutPlace(btnNext.get());
        homesTaken_ = true;
    }
    // Replay starts at local x -1000 and next at 1000, so they move in from opposite sides. Both
    // wait 1.5 s and travel for 0.75 s, arriving 2.25 s after Show.
    Slide(btnReplay.get(), replayHome_, -kSlideFrom);
    Slide(btnNext.get(), nextHome_, kSlideFrom);
}

void PopupWin::Slide(engine::SceneObject* button, engine::Vec3 home, float fromX) {
    if (!button) return;
    // A second Show would otherwise leave two tweens moving the same button. Only x is animated; y
    // and z are set to their home values at once.
    engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(button));
    button->SetLocalPosition({fromX, home.y, home.z});
    engine::Ref<PopupWin> self(this);
    engine::Tween::LocalMoveX(button, home.x, kSlideSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kSlideDelaySeconds)
        .OnStart([self] {
            // Either slide reveals both buttons; the second call changes nothing.
            if (PopupWin* popup = self.get()) popup->ShowButtons(true);
        });
}

void PopupWin::OnNextLv() {
    AudioManager::Instance()->StopEffect();
    canClose = true;
    // The pair is copied by value because the callback may run after CloseInternal below, when the
    // popup's own fields can no longer be relied on.
    const LevelType wonRoom = room;
    const int wonLevel = level;
    PopupLevelFlow::ShowInterstitialAdInGamePlay(
        kNextPlacement,
        [wonRoom, wonLevel] {
            // The transition to the room screen runs even when there is no player record; only the
            // progress step is skipped.
            if (PlayerData* data = PopupLevelFlow::Record("PopupWin"))
                ProgressRule::RestorePairWhenRoomCompleted(*data, wonRoom, wonLevel);
            PopupLevelFlow::PlayTransitionTo(PopupLevelFlow::kRoomSelect);
        },
        [] { Tracker::TrackAdInterstitial(kNextPlacement); });
    CloseInternal();
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupWin::OnRePlay() {
    AudioManager::Instance()->StopEffect();
    canClose = true;
    // Progress may already point past the won level, so the current pair is set back to it before
    // the transition to gameplay starts.
    PopupLevelFlow::SetCurrentPair(room, level);
    PopupLevelFlow::PlayTransitionToGamePlay();
    CloseInternal();
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}

void PopupWin::OnHome() {
    canClose = true;
    PopupLevelFlow::ShowInterstitialAdInGamePlay(
        kHomePlacement, [] { PopupLevelFlow::PlayTransitionTo(PopupLevelFlow::kHomeScreen); },
        [] { Tracker::TrackAdInterstitial(kHomePlacement); });
    CloseInternal();
    AudioManager::Instance()->PlaySFX(AudioClipId::ClickBtn);
}
