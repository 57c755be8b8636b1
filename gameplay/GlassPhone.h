#pragma once
// Glass of a broken phone screen that the tweezers pick off; it falls away when let go.
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"

class GlassPhone : public engine::Behaviour {
    TH_COMPONENT(GlassPhone)
public:
    static constexpr float kFallSeconds = 2.0f;

    // Tweens y down by `distance` in 2 s (default ease), then hides the object.
    virtual void FallDown(float distance);
};
