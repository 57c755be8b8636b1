#pragma once
// The time ran out: one rewarded ad revives the level during a countdown from 5 to 0; closing it,
// or the end of the countdown, opens the lose popup. It scales in and out like the other popups.
//
// It hands over to the lose popup once: closing stops the countdown, and a second close or a late
// end of the countdown does nothing.
#include "core/LocalizationText.h"
#include "core/PopupBase.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PopupRevive : public PopupBase {
public:
    TH_COMPONENT(PopupRevive)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr int kCountdownFrom = 5;
    static constexpr float kStepSeconds = 1.0f;
    static constexpr float kShowFrom = 0.85f;
    static constexpr float kHideTo = 0.8f;
    static constexpr float kAnimationSeconds = 0.25f;
    static constexpr const char* kRevivePlacement = "GameLose_Revive";
    static constexpr const char* kReviveKey = "revive";
    // The title: the time ran out, or the back key stopped the level with time left.
    static constexpr const char* kTitleKey = "revive_title";
    static constexpr const char* kPausedTitleKey = "revive_title_paused";

    // The revive button's label: the text of "revive" and the number left, "Revive (3)".
    engine::Ref<engine::Text> btnReviveText;
    engine::Ref<LocalizationText> titleText;
    // Run time: the running countdown.
    engine::RoutineHandle countdownTimer;
    // The template's click bindings.
    engine::Ref<engine::Button> reviveButton;  // BtnRevive
    engine::Ref<engine::Button> closeButton;   // BtnClose

    void Show() override;
    void BtnRevive();
    // Also what the countdown's end calls.
    void BtnClose();
    engine::Routine IEReviveTime();
    void Close(bool forceDestroying) override;

    // The label for n seconds left.
    static std::string ReviveLabel(int secondsLeft);
    // True once the lose popup was asked for or the popup began to close.
    bool HandedOver() const { return handedOver_; }

protected:
    void OnCreate() override;

private:
    void StopCountdown();

    bool handedOver_ = false;
    bool hiding_ = false;
    bool hideForDestroy_ = false;
};
