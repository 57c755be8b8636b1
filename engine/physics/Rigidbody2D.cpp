/*
 * Integrates the motion of one body and keeps a process-wide list of the bodies that exist. Forces
 * and torques gather between steps, and MovePosition or MoveRotation leave a pending target. Step
 * uses them up and writes the result to the scene object, which holds the position and rotation.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/log/Assert.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
std::vector<Rigidbody2D*>& Registry() {
    static std::vector<Rigidbody2D*> all;
    return all;
}
}  // namespace

namespace detail {
const std::vector<Rigidbody2D*>& AllRigidbodies() { return Registry(); }
}  // namespace detail

Rigidbody2D::Rigidbody2D() { Registry().push_back(this); }

Rigidbody2D::~Rigidbody2D() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
}

void Rigidbody2D::SetMass(float m) {
    // Step and AddForce divide by the mass; a rejected value leaves the old one in place.
    if (!TH_ASSERT(m > 0, "Rigidbody2D::SetMass: mass must be positive; use a Kinematic body for an unmovable one")) return;
    mass_ = m;
}

void Rigidbody2D::SetInertia(float i) {
    if (!TH_ASSERT(i > 0, "Rigidbody2D::SetInertia: inertia must be positive; use freezeRotation to stop turning")) return;
    inertia_ = i;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        velocity_ += force / mass_;
    else
        force_ += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic || freezeRotation_) return;
    // torque / inertia is in radians, while angularVelocity_ is in degrees.
    if (mode == ForceMode2D::Impulse)
        angularVelocity_ += torque / inertia_ * kRad2Deg;
    else
        torque_ += torque;
}

Vec2 Rigidbody2D::position() const { return sceneObject() ? sceneObject()->position().xy() : Vec2{}; }
float Rigidbody2D::rotation() const { return sceneObject() ? sceneObject()->rotation() : 0.0f; }

void Rigidbody2D::Step(float dt, Vec2 gravity) {
    SceneObject* o = sceneObject();
    // Requests are dropped here so that they do not take effect later if the body becomes movable.
    if (!o || bodyType_ == RigidbodyType2D::Static) {
        force_ = {};
        torque_ = 0;
        pendingPosition_.reset();
        pendingRotation_.reset();
        return;
    }
    if (bodyType_ == RigidbodyType2D::Dynamic) {
        velocity_ += (gravity * gravityScale_ + force_ / mass_) * dt;
        // Dividing keeps the factor between 0 and 1 for a drag of zero or more: drag 100 at dt
        // 0.02 gives 1/3, where 1 - dt * drag would give -1 and reverse the motion.
        velocity_ = velocity_ * (1.0f / (1.0f + dt * drag_));
        if (freezeRotation_) {
            angularVelocity_ = 0;
        } else {
            angularVelocity_ += torque_ / inertia_ * kRad2Deg * dt;
            angularVelocity_ *= 1.0f / (1.0f + dt * angularDrag_);
        }
    }
    force_ = {};
    torque_ = 0;

    Vec3 p = o->position();
    Vec2 next = pendingPosition_ ? *pendingPosition_ : p.xy() + velocity_ * dt;
    if (next != p.xy()) o->SetPosition({next, p.z});
    pendingPosition_.reset();
    // A pending rotation is applied even when freezeRotation_ is set; only turning by velocity is
    // blocked.
    if (pendingRotation_) {
        o->SetRotation(*pendingRotation_);
        pendingRotation_.reset();
    } else if (angularVelocity_ != 0 && !freezeRotation_) {
        o->SetRotation(o->rotation() + angularVelocity_ * dt);
    }
}

}  // namespace engine
