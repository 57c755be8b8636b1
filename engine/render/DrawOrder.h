#pragma once
// The order in which a frame's items are drawn: world items by sorting layer, then order, then
// distance (larger z first), then submission; screen items after the world by canvas order, then
// submission. Mask items keep their place in the world run; the backend draws them into the stencil.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class DrawOrder {
public:
    static bool Less(const DrawItem& a, const DrawItem& b);
    // Indices into `items`, in draw order (the items themselves are not moved).
    static std::vector<uint32_t> Sorted(const std::vector<DrawItem>& items);
    // True when a mask with a sorting range affects an item at (layer, order): back <= key <= front.
    static bool InMaskRange(const DrawItem& mask, int layer, int order);
};

}  // namespace engine
