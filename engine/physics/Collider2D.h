#pragma once
// Base of the 2D colliders. The shape follows the object's transform (position, rotation, lossy scale);
// `offset` is in the object's local space.
//
// A collider is a Behaviour so that it hears at once when it is disabled, its object is deactivated or
// destroyed: the trigger exits of its contacts are sent right then (see Physics2D.h).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/physics/Shape2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;
    void Fields(FieldVisitor& v) override {
        v.Field("isTrigger", isTrigger_);
        v.Field("offset", offset_);
        if (v.IsReading()) MarkShapeDirty();
    }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 value);

    // Rigid body on this object or the nearest ancestor; null when none.
    Rigidbody2D* attachedRigidbody() const;
    // Takes part in triggers, queries and pointer routing: active, enabled and not on a body that is
    // switched off (Rigidbody2D::simulated).
    bool IsLive() const;

    // World-space geometry, rebuilt when the transform or the shape's values change.
    const Shape2D& worldShape() const;
    Rect bounds() const { return worldShape().bounds(); }
    // Geometry only (also for a disabled collider).
    bool OverlapPoint(Vec2 worldPoint) const { return worldShape().Contains(worldPoint); }
    bool Overlaps(const Collider2D& other) const { return worldShape().Overlaps(other.worldShape()); }

    // Creation order, unique for the run of the process; later colliders count as nearer.
    uint64_t creationIndex() const { return creationIndex_; }

protected:
    Collider2D();
    // Fills `out` with the shape in world space for the given local-to-world transform.
    virtual void BuildWorldShape(const Affine2& localToWorld, Shape2D& out) const = 0;
    // Call from setters of the shape's values.
    void MarkShapeDirty() { ++shapeVersion_; }

private:
    void OnDisable() override;

    bool isTrigger_ = false;
    Vec2 offset_{};
    uint64_t creationIndex_ = 0;
    uint64_t shapeVersion_ = 1;
    mutable uint64_t cachedVersion_ = 0;
    mutable Affine2 cachedMatrix_{};
    mutable Shape2D cachedShape_;
};

namespace detail {
// Every collider alive in the process, in creation order.
const std::vector<Collider2D*>& AllColliders();
}  // namespace detail

}  // namespace engine
