/*
 * Hooks one per-frame step into a world and forwards the frame delta to the registered components.
 * Install looks for an existing service first, so repeated calls from component constructors add
 * the step once.
 */
#include "engine/render/AnimationSystem.h"

#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/detail/Registry.h"
#include "engine/runtime/World.h"

namespace engine {

void AnimationSystem::EnsureInstalled() {
    if (World* world = World::TryCurrent()) Install(*world);
}

AnimationSystem& AnimationSystem::Install(World& world) {
    if (AnimationSystem* existing = world.TryGet<AnimationSystem>()) return *existing;
    AnimationSystem& system = world.Emplace<AnimationSystem>();
    world.AddSystem(Phase::Animation, "animation", [&world] { Tick(world.time().deltaTime); });
    return system;
}

void AnimationSystem::Tick(float dt) {
    // State callbacks run inside these ticks and may change the set of components, hence the
    // snapshot and the null test on each ref.
    for (auto& ref : detail::Registry<Animator>::Snapshot())
        if (Animator* a = ref.get()) a->Tick(dt);
    for (auto& ref : detail::Registry<SkeletonAnimation>::Snapshot())
        if (SkeletonAnimation* s = ref.get()) s->Tick(dt);
    for (auto& ref : detail::Registry<ParticleEmitter>::Snapshot())
        if (ParticleEmitter* p = ref.get()) p->Tick(dt);
}

}  // namespace engine
