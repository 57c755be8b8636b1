#pragma once
// Base of the controls the pointer operates (Button, Slider, Dropdown): the interactable flag and the
// colour-tint transition of a target graphic. A control that is not interactable (itself or through a
// CanvasGroup) still catches presses so that nothing behind it reacts, but does nothing with them.
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None, ColorTint };
TH_ENUM_NAMES(SelectableTransition, {0, "None"}, {1, "ColorTint"})

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // kept for templates; tints switch at once
    void Fields(FieldVisitor& v) {
        v.Field("normalColor", normalColor);
        v.Field("highlightedColor", highlightedColor);
        v.Field("pressedColor", pressedColor);
        v.Field("selectedColor", selectedColor);
        v.Field("disabledColor", disabledColor);
        v.Field("colorMultiplier", colorMultiplier);
        v.Field("fadeDuration", fadeDuration);
    }
};

class Selectable : public Behaviour, public IPointerHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    // Graphic that takes the tint; the first Graphic on this object when unset.
    Ref<Graphic> targetGraphic;

    // Own flag and every CanvasGroup above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* ResolvedTargetGraphic() const;
    // Applies the tint for the current state; the UI pass calls it every frame.
    void UpdateTransition();

    void OnUiPointerDown(const UiPointerEvent& e) override;
    void OnUiPointerUp(const UiPointerEvent& e) override;
    void OnDisable() override;

protected:
    void SelectableFields(FieldVisitor& visitor);

private:
    bool pressed_ = false;
    bool tinted_ = false;
};

}  // namespace engine
