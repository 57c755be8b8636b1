#pragma once
// Corner positions and texture coordinates of a sprite quad.
#include <array>

#include "engine/render/Sprite.h"
#include "engine/scene/Math.h"

namespace engine::detail {

// Bottom-left, bottom-right, top-right, top-left of the sprite under `m`; a flip mirrors about the pivot.
std::array<Vec2, 4> SpriteCorners(const Sprite& sprite, const Affine2& m, bool flipX = false, bool flipY = false);
std::array<Vec2, 4> SpriteUvs(const Sprite& sprite);

}  // namespace engine::detail
