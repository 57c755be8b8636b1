/*
 * Keeps track of whether a control is held and turns that into a tint on its target graphic. The
 * pointer handlers only change the pressed flag; UpdateTransition later combines it with
 * interactability and writes the colour, and OnDisable undoes both. Derived controls such as
 * Slider visit the shared fields by calling SelectableFields from their own Fields.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

namespace {
Color Scale(Color a, float k) {
    return {std::min(1.0f, a.r * k), std::min(1.0f, a.g * k), std::min(1.0f, a.b * k), std::min(1.0f, a.a * k)};
}
}  // namespace

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableOf(sceneObject()); }

Graphic* Selectable::ResolvedTargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return sceneObject() ? sceneObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::UpdateTransition() {
    Graphic* g = ResolvedTargetGraphic();
    if (!g) return;
    // tinted_ records that the last tint came from here, so turning the transition off restores
    // white once and then leaves the graphic's tint alone.
    if (transition != SelectableTransition::ColorTint) {
        if (tinted_) g->SetTint(Color::White());
        tinted_ = false;
        return;
    }
    // Disabled wins over pressed, so a control that loses interactability while held shows the
    // disabled colour at once.
    Color c = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
    g->SetTint(Scale(c, colors.colorMultiplier));
    tinted_ = true;
}

void Selectable::OnUiPointerDown(const UiPointerEvent&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnUiPointerUp(const UiPointerEvent&) { pressed_ = false; }

void Selectable::OnDisable() {
    pressed_ = false;
    if (tinted_)
        if (Graphic* g = ResolvedTargetGraphic()) g->SetTint(Color::White());
    tinted_ = false;
}

void Selectable::SelectableFields(FieldVisitor& visitor) {
    detail::UiField(visitor, "interactable", interactable);
    detail::UiField(visitor, "transition", transition);
    detail::UiField(visitor, "colors", colors);
    detail::UiField(visitor, "targetGraphic", targetGraphic);
}

}  // namespace engine
