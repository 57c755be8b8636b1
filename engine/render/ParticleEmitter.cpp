/*
 * Spawns, moves and draws particles on the CPU. Tick starts play on activation, hands dt to
 * Simulate and carries out the stop action once play has ended; Simulate ages the live particles
 * through Step, then spawns through Emit, which asks SpawnPoint for a place. emitting_ says that
 * new particles still come, while playing_ lasts until the last one has died. Positions are in
 * world or object space by simulationSpace, so bounds and Submit must read them the way Emit wrote
 * them.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AnimationSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/detail/Registry.h"
#include "engine/render/detail/RenderFields.h"
#include "engine/render/detail/SpriteQuad.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr float kPrewarmStep = 1.0f / 30.0f;
}

ParticleEmitter::ParticleEmitter() : rng_(randomSeed) {
    detail::Registry<ParticleEmitter>::Add(this);
    AnimationSystem::EnsureInstalled();
}

void ParticleEmitter::Fields(FieldVisitor& v) {
    RendererFields(v);
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("prewarm", prewarm);
    v.Field("emissionRate", emissionRate);
    v.Field("burstCount", burstCount);
    v.Field("maxParticles", maxParticles);
    v.Field("startLifetimeMin", startLifetimeMin);
    v.Field("startLifetimeMax", startLifetimeMax);
    v.Field("startSpeedMin", startSpeedMin);
    v.Field("startSpeedMax", startSpeedMax);
    v.Field("startSizeMin", startSizeMin);
    v.Field("startSizeMax", startSizeMax);
    v.Field("endSizeScale", endSizeScale);
    v.Field("startRotationMin", startRotationMin);
    v.Field("startRotationMax", startRotationMax);
    v.Field("angularVelocityMin", angularVelocityMin);
    v.Field("angularVelocityMax", angularVelocityMax);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("gravity", gravity);
    v.Field("direction", direction);
    v.Field("spread", spread);
    v.Field("shape", shape);
    v.Field("shapeSize", shapeSize);
    v.Field("shapeRenderer", shapeRenderer);
    v.Field("simulationSpace", simulationSpace);
    detail::SpriteField(v, "sprite", sprite);
    v.Field("maskInteraction", maskInteraction);
    v.Field("stopAction", stopAction);
    // The seed passes through an int and is written back, so a visitor may read it or replace it;
    // seeds above the int range survive both casts.
    int seed = static_cast<int>(randomSeed);
    v.Field("randomSeed", seed);
    randomSeed = static_cast<uint32_t>(seed);
}

float ParticleEmitter::Random(float lo, float hi) {
    // An empty range draws nothing from rng_, so widening a fixed range shifts the random sequence
    // for everything drawn after it.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleEmitter::Play() {
    rng_.seed(randomSeed);
    playing_ = emitting_ = burstDue_ = true;
    stopHandled_ = false;
    time_ = 0;
    emitCarry_ = 0;
    // Runs after the resets above, because Simulate returns at once unless playing_ is set. A
    // duration of 1 takes about 30 steps.
    if (prewarm && loop && duration > 0)
        for (float t = 0; t < duration; t += kPrewarmStep) Simulate(kPrewarmStep);
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

Vec2 ParticleEmitter::SpawnPoint() {
    switch (shape) {
        case ShapeKind::Point: return {};
        case ShapeKind::Box: return {Random(-0.5f, 0.5f) * shapeSize.x, Random(-0.5f, 0.5f) * shapeSize.y};
        case ShapeKind::Circle: {
            // The square root spreads points evenly over the area: with shapeSize.x = 2, a draw of
            // 0.25 gives r = 0.5, the radius that encloses a quarter of the disc.
            float a = Random(0, 2 * kPi), r = 0.5f * shapeSize.x * std::sqrt(Random(0, 1));
            return {std::cos(a) * r, std::sin(a) * r};
        }
        case ShapeKind::SpriteArea:
            if (SpriteRenderer* sr = shapeRenderer.get()) {
                Rect b = sr->bounds();  // world rectangle, brought into our space below
                Vec2 world{b.x + Random(0, 1) * b.width, b.y + Random(0, 1) * b.height};
                // Emit expects a local point and applies the object's transform itself for
                // world-space particles.
                return sceneObject()->InverseTransformPoint(Vec3(world)).xy();
            }
            return {};
    }
    return {};
}

void ParticleEmitter::Emit(int count) {
    Affine2 world = sceneObject()->LocalToWorld();
    // Requests over the cap are dropped, not kept for later: with 998 alive and a cap of 1000, a
    // count of 10 adds two.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        Vec2 local = SpawnPoint();
        float angle = (direction + Random(-0.5f, 0.5f) * spread) * kDeg2Rad;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        float speed = Random(startSpeedMin, startSpeedMax);
        if (simulationSpace == Space::World) {
            p.position = world.Apply(local);
            // Normalizing removes the object's scale from the speed, while its rotation still
            // turns the direction.
            p.velocity = world.ApplyVector(dir).Normalized() * speed;
        } else {
            p.position = local;
            p.velocity = dir * speed;
        }
        // The floor keeps age / lifetime in Submit from dividing by zero.
        p.lifetime = std::max(1e-3f, Random(startLifetimeMin, startLifetimeMax));
        p.size = Random(startSizeMin, startSizeMax);
        p.rotation = Random(startRotationMin, startRotationMax);
        p.angularVelocity = Random(angularVelocityMin, angularVelocityMax);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Step(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleEmitter::Simulate(float dt) {
    if (!playing_) return;
    // Stepping comes first, so particles born in this call start at age 0 and first move on the
    // next one.
    Step(dt);
    if (emitting_) {
        if (burstDue_) {
            Emit(burstCount);
            burstDue_ = false;
        }
        // Only the part of dt inside the cycle emits: duration 1, time_ 0.95 and dt 0.1 leave a
        // window of 0.05.
        float window = std::min(dt, std::max(0.0f, duration - time_));
        emitCarry_ += emissionRate * window;
        // The fraction is carried over: 1.6 due emits 1 and keeps 0.6, and with 1.6 more the next
        // call emits 2.
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        time_ += dt;
        if (time_ >= duration) {
            // A zero duration ends after its single burst even with loop set, which also keeps a
            // zero divisor out of fmod.
            if (loop && duration > 0) {
                time_ = std::fmod(time_, duration);
                burstDue_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEmitter::Tick(float dt) {
    if (!isActiveAndEnabled()) {
        wasActive_ = false;
        return;
    }
    if (!wasActive_) {
        wasActive_ = true;
        // An emitter switched off in mid-play still has playing_ set, so it resumes where it was
        // instead of restarting.
        if (playOnAwake && !playing_) Play();
    }
    Simulate(dt);
    // stopHandled_ starts true and Play clears it, so the action runs once per play and not for an
    // emitter that has yet to play.
    if (!playing_ && !stopHandled_) {
        stopHandled_ = true;
        if (stopAction == StopAction::Disable) {
            sceneObject()->SetActive(false);
            wasActive_ = false;  // so that the next activation plays again
        }
        if (stopAction == StopAction::Destroy) SceneObject::Destroy(sceneObject());
    }
}

Rect ParticleEmitter::bounds() const {
    if (particles_.empty()) return {};
    Affine2 m = simulationSpace == Space::Local ? sceneObject()->LocalToWorld() : Affine2{};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : particles_) {
        Vec2 c = m.Apply(p.position);
        x0 = std::min(x0, c.x - p.size);
        y0 = std::min(y0, c.y - p.size);
        x1 = std::max(x1, c.x + p.size);
        y1 = std::max(y1, c.y + p.size);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ParticleEmitter::Submit(DrawList& list) {
    if (particles_.empty()) return;
    Affine2 space = simulationSpace == Space::Local ? sceneObject()->LocalToWorld() : Affine2{};
    std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    if (sprite) uv = detail::SpriteUvs(*sprite);
    for (auto& p : particles_) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // With size 0.2 and endSizeScale 0.5, a particle halfway through its life is drawn at 0.2
        // * 0.75 = 0.15.
        float size = p.size * Lerp(1, endSizeScale, t);
        Color c = Color::Lerp(startColor, endColor, t);
        DrawItem item;
        item.texture = sprite ? sprite->texture() : nullptr;
        Affine2 m = space * Affine2::TRS(p.position, p.rotation, {size, size});
        item.corners = {m.Apply({-0.5f, -0.5f}), m.Apply({0.5f, -0.5f}), m.Apply({0.5f, 0.5f}), m.Apply({-0.5f, 0.5f})};
        item.uv = uv;
        item.color = c;
        item.maskInteraction = maskInteraction;
        FillSorting(item);
        list.Add(std::move(item));
    }
}

}  // namespace engine
