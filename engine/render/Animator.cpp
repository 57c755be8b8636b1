/*
 * Runs a state machine over a shared controller and poses the object from the current state's
 * clip. Tick either enters a state or advances time_ and samples; SetController and Play also
 * enter states, through the same Enter. Triggers wait in a set until Tick finds a transition for
 * them.
 */
#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/detail/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Animator::Animator() {
    detail::Registry<Animator>::Add(this);
    AnimationSystem::EnsureInstalled();
}

void Animator::Fields(FieldVisitor& v) {
    std::string name = controller_ ? controller_->name : std::string();
    v.Field("controller", name);
    // Reading the name already in use keeps the running state, and an empty name keeps the
    // controller.
    if (v.IsReading() && !name.empty() && (!controller_ || controller_->name != name))
        SetController(AnimatorController::Load(name));
    v.Field("speed", speed);
}

const AnimatorState* Animator::current() const {
    if (!controller_ || stateIndex_ < 0 || stateIndex_ >= static_cast<int>(controller_->states.size())) return nullptr;
    return &controller_->states[static_cast<size_t>(stateIndex_)];
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    triggers_.clear();
    stateIndex_ = -1;
    if (controller_ && sceneObject() && isActiveAndEnabled()) {
        // Without this the next Tick would enter the default state a second time and drop triggers
        // set in between.
        wasActive_ = true;  // entered here, not again on the next tick
        Enter(controller_->DefaultState(), 0);
    }
}

void Animator::SetTrigger(const std::string& trigger) {
    if (!controller_ || !controller_->UsesTrigger(trigger)) {
        TH_LOG_ERROR("animator on '", sceneObject() ? sceneObject()->name() : std::string("?"), "' has no trigger '",
                     trigger, "'");
        return;
    }
    triggers_.insert(trigger);
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) {
        TH_LOG_ERROR("animator on '", sceneObject() ? sceneObject()->name() : std::string("?"), "' has no state '", state,
                     "'");
        return;
    }
    // The clamped fraction becomes seconds: 0.25 of a 2 s clip enters at 0.5 s.
    float length = s->clip ? s->clip->duration() : 0;
    Enter(s, std::clamp(normalizedTime, 0.0f, 1.0f) * length);
}

float Animator::normalizedTime() const {
    const AnimatorState* s = current();
    if (!s || !s->clip || s->clip->duration() <= 0) return 0;
    return time_ / s->clip->duration();
}

void Animator::Enter(const AnimatorState* state, float time) {
    // The subtraction requires state to point into controller_->states, as FindState and
    // DefaultState results do.
    stateIndex_ = state ? static_cast<int>(state - controller_->states.data()) : -1;
    time_ = time;
    Sample();
    // Called last, after the new pose is applied, with a copy of the name, so a callback that
    // swaps the controller does not invalidate its argument.
    if (state && onStateEnter) onStateEnter(std::string(state->name));
}

void Animator::Sample() {
    const AnimatorState* s = current();
    if (!s || !s->clip || !sceneObject()) return;
    float length = s->clip->duration();
    float t = time_;
    // time_ itself is not wrapped: at 2.5 s a looping 2 s clip samples 0.5 s while
    // normalizedTime() gives 1.25. Without looping, the last pose is held.
    if (s->loop && length > 0) t = std::fmod(t, length);
    s->clip->Apply(*sceneObject(), std::min(t, length));
}

void Animator::Tick(float dt) {
    if (!isActiveAndEnabled()) {
        wasActive_ = false;
        return;
    }
    if (!controller_) return;
    if (!wasActive_) {
        wasActive_ = true;
        triggers_.clear();
        Enter(controller_->DefaultState(), 0);
        return;
    }
    // One transition per frame: the state's own first, then any-state ones.
    const AnimatorTransition* fire = nullptr;
    for (int pass = 0; pass < 2 && !fire; ++pass)
        for (auto& t : controller_->transitions) {
            bool fromMatches = pass == 0 ? (current() && t.from == current()->name) : t.from.empty();
            if (fromMatches && triggers_.count(t.trigger)) {
                fire = &t;
                break;
            }
        }
    if (fire) {
        // Erased before Enter, so that a callback setting the same trigger again keeps it for the
        // next tick.
        triggers_.erase(fire->trigger);
        Enter(controller_->FindState(fire->to), 0);
        return;
    }
    const AnimatorState* s = current();
    if (!s) return;
    time_ += dt * speed * s->speed;
    float length = s->clip ? s->clip->duration() : 0;
    if (!s->loop && time_ >= length && !s->next.empty()) {
        // The overshoot carries into the next state: a 1 s clip at 1.05 s starts it at 0.05 s. A
        // state without a clip has length 0 and moves on at its first forward step.
        float over = time_ - length;
        Enter(controller_->FindState(s->next), over);
        return;
    }
    Sample();
}

}  // namespace engine
