#pragma once
// The pieces' slide to a place marker: active at once, moved at `speed` world units per second
// (keeping its own z), then active or not as `activeAtEnd` says. False (nothing moved, an error
// logged) when the marker is missing.
#include <functional>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace gameplay::detail {

inline bool MoveToMarker(engine::SceneObject* self, engine::SceneObject* marker, float speed, float delay,
                         engine::Ease ease, bool activeAtEnd, std::function<void()> onArrived) {
    if (!marker) {
        TH_LOG_ERROR(self->name(), ": Move needs a position marker; not moved");
        return false;
    }
    self->SetActive(true);
    const float seconds = engine::Vec2::Distance(self->position().xy(), marker->position().xy()) / speed;
    const engine::Vec3 to{marker->position().xy(), self->position().z};
    engine::Tween::Move(self, to, seconds)
        .SetEase(ease)
        .SetDelay(delay)
        .OnComplete([self, activeAtEnd, arrived = std::move(onArrived)] {
            self->SetActive(activeAtEnd);
            if (arrived) arrived();
        });
    return true;
}

}  // namespace gameplay::detail
