/*
 * Builds the world circle for the base class's shape cache, which SetRadius makes stale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::SetRadius(float value) {
    radius_ = value;
    MarkShapeDirty();
}

void CircleCollider2D::BuildWorldShape(const Affine2& m, Shape2D& out) const {
    // Lengths 2 and 3 turn radius 0.5 into 1.5.
    float scale = std::max(Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length());
    out.AddCircle(m.Apply(offset()), radius_ * scale);
}

}  // namespace engine
