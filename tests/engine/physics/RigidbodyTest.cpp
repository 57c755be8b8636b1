/*
 * Checks how Rigidbody2D moves its object over fixed steps: gravity, velocity, drag, forces,
 * impulses and explicit moves. The tests tick the world by exactly one fixed step at a time, so
 * results can be compared with closed formulas for n steps. Expected values follow the stepwise
 * integration and not the continuous equations of motion.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

constexpr float kDt = FrameTime::fixedDeltaTime;

struct BodyCase {
    const char* name;
    RigidbodyType2D type;
    Vec2 velocity;
    float angularVelocity;
    float gravityScale;
    int steps;
    Vec2 expectPosition;   // start at (1, 2)
    float expectRotation;  // start at 10 degrees
    Vec2 expectVelocity;
};
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

// Semi-implicit Euler: after n steps v_n = v0 + g n dt and p_n = p0 + v0 n dt + g dt^2 n (n + 1) / 2.
constexpr float Fall(float g, int n) { return g * kDt * kDt * n * (n + 1) / 2; }

const BodyCase kBodyCases[] = {
    {"dynamic no gravity", RigidbodyType2D::Dynamic, {5, -1}, 0, 0, 10, {2, 1.8f}, 10, {5, -1}},
    {"dynamic gravity", RigidbodyType2D::Dynamic, {0, 0}, 0, 1, 50, {1, 2 + Fall(-9.81f, 50)}, 10, {0, -9.81f}},
    {"dynamic gravity scale 2 with throw", RigidbodyType2D::Dynamic, {3, 4}, 0, 2, 25,
     {1 + 3 * 0.5f, 2 + 4 * 0.5f + Fall(-19.62f, 25)}, 10, {3, 4 - 19.62f * 0.5f}},
    {"dynamic negative gravity scale", RigidbodyType2D::Dynamic, {0, 0}, 0, -0.5f, 10, {1, 2 + Fall(4.905f, 10)}, 10,
     {0, 4.905f * 0.2f}},
    {"kinematic ignores gravity", RigidbodyType2D::Kinematic, {1, 0}, 90, 1, 50, {2, 2}, 100, {1, 0}},
    {"static stays", RigidbodyType2D::Static, {1, 1}, 90, 1, 50, {1, 2}, 10, {1, 1}},
};

class BodyTable : public PhysicsTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyTable, IntegratesOverFixedSteps) {
    const BodyCase& c = GetParam();
    // The z of 3 is there to show that integration in the plane leaves depth untouched.
    SceneObject* o = Make("body", {1, 2}, 3);
    o->SetRotation(10);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(c.type);
    rb->SetVelocity(c.velocity);
    rb->SetAngularVelocity(c.angularVelocity);
    rb->SetGravityScale(c.gravityScale);
    // Drag would damp the spin and spoil the expected rotation.
    rb->SetAngularDrag(0);
    for (int i = 0; i < c.steps; ++i) world.Tick(kDt);
    // Stops the test if a tick ran no step or two, since the positions below would then mean
    // nothing.
    ASSERT_EQ(world.time().fixedStepCount, static_cast<uint64_t>(c.steps));
    EXPECT_NEAR(o->position().x, c.expectPosition.x, 1e-3f) << c.name;
    EXPECT_NEAR(o->position().y, c.expectPosition.y, 1e-3f) << c.name;
    EXPECT_EQ(o->position().z, 3.0f) << c.name;
    EXPECT_NEAR(o->rotation(), c.expectRotation, 1e-3f) << c.name;
    EXPECT_NEAR(rb->velocity().x, c.expectVelocity.x, 1e-3f) << c.name;
    EXPECT_NEAR(rb->velocity().y, c.expectVelocity.y, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyTable, ::testing::ValuesIn(kBodyCases), CaseName());

TEST_F(PhysicsTest, DragAndAngularDragDampEachStep) {
    auto* rb = Make("b", {0, 0})->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({10, 0});
    rb->SetDrag(5);
    rb->SetAngularVelocity(100);
    rb->SetAngularDrag(1);
    for (int i = 0; i < 10; ++i) world.Tick(kDt);
    // Each step divides the velocity by 1 + dt * drag. With drag 5 that is 1.1, so ten steps bring
    // 10 down to about 3.86; the spin is divided by 1.02 and ends near 82.
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 / (1 + kDt * 5), 10), 1e-3f);
    EXPECT_NEAR(rb->angularVelocity(), 100 * std::pow(1 / (1 + kDt * 1), 10), 1e-3f);
}

TEST_F(PhysicsTest, ForcesActForOneStepImpulsesAtOnce) {
    SceneObject* o = Make("b", {0, 0});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(2);
    rb->SetInertia(0.5f);
    rb->SetAngularDrag(0);

    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // 4 / mass 2 = 2, visible before any tick.
    EXPECT_EQ(rb->velocity(), (Vec2{2, 0}));
    rb->AddForce({100, 0});  // next step only: + 100 / 2 * 0.02 = 1
    world.Tick(kDt);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    world.Tick(kDt);
    // Unchanged after a second step, so the force was used up by the first one.
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);

    // Torque works in radians while angular velocity is in degrees: 0.5 * pi/2 divided by inertia
    // 0.5 is pi/2 rad/s, or 90 degrees per second.
    rb->AddTorque(0.5f * kDeg2Rad * 90, ForceMode2D::Impulse);  // +90 deg/s
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
    world.Tick(kDt);
    EXPECT_NEAR(o->rotation(), 90 * kDt, 1e-3f);

    // Kinematic bodies ignore forces.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->AddForce({100, 0}, ForceMode2D::Impulse);
    // Had the impulse counted, the velocity would have jumped by 100 / 2 = 50.
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovePositionPlacesTheBodyOnTheNextStep) {
    SceneObject* parent = Make("parent", {10, 0});
    SceneObject* o = SceneObject::Create("b", parent);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({1, 0});
    rb->MovePosition({3, 4});
    rb->MoveRotation(45);
    // The request is only stored; the object stays where it is until the step.
    EXPECT_EQ(o->position().xy(), (Vec2{10, 0}));
    world.Tick(kDt);
    // Exactly 3 and not 3.02: in this step the move replaces the motion from velocity, which
    // resumes in the next one.
    EXPECT_EQ(rb->position(), (Vec2{3, 4}));  // world position, under a moved parent
    EXPECT_NEAR(rb->rotation(), 45.0f, 1e-4f);
    world.Tick(kDt);
    EXPECT_NEAR(rb->position().x, 3 + kDt, 1e-4f);
}

TEST_F(PhysicsTest, BodiesThatAreNotSimulatedOrInactiveDoNotMove) {
    auto* off = Make("off", {0, 0})->AddComponent<Rigidbody2D>();
    off->SetSimulated(false);
    auto* hidden = Make("hidden", {0, 0})->AddComponent<Rigidbody2D>();
    hidden->gameObject()->SetActive(false);
    for (int i = 0; i < 5; ++i) world.Tick(kDt);
    EXPECT_EQ(off->position(), (Vec2{0, 0}));
    // Default gravity would have given a simulated body a downward velocity by now.
    EXPECT_EQ(off->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(hidden->position(), (Vec2{0, 0}));
}

TEST_F(PhysicsTest, GravityIsAPhysicsSetting) {
    physics.SetGravity({1, 0});
    auto* rb = Make("b", {0, 0})->AddComponent<Rigidbody2D>();
    for (int i = 0; i < 5; ++i) world.Tick(kDt);
    // Five steps at 1 unit per second squared give 5 * 0.02 = 0.1.
    EXPECT_NEAR(rb->velocity().x, 5 * kDt, 1e-5f);
    EXPECT_EQ(rb->velocity().y, 0.0f);
}

}  // namespace
}  // namespace physics_test
