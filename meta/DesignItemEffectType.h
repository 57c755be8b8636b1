#pragma once
// How the room-complete effect changes one item from its before to its after picture.
#include <cstdint>

#include "engine/scene/FieldVisitor.h"

enum class DesignItemEffectType : int32_t {
    HorizontalBlendWithParticle = 122,
    BounceScaleWithParticle = 483,
    OnlyParticle = 859,
};
TH_ENUM_NAMES(DesignItemEffectType, {122, "HorizontalBlendWithParticle"}, {483, "BounceScaleWithParticle"},
              {859, "OnlyParticle"})
