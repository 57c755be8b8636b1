#pragma once
// Closed outline of local points (any winding; concave outlines are split into triangles).
// An outline that crosses itself is replaced by its convex hull, with a logged warning.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    TH_COMPONENT(PolygonCollider2D)
    void Fields(FieldVisitor& v) override;

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    // Number of convex pieces the outline was split into (1 when convex).
    size_t pieceCount() const { return pieces_.size(); }

protected:
    void BuildWorldShape(const Affine2& localToWorld, Shape2D& out) const override;

private:
    std::vector<Vec2> points_;
    std::vector<Vec2> cleaned_;
    std::vector<std::vector<int>> pieces_;
};

}  // namespace engine
