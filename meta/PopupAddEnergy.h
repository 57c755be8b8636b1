#pragma once
// Grants one energy: its button adds it, tells the game the energy changed (OnUpdateUIEnergy) and
// closes the popup at once. It scales in like the others and closes without an animation. No screen
// of this game opens it yet; the type PopupAddEnergy is registered so one can.
#include "core/PopupBase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"

class PopupAddEnergy : public PopupBase {
public:
    TH_COMPONENT(PopupAddEnergy)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kShowFrom = 0.85f;
    static constexpr float kAnimationSeconds = 0.25f;

    // The template's click bindings.
    engine::Ref<engine::Button> watchButton;  // OnBtnWatchAds
    engine::Ref<engine::Button> closeButton;  // CloseInternal

    void Show() override;
    void Close(bool forceDestroying) override;
    // Despite the name no ad is shown.
    virtual void OnBtnWatchAds();

protected:
    void OnCreate() override;
    void EnergyFields(engine::FieldVisitor& visitor);
};
