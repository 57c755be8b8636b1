#pragma once
// Implemented by components that follow a held pointer (scroll views, sliders). The drag goes to the
// nearest object with a handler above the pressed raycast target. Once the pointer moved beyond the
// drag threshold the drag begins; when the drag object differs from the press object, the press is
// released without a click.
#include "engine/ui/UiPointerEvent.h"

namespace engine {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // At the press, before any movement (a scroll view stops its inertia here).
    virtual void OnUiInitializeDrag(const UiPointerEvent&) {}
    virtual void OnUiBeginDrag(const UiPointerEvent&) {}
    virtual void OnUiDrag(const UiPointerEvent&) {}
    virtual void OnUiEndDrag(const UiPointerEvent&) {}
    // False: the drag begins at the press itself (sliders follow the pointer from the first pixel).
    virtual bool UseDragThreshold() const { return true; }
};

}  // namespace engine
