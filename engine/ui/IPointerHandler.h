#pragma once
// Implemented by components that react to presses on a UI element. The press goes to the nearest
// object, from the front-most raycast target upwards, that has a handler; every enabled handler
// component on that object receives it. Click = down and up over the same object, without a drag
// handler taking the press over.
#include "engine/ui/UiPointerEvent.h"

namespace engine {

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnUiPointerDown(const UiPointerEvent&) {}
    virtual void OnUiPointerUp(const UiPointerEvent&) {}
    virtual void OnUiPointerClick(const UiPointerEvent&) {}
};

}  // namespace engine
