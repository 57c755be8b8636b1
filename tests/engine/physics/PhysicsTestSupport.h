/*
 * Gives each test its own world with physics installed, helpers that place colliders in it, and a
 * log of the hooks they hear. Recorders attached through Record write into the fixture's log, and
 * TakeLog empties it, so a test compares just what happened since its last look. Nothing advances
 * until Frame or FixedSteps ticks the world.
 */
#pragma once
// Shared set-up of the physics tests: a world with physics, a simple screen-to-world mapping and a
// behaviour that records every hook it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/World.h"
#include "tests/engine/support/CaseName.h"

namespace physics_test {

using namespace engine;

// 100 logical pixels per world unit, screen y down, world y up.
inline Vec2 ScreenToWorld(Vec2 s) { return {s.x / 100.0f, (1920.0f - s.y) / 100.0f}; }
// Inverse of ScreenToWorld: world (2, 2) becomes screen (200, 1720) and maps back, up to float
// rounding.
inline Vec2 WorldToScreen(Vec2 w) { return {w.x * 100.0f, 1920.0f - w.y * 100.0f}; }

using test_support::CaseName;

// Appends "<object>:<hook>(<other object>)" lines to a shared log.
class Recorder : public Behaviour {
public:
    // The log is borrowed, so several recorders can share one and their lines interleave in call
    // order.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter(Collider2D* other) override { Add("Enter", other); }
    void OnTriggerStay(Collider2D* other) override { Add("Stay", other); }
    void OnTriggerExit(Collider2D* other) override { Add("Exit", other); }
    void OnPointerDown(const PointerEvent& e) override { AddPointer("Down", e); }
    void OnPointerDrag(const PointerEvent& e) override { AddPointer("Drag", e); }
    void OnPointerUp(const PointerEvent& e) override { AddPointer("Up", e); }

    std::vector<PointerEvent> pointerEvents;

private:
    // The parentheses mark a contact line; pointer lines have none, and the pointer tests filter
    // on that.
    void Add(const char* hook, Collider2D* other) {
        log_->push_back(sceneObject()->name() + ":" + hook + "(" + other->gameObject()->name() + ")");
    }
    void AddPointer(const char* hook, const PointerEvent& e) {
        pointerEvents.push_back(e);
        log_->push_back(sceneObject()->name() + ":" + hook);
    }
    std::vector<std::string>* log_;
};

class PhysicsTest : public ::testing::Test {
protected:
    // Binds a reference to the physics of this world, so world has to be declared before physics:
    // members are built in declaration order.
    PhysicsTest() : physics(Physics2D::Install(world)) {
        world.input().SetScreenToWorld(ScreenToWorld);
    }

    SceneObject* Make(const std::string& name, Vec2 position, float z = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->SetPosition({position, z});
        return o;
    }
    BoxCollider2D* Box(const std::string& name, Vec2 position, Vec2 size = {1, 1}, bool trigger = false, float z = 0) {
        auto* c = Make(name, position, z)->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    CircleCollider2D* Circle(const std::string& name, Vec2 position, float radius, bool trigger = false) {
        auto* c = Make(name, position)->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    Recorder* Record(Component* on) { return on->gameObject()->AddComponent<Recorder>(&log); }

    // Runs frames of 1/60 s until `steps` more fixed steps have happened.
    void FixedSteps(int steps) {
        // The target is relative to the current count, and the loop counts steps, not frames,
        // because a 1/60 s frame is shorter than a 0.02 s step and may run none.
        const uint64_t target = world.time().fixedStepCount + static_cast<uint64_t>(steps);
        while (world.time().fixedStepCount < target) world.Tick(1.0 / 60.0);
    }
    void Frame() { world.Tick(1.0 / 60.0); }
    // Log lines since the last call.
    std::vector<std::string> TakeLog() {
        auto out = std::move(log);
        // A moved-from vector has no guaranteed content, so it is cleared explicitly.
        log.clear();
        return out;
    }

    World world;
    Physics2D& physics;
    std::vector<std::string> log;
};

}  // namespace physics_test
