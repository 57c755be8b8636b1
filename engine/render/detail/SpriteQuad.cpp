/*
 * Computes a sprite's four corners and their texture coordinates in the same order, so that index
 * i of one array belongs to index i of the other.
 */
#include "engine/render/detail/SpriteQuad.h"

#include <algorithm>

namespace engine::detail {

std::array<Vec2, 4> SpriteCorners(const Sprite& sprite, const Affine2& m, bool flipX, bool flipY) {
    Rect b = sprite.localBounds();
    float x0 = b.x, x1 = b.xMax(), y0 = b.y, y1 = b.yMax();
    // Bounds -1..3 become 1..-3: the corner order stays, so the unchanged coordinates show the art
    // mirrored.
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    return {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
}

std::array<Vec2, 4> SpriteUvs(const Sprite& sprite) {
    const auto& t = *sprite.texture();
    float w = static_cast<float>(std::max(1, t.width())), h = static_cast<float>(std::max(1, t.height()));
    Rect r = sprite.rect();
    float u0 = r.x / w, u1 = r.xMax() / w, v0 = r.y / h, v1 = r.yMax() / h;
    return {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
}

}  // namespace engine::detail
