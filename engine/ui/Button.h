#pragma once
// A click target: onClick runs when the pointer goes down and comes up on the button while it is
// interactable. Dragging off before the release, or a scroll view taking the drag over, gives no click.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    TH_COMPONENT(Button)
    void Fields(FieldVisitor& visitor) override;

    UiEvent<> onClick;

    void OnUiPointerClick(const UiPointerEvent& e) override;
};

}  // namespace engine
