#pragma once
// Plays the states of an AnimatorController on its object; triggers set by game code move it
// between states in the animation phase of the frame (a trigger stays set until a transition uses
// it or ResetTrigger). Becoming active (again) restarts the default state.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

class Animator final : public Component {
public:
    Animator();
    TH_COMPONENT(Animator)
    // "controller": a controller name (assets animators/<name>.json), "speed".
    void Fields(FieldVisitor& visitor) override;

    float speed = 1;
    // Called after a state is entered (by trigger, Play, end of clip or activation).
    std::function<void(const std::string& state)> onStateEnter;

    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }

    // A trigger no transition uses logs an error naming it and is ignored.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger) { triggers_.erase(trigger); }
    bool IsTriggerSet(const std::string& trigger) const { return triggers_.count(trigger) != 0; }
    // Jumps to a state at once (normalized time 0..1); an unknown state logs an error.
    void Play(const std::string& state, float normalizedTime = 0);

    const std::string& currentState() const { return current() ? current()->name : empty_; }
    bool IsInState(std::string_view state) const { return current() && current()->name == state; }
    float stateTime() const { return time_; }
    float normalizedTime() const;

    void Tick(float dt);

private:
    // An index, not a pointer: the controller's state list may still grow.
    const AnimatorState* current() const;
    void Enter(const AnimatorState* state, float time);
    void Sample();

    std::shared_ptr<AnimatorController> controller_;
    int stateIndex_ = -1;
    std::set<std::string, std::less<>> triggers_;
    float time_ = 0;
    bool wasActive_ = false;
    std::string empty_;
};

}  // namespace engine
