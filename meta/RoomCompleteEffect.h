#pragma once
// What the room screen needs of the room-complete effect: items set up, a timed play that ends in a
// completion callback, and a stop when the screen hides. The effect component implements it; a room
// screen without one goes straight on (items switched to their after pictures, then the callback).
#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "meta/BaseItemView.h"
#include "meta/DesignItemEffectType.h"

class RoomCompleteEffect {
public:
    virtual ~RoomCompleteEffect() = default;
    // The items in play order; replaces those of an earlier Setup.
    virtual void Setup(const std::vector<engine::Ref<BaseItemView>>& items) = 0;
    // Restarts the sequence after delayTime; completeEvent (may be empty) runs at its end.
    virtual void Play(float delayTime, DesignItemEffectType effectType, std::function<void()> completeEvent) = 0;
    // Stops a running sequence; items keep whatever state they reached.
    virtual void Stop() = 0;
};
