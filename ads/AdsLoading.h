#pragma once
// The overlay that covers the screen while a full-screen ad opens. Shown by the facade before each
// full-screen ad and hidden when the ad closes or cannot be shown. While shown its close button is
// disabled for the first kCloseDelaySeconds (real time); then, with autoDismissAdLoading, the overlay
// hides itself instead. The timer belongs to one show: hiding ends it, so a timer of an earlier show
// never hides or unlocks a later one.
#include "engine/runtime/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

class AdsLoading : public engine::Behaviour {
public:
    TH_COMPONENT(AdsLoading)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr double kCloseDelaySeconds = 4.0;
    // Draw order of the overlay's canvas: above screens and popups, below the ads themselves.
    static constexpr int kSortingOrder = 4000;

    engine::Ref<engine::Button> btnClose;  // may be absent
    bool autoDismissAdLoading = false;

    // Builds the overlay (hidden) in the kept scene: a dark backdrop that swallows presses, a
    // "Loading..." line and a close button that hides it.
    static AdsLoading* Create();

    void Show(bool autoDismiss);
    // Both hide the overlay and end its timer; the argument is not used.
    void HideLoadingAds(bool ignored = false);
    void Hide();

    bool IsShown() const;

private:
    engine::Routine Countdown();
    void EndTimer();

    engine::RoutineHandle timer_{};
    bool timerRunning_ = false;
};
