#pragma once
// After the revive countdown: back to the room or replay (each after an interstitial), or, for one
// rewarded ad, replay with 30 s more, revive, or skip the level (which counts it as won). It never
// closes from a tap outside or the back key. No close animation.
//
// An ad answer acts only while the popup is still open: once one choice has closed it, a late answer
// of another does nothing.
#include "core/PopupBase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"

class PopupLose : public PopupBase {
public:
    TH_COMPONENT(PopupLose)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kShowFrom = 0.85f;
    static constexpr float kAnimationSeconds = 0.25f;
    static constexpr int kReplayBonusSeconds = 30;
    static constexpr const char* kHomePlacement = "GameLose_Home";
    static constexpr const char* kReplayPlacement = "GameLose_Replay";
    static constexpr const char* kReplay30sPlacement = "GameLose_Replay30s";
    static constexpr const char* kSkipPlacement = "GameLose_SkipLevel";
    // Names the revive request to the ads; the lose popup's revive reports no placement.
    static constexpr const char* kReviveRequest = "GameLose_Revive";

    // The template's click bindings: each calls the handler of its name.
    engine::Ref<engine::Button> homeButton;        // BackToHome
    engine::Ref<engine::Button> replayButton;      // Replay
    engine::Ref<engine::Button> replayAdsButton;   // ReplayAds
    engine::Ref<engine::Button> reviveButton;      // Revive
    engine::Ref<engine::Button> skipButton;        // BtnSkip

    void Show() override;
    void BackToHome();
    void Replay();
    void ReplayAds();
    void Revive();
    void BtnSkip();

protected:
    void OnCreate() override;

private:
    // The skip, once its ad was watched.
    void Skip();
};
