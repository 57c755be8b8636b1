/*
 * Splits a local outline into convex pieces when the points change, and places those pieces in the
 * world when the shape is built.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/log/Log.h"
#include "engine/physics/detail/PolygonDecomposition.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    detail::PolygonDecomposition d = detail::DecomposePolygon(points_);
    // pieces_ holds indices into cleaned_, not points_, so the two are replaced together.
    cleaned_ = std::move(d.points);
    pieces_ = std::move(d.pieces);
    const std::string name = sceneObject() ? sceneObject()->name() : std::string("(unattached)");
    if (!points_.empty() && pieces_.empty())
        TH_LOG_WARNING("PolygonCollider2D on ", name, ": the outline of ", points_.size(),
                       " points has no area; the collider hits nothing");
    if (d.usedHull)
        TH_LOG_WARNING("PolygonCollider2D on ", name, ": the outline crosses itself; its convex hull is used");
    MarkShapeDirty();
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    // Visited as a copy, because a loaded outline must pass through SetPoints to rebuild cleaned_
    // and pieces_.
    std::vector<Vec2> points = points_;
    v.Field("points", points);
    if (v.IsReading()) SetPoints(std::move(points));
}

void PolygonCollider2D::BuildWorldShape(const Affine2& m, Shape2D& out) const {
    Vec2 o = offset();
    for (const auto& piece : pieces_) {
        std::vector<Vec2> world;
        world.reserve(piece.size());
        // The offset is added in local space, so it turns and scales with the object. A mirroring
        // transform flips the winding, which AddConvex puts right.
        for (int i : piece) world.push_back(m.Apply(cleaned_[static_cast<size_t>(i)] + o));
        out.AddConvex(std::move(world));
    }
}

}  // namespace engine
