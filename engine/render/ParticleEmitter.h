#pragma once
// A simple particle system: a burst at the start of each cycle plus a steady emission rate,
// particles with a lifetime, start speed / size / colour (fading to endColor), gravity, from a
// point, a box, a circle or the area of a sprite renderer. Advanced in the animation phase of the
// frame. When it stops by itself (not looping, all particles dead) it can deactivate or destroy its
// object.
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

class ParticleEmitter final : public Renderer {
public:
    enum class StopAction { None, Disable, Destroy };
    enum class ShapeKind { Point, Box, Circle, SpriteArea };
    enum class Space { World, Local };

    ParticleEmitter();
    TH_COMPONENT(ParticleEmitter)
    void Fields(FieldVisitor& visitor) override;

    // Timing.
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;  // plays when its object becomes active
    bool prewarm = false;     // a looping emitter starts as if it had run one cycle
    // Emission.
    float emissionRate = 10;  // per second, while within the cycle
    int burstCount = 0;       // at the start of each cycle
    int maxParticles = 1000;
    // Particles.
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 2, startSpeedMax = 2;
    float startSizeMin = 0.2f, startSizeMax = 0.2f;
    float endSizeScale = 1;  // size multiplier reached at the end of life
    float startRotationMin = 0, startRotationMax = 0;  // degrees
    float angularVelocityMin = 0, angularVelocityMax = 0;  // degrees per second
    Color startColor = Color::White();
    Color endColor = Color::White();  // the colour is multiplied by a blend of start -> end over life
    Vec2 gravity{0, 0};  // world units per second squared
    float direction = 90;  // degrees, 90 = up
    float spread = 360;    // full cone angle in degrees
    // Shape.
    ShapeKind shape = ShapeKind::Point;
    Vec2 shapeSize{1, 1};   // box size, or circle diameter in x
    Ref<SpriteRenderer> shapeRenderer;  // SpriteArea: particles come out of its bounds
    Space simulationSpace = Space::World;
    // Look.
    std::shared_ptr<Sprite> sprite;  // null draws flat squares
    MaskInteraction maskInteraction = MaskInteraction::None;
    StopAction stopAction = StopAction::None;
    uint32_t randomSeed = 1;

    void Play();
    // Stops emitting; the live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    // Advances by dt seconds (the animation phase calls Tick, which also handles play on
    // activation and the stop action).
    void Simulate(float dt);
    void Tick(float dt);

    Rect bounds() const override;
    void Submit(DrawList& list) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1, size = 0.2f, rotation = 0, angularVelocity = 0;
    };
    float Random(float lo, float hi);
    Vec2 SpawnPoint();
    void Step(float dt);

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    float time_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false, emitting_ = false, burstDue_ = false, wasActive_ = false, stopHandled_ = true;
};

TH_ENUM_NAMES(ParticleEmitter::StopAction, {0, "None"}, {1, "Disable"}, {2, "Destroy"})
TH_ENUM_NAMES(ParticleEmitter::ShapeKind, {0, "Point"}, {1, "Box"}, {2, "Circle"}, {3, "SpriteArea"})
TH_ENUM_NAMES(ParticleEmitter::Space, {0, "World"}, {1, "Local"})

}  // namespace engine
