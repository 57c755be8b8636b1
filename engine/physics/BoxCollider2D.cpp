/*
 * Turns size and offset into a four-cornered world polygon, and can take both from one
 * process-wide bounds callback; the setters mark the shape dirty so that the base class rebuilds
 * it.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
BoxCollider2D::BoundsProvider& Provider() {
    static BoxCollider2D::BoundsProvider provider;
    return provider;
}
}  // namespace

void BoxCollider2D::SetSize(Vec2 value) {
    size_ = value;
    MarkShapeDirty();
}

void BoxCollider2D::SetBoundsProvider(BoundsProvider provider) { Provider() = std::move(provider); }

bool BoxCollider2D::FitToBounds() {
    if (!Provider() || !sceneObject()) return false;
    std::optional<Rect> r = Provider()(*sceneObject());
    if (!r) return false;
    SetSize({r->width, r->height});
    SetOffset(r->Center());
    return true;
}

void BoxCollider2D::BuildWorldShape(const Affine2& m, Shape2D& out) const {
    // Half extents: size {2, 4} at offset {1, 0} spans local (0, -2) to (2, 2).
    Vec2 h = size_ * 0.5f, o = offset();
    out.AddConvex({m.Apply(o + Vec2{-h.x, -h.y}), m.Apply(o + Vec2{h.x, -h.y}), m.Apply(o + Vec2{h.x, h.y}),
                   m.Apply(o + Vec2{-h.x, h.y})});
}

}  // namespace engine
