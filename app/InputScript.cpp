/*
 * Turns a JSON array of timed steps into pointer and key events for a running world. Parse and
 * Load both end in FromJson, which rejects the whole script at the first bad step and otherwise
 * keeps the steps sorted by time. InjectDue then walks that list with a cursor that only moves
 * forward, so a step is injected once. Install makes the world call it in the input phase with the
 * simulated time.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/storage/BoundedJson.h"

namespace app {

using nlohmann::json;

namespace {
bool ReadPoint(const json& v, engine::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    // Finiteness is tested after narrowing to float, since a number such as 1e39 fits a double but
    // not a float. `out` may be overwritten even when the result is false.
    out = {v[0].get<float>(), v[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}
}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& source, std::string& error) {
    engine::JsonReadResult read = engine::ParseBoundedJson(text, source);
    if (!read) {
        error = read.error;
        return std::nullopt;
    }
    return FromJson(read.value, source, error);
}

std::optional<InputScript> InputScript::FromJson(const json& doc, const std::string& source, std::string& error) {
    if (!doc.is_array()) {
        error = source + ": expected a JSON array of steps";
        return std::nullopt;
    }
    InputScript script;
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& s = doc[i];
        auto fail = [&](const std::string& why) {
            error = source + ": step " + std::to_string(i + 1) + ": " + why + " in " + engine::JsonExcerpt(s);
            return std::nullopt;
        };
        if (!s.is_object()) return fail("expected an object");
        Step step;
        auto at = s.find("at");
        // The order matters: get<double>() throws on a non-number, so the type test has to come
        // first.
        if (at == s.end() || !at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0)
            return fail("\"at\" needs simulated seconds (0 or more)");
        step.at = at->get<double>();
        int actions = 0;
        for (auto& [key, value] : s.items()) {
            if (key == "at") continue;
            ++actions;
            if (key == "down" || key == "move" || key == "up") {
                step.kind = key == "down" ? Kind::Down : key == "move" ? Kind::Move : Kind::Up;
                if (!ReadPoint(value, step.point)) return fail("\"" + key + "\" needs [x, y]");
            } else if (key == "key") {
                step.kind = Kind::Key;
                // A value that is not a string compares unequal to both names and ends in the
                // error.
                if (value == "Escape")
                    step.key = engine::Key::Escape;
                else if (value == "Space")
                    step.key = engine::Key::Space;
                else
                    return fail("unknown key " + engine::JsonExcerpt(value) + " (Escape or Space)");
            } else {
                return fail("unknown action \"" + key + "\" (down, move, up or key)");
            }
        }
        // {"at": 1} counts 0 actions and a step with both "down" and "up" counts 2; both are
        // refused.
        if (actions != 1) return fail("a step has exactly one of down, move, up or key");
        script.steps_.push_back(step);
    }
    // InjectDue stops at the first step not yet due, so it relies on this order.
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    engine::JsonReadResult read = engine::ReadBoundedJsonFile(file);
    if (!read) {
        error = read.missing ? file.string() + ": cannot read the script (no such file)" : read.error;
        return std::nullopt;
    }
    return FromJson(read.value, file.string(), error);
}

void InputScript::InjectDue(double now, engine::Input& input) {
    // The small tolerance keeps a step at 0.2 on its frame when summed frame times give
    // 0.19999999999. A long frame injects several steps at once.
    while (next_ < steps_.size() && steps_[next_].at <= now + 1e-9) {
        const Step& s = steps_[next_++];
        switch (s.kind) {
            case Kind::Down: input.InjectPointerDown(s.point); break;
            case Kind::Move: input.InjectPointerMove(s.point); break;
            case Kind::Up: input.InjectPointerUp(s.point); break;
            case Kind::Key: input.InjectKey(s.key); break;
        }
    }
}

void InputScript::Install(engine::World& world) {
    // The lambda keeps `this`, so the script must stay alive and unmoved while the world can tick.
    world.AddSystem(engine::Phase::Input, "input script",
                    [this, &world] { InjectDue(world.time().time, world.input()); });
}

}  // namespace app
