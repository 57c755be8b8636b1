#pragma once
// The states of an Animator and the triggers that move between them. A transition from "" (any
// state) applies in every state; transitions are tried in the order they were added, those of the
// current state before the any-state ones. A state whose clip does not loop may name a state to go
// to when the clip ends.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // null: an empty state (nothing animated)
    bool loop = false;
    float speed = 1;
    std::string next;  // entered when a non-looping clip ends; "" = stay
};

struct AnimatorTransition {
    std::string from;  // "" = any state
    std::string trigger;
    std::string to;
};

class AnimatorController {
public:
    std::string name;
    std::string defaultState;  // "" = the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip, bool loop = false,
                            std::string next = {});
    void AddTransition(std::string from, std::string trigger, std::string to);
    const AnimatorState* FindState(std::string_view stateName) const;
    const AnimatorState* DefaultState() const;
    bool UsesTrigger(std::string_view trigger) const;

    // {"name", "default", "states": [{"name", "clip", "loop", "speed", "next"}],
    //  "transitions": [{"from", "trigger", "to"}]}; clips by name through AnimationClip::Load.
    // Null plus `error` when malformed or when a transition names an unknown state.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, std::string& error);
    // assets "animators/<name>.json", cached; a missing or broken file logs an error naming it.
    static std::shared_ptr<AnimatorController> Load(const std::string& name);
};

}  // namespace engine
