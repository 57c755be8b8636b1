#pragma once
// Splits a simple polygon into convex pieces (itself when convex, else ear-clipped triangles).
#include <vector>

#include "engine/scene/Math.h"

namespace engine::detail {

struct PolygonDecomposition {
    std::vector<std::vector<int>> pieces;  // indices into the cleaned point list, counter-clockwise
    std::vector<Vec2> points;              // input without repeated neighbours, counter-clockwise
    bool usedHull = false;                 // the outline crosses itself: its convex hull stands in
};

PolygonDecomposition DecomposePolygon(const std::vector<Vec2>& input);

}  // namespace engine::detail
