/*
 * Connects components to the current world: enabling reports activity changes, while routines and
 * delayed calls are forwarded with the behaviour itself as owner. The world holds the running
 * state; a behaviour stores only its flags and its table of named callables.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Component::~Component() = default;

// The flag changes before the world is told, so code run by that notice sees the new value.
// Setting the same value again does nothing, and on an inactive object or while the lifecycle is
// suspended only the flag changes.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!object_ || !IsBehaviour()) return;
    auto* self = static_cast<Behaviour*>(this);
    World& world = World::Current();
    if (!object_->activeInHierarchy() || world.lifecycleSuspended()) return;
    if (value) {
        world.ComponentBecameActive(self);
    } else {
        // Disabling a behaviour keeps its routines running; deactivating its object stops them.
        world.ComponentBecameInactive(self, false);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !IsDestroyed();
}

Behaviour::~Behaviour() = default;

RoutineHandle Behaviour::StartRoutine(Routine routine) { return World::Current().StartRoutine(this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { World::Current().StopRoutine(this, handle); }
void Behaviour::StopAllRoutines() { World::Current().StopAllRoutines(this); }
bool Behaviour::IsRoutineRunning(RoutineHandle handle) const { return World::Current().IsRoutineRunning(this, handle); }
size_t Behaviour::RunningRoutineCount() const { return World::Current().RunningRoutineCount(this); }

void Behaviour::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
    World::Current().AddInvoke(this, name, delaySeconds, -1, std::move(call));
}

void Behaviour::Invoke(const std::string& name, float delaySeconds) {
    for (auto& [key, call] : invokables_) {
        if (key == name) {
            // Schedules a copy of the registered function, so defining the name again later does
            // not alter calls already pending.
            Invoke(name, delaySeconds, call);
            return;
        }
    }
    TH_LOG_ERROR("Invoke: no method \"", name, "\" registered with DefineInvokable on ",
                 sceneObject() ? sceneObject()->name() : std::string("?"));
}

void Behaviour::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds,
                                std::function<void()> call) {
    // A repeat of zero or less becomes -1, which makes this a single delayed call.
    World::Current().AddInvoke(this, name, delaySeconds, repeatSeconds > 0 ? repeatSeconds : -1, std::move(call));
}

void Behaviour::CancelInvoke(const std::string& name) { World::Current().CancelInvoke(this, &name); }
void Behaviour::CancelInvoke() { World::Current().CancelInvoke(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return World::Current().IsInvoking(this, &name); }
bool Behaviour::IsInvoking() const { return World::Current().IsInvoking(this, nullptr); }

// Redefining a name replaces its function, so each name has one entry and the lookup in Invoke is
// unambiguous.
void Behaviour::DefineInvokable(const std::string& name, std::function<void()> call) {
    for (auto& [key, existing] : invokables_) {
        if (key == name) {
            existing = std::move(call);
            return;
        }
    }
    invokables_.emplace_back(name, std::move(call));
}

}  // namespace engine
