#pragma once
// After the room-complete effect: announces that the next room is open. Its OK raises AcceptEvent
// (true) for the opener, which goes home, and closes it. It never closes from a tap outside or the
// back key. No close animation.
#include "core/PopupBase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"

class PopupNextRoom : public PopupBase {
public:
    TH_COMPONENT(PopupNextRoom)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kShowFrom = 0.85f;
    static constexpr float kAnimationSeconds = 0.25f;

    // The template's click binding.
    engine::Ref<engine::Button> okButton;  // BtnOK

    void Show() override;
    void BtnOK();
    // Closes the top popup and resumes play.
    void CloseInternal() override;

protected:
    void OnCreate() override;
};
