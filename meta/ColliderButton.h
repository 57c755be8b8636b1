#pragma once
// Gives a world-space object a button: a press on its collider and a release still over it click
// the Button (its own, or the one set), while that button is interactable. Presses over the UI never
// reach colliders, so the bars and popups in front keep their taps.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

class ColliderButton : public engine::Behaviour {
public:
    TH_COMPONENT(ColliderButton)
    void Fields(engine::FieldVisitor& visitor) override { visitor.Field("button", button); }

    // The button clicked; the Button on this object when unset.
    engine::Ref<engine::Button> button;

    engine::Button* Target() const;

protected:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};
