#include "engine/render/AnimationSystem.h"

#include <memory>

#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/detail/Registry.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {
// Expires with the system's closure, i.e. with the world it was installed in.
std::weak_ptr<int> g_installed;
World* g_world = nullptr;
}  // namespace

void AnimationSystem::EnsureInstalled() {
    World* world = World::TryCurrent();
    if (!world) return;
    if (!g_installed.expired() && g_world == world) return;
    auto token = std::make_shared<int>(0);
    g_installed = token;
    g_world = world;
    world->AddSystem(Phase::Animation, "animation", [token] { Tick(World::Current().time().deltaTime); });
}

void AnimationSystem::Tick(float dt) {
    for (auto& ref : detail::Registry<Animator>::Snapshot())
        if (Animator* a = ref.get()) a->Tick(dt);
    for (auto& ref : detail::Registry<SkeletonAnimation>::Snapshot())
        if (SkeletonAnimation* s = ref.get()) s->Tick(dt);
    for (auto& ref : detail::Registry<ParticleEmitter>::Snapshot())
        if (ParticleEmitter* p = ref.get()) p->Tick(dt);
}

}  // namespace engine
