#pragma once
// What the UI pointer dispatch hands to IPointerHandler / IDragHandler components.
#include "engine/scene/Math.h"

namespace engine {

class SceneObject;

struct UiPointerEvent {
    Vec2 screenPosition;  // logical screen pixels, y down
    Vec2 pressPosition;   // where the press started
    Vec2 delta;           // screen pixels since the last event of this press
    SceneObject* target = nullptr;  // the object whose handlers receive the event
    SceneObject* hit = nullptr;     // the raycast target under the pointer (may be a child of target)
    bool dragging = false;
};

}  // namespace engine
