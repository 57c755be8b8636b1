#pragma once
// Art at a fraction of its size for a window that shows it smaller: each output texel is the average
// of a `divisor` x `divisor` block (the last row and column of blocks cut at the edge), its colour
// weighted by alpha so that transparent texels add no dark fringe.
#include <vector>

#include "engine/render/Texture.h"

namespace engine::detail {

// Size per side at 1/divisor, rounded up (an odd texel keeps a block of its own).
inline int ShrunkSide(int side, int divisor) { return (side + divisor - 1) / divisor; }

std::vector<Color32> ShrinkImage(const std::vector<Color32>& pixels, int width, int height, int divisor);

}  // namespace engine::detail
