#pragma once
// Circle of `radius` (local units) around `offset`. Under non-uniform scale it stays a circle whose
// radius follows the larger axis scale.
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    TH_COMPONENT(CircleCollider2D)
    void Fields(FieldVisitor& v) override {
        Collider2D::Fields(v);
        v.Field("radius", radius_);
    }

    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    void BuildWorldShape(const Affine2& localToWorld, Shape2D& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
