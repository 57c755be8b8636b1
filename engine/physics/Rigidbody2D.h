#pragma once
// A body moved by the physics every fixed step (no collision response).
//
// Per step of dt, for a Dynamic body (semi-implicit Euler, Box2D-style damping):
//   v += (gravity * gravityScale + force / mass) * dt;  v *= 1 / (1 + dt * drag);  p += v * dt
//   w += torque / inertia * dt (in degrees);  w *= 1 / (1 + dt * angularDrag);   r += w * dt
// Kinematic bodies move by their velocities only (no gravity, forces or drag); Static ones stay put.
// Impulses change the velocities at once; forces and torques act on the next step and are then cleared.
// MovePosition / MoveRotation put the body there on the next step instead of moving it by velocity.
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
TH_ENUM_NAMES(RigidbodyType2D, {0, "Dynamic"}, {1, "Kinematic"}, {2, "Static"})

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;
    TH_COMPONENT(Rigidbody2D)
    void Fields(FieldVisitor& v) override {
        v.Field("bodyType", bodyType_);
        v.Field("velocity", velocity_);
        v.Field("angularVelocity", angularVelocity_);
        v.Field("gravityScale", gravityScale_);
        v.Field("drag", drag_);
        v.Field("angularDrag", angularDrag_);
        v.Field("mass", mass_);
        v.Field("freezeRotation", freezeRotation_);
        v.Field("simulated", simulated_);
    }

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type) { bodyType_ = type; }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    // Degrees per second, counter-clockwise.
    float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond) { angularVelocity_ = degreesPerSecond; }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s) { gravityScale_ = s; }
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d; }
    float mass() const { return mass_; }
    void SetMass(float m);
    float inertia() const { return inertia_; }
    void SetInertia(float i);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool f) { freezeRotation_ = f; }
    // A body that is not simulated does not move, and its colliders take part in nothing.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool s) { simulated_ = s; }

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void MovePosition(Vec2 worldPosition) { pendingPosition_ = worldPosition; }
    void MoveRotation(float worldDegrees) { pendingRotation_ = worldDegrees; }

    Vec2 position() const;
    float rotation() const;

    // One step of dt seconds; the physics calls it for every live body.
    void Step(float dt, Vec2 gravity);

private:
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float mass_ = 1;
    float inertia_ = 1;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    Vec2 force_{};
    float torque_ = 0;
    std::optional<Vec2> pendingPosition_;
    std::optional<float> pendingRotation_;
};

namespace detail {
// Every rigid body alive in the process, in creation order.
const std::vector<Rigidbody2D*>& AllRigidbodies();
}  // namespace detail

}  // namespace engine
