#pragma once
// Clips the element and its subtree to the element's screen rectangle (axis-aligned bounds), for
// drawing and for hit tests.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

namespace engine {

class RectMask2D : public Component {
public:
    TH_COMPONENT(RectMask2D)
};

}  // namespace engine
