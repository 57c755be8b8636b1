/*
 * Keeps the process-wide list of colliders and each collider's cached world shape. Construction
 * appends to the list and destruction removes from it. worldShape compares the object's current
 * matrix and a version counter with those of the last build, so a moved object needs no
 * notification. Disabling a collider reports it to the current world's Physics2D, if there is one.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> all;
    return all;
}
uint64_t g_nextCreationIndex = 1;

bool SameMatrix(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
}  // namespace

namespace detail {
const std::vector<Collider2D*>& AllColliders() { return Registry(); }
}  // namespace detail

Collider2D::Collider2D() : creationIndex_(g_nextCreationIndex++) { Registry().push_back(this); }

Collider2D::~Collider2D() {
    auto& all = Registry();
    // erase shifts the rest down without reordering, which keeps the list in creation order.
    all.erase(std::find(all.begin(), all.end(), this));
}

void Collider2D::SetOffset(Vec2 value) {
    offset_ = value;
    MarkShapeDirty();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return sceneObject() ? sceneObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::IsLive() const {
    if (!isActiveAndEnabled()) return false;
    Rigidbody2D* body = attachedRigidbody();
    return !body || body->simulated();
}

const Shape2D& Collider2D::worldShape() const {
    if (!sceneObject()) return cachedShape_;
    Affine2 m = sceneObject()->LocalToWorld();
    // The first call with an object builds the shape, as cachedVersion_ starts at 0 and
    // shapeVersion_ at 1.
    if (cachedVersion_ != shapeVersion_ || !SameMatrix(m, cachedMatrix_)) {
        cachedShape_.Clear();
        BuildWorldShape(m, cachedShape_);
        cachedMatrix_ = m;
        cachedVersion_ = shapeVersion_;
    }
    return cachedShape_;
}

void Collider2D::OnDisable() {
    if (Physics2D* physics = Physics2D::TryCurrent()) physics->ColliderStopped(*this);
}

}  // namespace engine
