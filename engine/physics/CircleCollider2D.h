#pragma once
// Circle of `radius` (local units) around `offset`. Under non-uniform scale it stays a circle whose
// radius follows the larger axis scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    std::string_view TypeName() const override { return "CircleCollider2D"; }

    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    void BuildWorldShape(const Affine2& localToWorld, Shape2D& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
