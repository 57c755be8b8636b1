/*
 * Passes a pointer click on to onClick listeners unless the button is inactive or
 * non-interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnUiPointerClick(const UiPointerEvent&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::Fields(FieldVisitor& visitor) { SelectableFields(visitor); }

}  // namespace engine
