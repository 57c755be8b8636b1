#pragma once
// The level was won: next (an interstitial, then the room screen), replay (the same level again,
// no ad) or home (an interstitial, then the home screen). It never closes from a tap outside or the
// back key; its two main buttons fly in from the sides 1.5 s after it shows. No close animation.
#include "core/LevelType.h"
#include "core/PopupBase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Math.h"
#include "engine/ui/Button.h"
#include "gameplay/WinPopupView.h"

class PopupWin : public PopupBase, public WinPopupView {
public:
    TH_COMPONENT(PopupWin)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kSlideFrom = 1000;       // local x the buttons start from (replay -, next +)
    static constexpr float kSlideSeconds = 0.75f;
    static constexpr float kSlideDelaySeconds = 1.5f;
    static constexpr const char* kNextPlacement = "GameWin_NextLevel";
    static constexpr const char* kHomePlacement = "GameWin_Home";

    // The two button objects that slide in.
    engine::Ref<engine::SceneObject> btnReplay;
    engine::Ref<engine::SceneObject> btnNext;
    // The template's click bindings: each calls the handler of its name.
    engine::Ref<engine::Button> replayButton;  // OnRePlay
    engine::Ref<engine::Button> nextButton;    // OnNextLv
    engine::Ref<engine::Button> homeButton;    // OnHome
    // Run time: the room and level just won, from before the progress moved on.
    LevelType room = LevelType::Kitchen;
    int level = 1;

    void Show() override;
    void SetLastLevel(LevelType curRoom, int curLevel) override;
    void OnNextLv();
    void OnRePlay();
    void OnHome();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Slide(engine::SceneObject* button, engine::Vec3 home, float fromX);
    void ShowButtons(bool show);

    engine::Vec3 replayHome_{};
    engine::Vec3 nextHome_{};
    bool homesTaken_ = false;
};
