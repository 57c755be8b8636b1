/*
 * Builds the state graph an Animator plays, either in code through AddState and AddTransition or
 * from JSON. Load caches parsed controllers by requested name and leaves the parsing to FromJson,
 * which loads the clips and checks the names linking the states before it returns anything. The
 * finders scan in insertion order and return pointers into the states vector, so adding a state
 * can invalidate them.
 */
#include "engine/render/AnimatorController.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

namespace engine {

// The returned reference lets the caller adjust the new state, such as its speed of 1, but only
// until the next AddState, which may move the vector's storage.
AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip, bool loop,
                                            std::string next) {
    states.push_back({std::move(stateName), std::move(clip), loop, 1.0f, std::move(next)});
    return states.back();
}

void AnimatorController::AddTransition(std::string from, std::string trigger, std::string to) {
    transitions.push_back({std::move(from), std::move(trigger), std::move(to)});
}

// With duplicate names the first state added wins.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
    // A default name that matches no state gives null here, not the first state.
    if (!defaultState.empty()) return FindState(defaultState);
    return states.empty() ? nullptr : &states.front();
}

bool AnimatorController::UsesTrigger(std::string_view trigger) const {
    for (auto& t : transitions)
        if (t.trigger == trigger) return true;
    return false;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name) {
    // This cache is separate from the clip registry: AnimationClip::ClearRegistry leaves it
    // filled, and its controllers keep their clips. Failed loads are not stored and are tried
    // again.
    static std::map<std::string, std::shared_ptr<AnimatorController>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = "animators/" + name + ".json";
    auto text = Resources::ReadText(path);
    if (!text) {
        TH_LOG_ERROR("animator controller '", name, "' not found (", path, ")");
        return nullptr;
    }
    const JsonReadResult read = ParseBoundedJson(*text, path);
    const nlohmann::json& json = read.value;
    std::string error = read.why;
    auto controller = error.empty() ? FromJson(json, error) : nullptr;
    if (!controller) {
        TH_LOG_ERROR("animator controller '", name, "' in ", path, ": ", error);
        return nullptr;
    }
    if (controller->name.empty()) controller->name = name;
    cache[name] = controller;
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    try {
        c->name = json.value("name", std::string());
        c->defaultState = json.value("default", std::string());
        for (auto& js : json.at("states")) {
            AnimatorState s;
            s.name = js.at("name").get<std::string>();
            if (js.contains("clip")) {
                std::string clip = js.at("clip").get<std::string>();
                s.clip = AnimationClip::Load(clip);
                if (!s.clip) {
                    error = "state '" + s.name + "' uses missing clip '" + clip + "'";
                    return nullptr;
                }
                s.loop = s.clip->loop;
            }
            // The clip's own flag is only the fallback: a looping clip with "loop": false in the
            // state plays once, and then "next" can apply.
            s.loop = js.value("loop", s.loop);
            s.speed = js.value("speed", 1.0f);
            s.next = js.value("next", std::string());
            c->states.push_back(std::move(s));
        }
        for (auto& jt : json.value("transitions", nlohmann::json::array()))
            c->transitions.push_back({jt.value("from", std::string()), jt.at("trigger").get<std::string>(),
                                      jt.at("to").get<std::string>()});
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
    // Names are checked only after every state is read, so a transition or "next" may refer to a
    // state listed later. An empty "from", "next" or "default" has its own meaning and passes,
    // whereas "to" must match a state.
    auto known = [&](const std::string& n) { return c->FindState(n) != nullptr; };
    for (auto& t : c->transitions)
        if ((!t.from.empty() && !known(t.from)) || !known(t.to)) {
            error = "transition on trigger '" + t.trigger + "' names an unknown state";
            return nullptr;
        }
    for (auto& s : c->states)
        if (!s.next.empty() && !known(s.next)) {
            error = "state '" + s.name + "' continues to unknown state '" + s.next + "'";
            return nullptr;
        }
    if (!c->defaultState.empty() && !known(c->defaultState)) {
        error = "default state '" + c->defaultState + "' is unknown";
        return nullptr;
    }
    return c;
}

}  // namespace engine
