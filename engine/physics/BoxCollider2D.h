#pragma once
// Rectangle of `size` (local units) centred on `offset`; rotates and scales with the object.
#include <functional>
#include <optional>

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class SceneObject;

class BoxCollider2D : public Collider2D {
public:
    TH_COMPONENT(BoxCollider2D)
    void Fields(FieldVisitor& v) override {
        Collider2D::Fields(v);
        v.Field("size", size_);
    }

    Vec2 size() const { return size_; }
    void SetSize(Vec2 value);

    // Local bounds of what the object shows (the render module installs one reading the sprite).
    using BoundsProvider = std::function<std::optional<Rect>(const SceneObject&)>;
    static void SetBoundsProvider(BoundsProvider provider);
    // Sets size and offset to the object's shown bounds; false (nothing changed) when none is known.
    bool FitToBounds();

protected:
    void BuildWorldShape(const Affine2& localToWorld, Shape2D& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
