/*
 * Ranks draw items and hands back their indices in that order, and decides which sorting keys a
 * mask's range covers.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace engine {

bool DrawOrder::Less(const DrawItem& a, const DrawItem& b) {
    if (a.space != b.space) return a.space == DrawSpace::World;
    if (a.space == DrawSpace::Screen)
        return std::tie(a.canvasOrder, a.sequence) < std::tie(b.canvasOrder, b.sequence);
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // farther (larger z) first
    // std::sort is not stable, so ties end on sequence to keep submission order.
    return a.sequence < b.sequence;
}

std::vector<uint32_t> DrawOrder::Sorted(const std::vector<DrawItem>& items) {
    std::vector<uint32_t> order(items.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) { return Less(items[x], items[y]); });
    return order;
}

bool DrawOrder::InMaskRange(const DrawItem& mask, int layer, int order) {
    if (!mask.maskHasRange) return true;
    // Pairs compare the layer first: a range from (1, 5) to (2, 0) holds (1, 9) but not (2, 1).
    auto key = std::make_pair(layer, order);
    return std::make_pair(mask.maskBackLayer, mask.maskBackOrder) <= key &&
           key <= std::make_pair(mask.maskFrontLayer, mask.maskFrontOrder);
}

}  // namespace engine
