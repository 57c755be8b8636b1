/*
 * Chooses how the simulated network answers each load and show. Demo mode builds the answer from
 * the two timings, while scripted mode takes steps from a first-in, first-out queue kept per kind
 * of ad. Callers take one step per request, so asking for a step is itself a change of state.
 */
#include "platform/ads/AdScript.h"

#include <nlohmann/json.hpp>

namespace platform::ads {

std::string_view ToString(AdKind kind) {
    switch (kind) {
        case AdKind::AppOpen: return "app_open";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::RewardedInterstitial: return "rewarded_interstitial";
        case AdKind::Banner: return "banner";
        case AdKind::Mrec: return "mrec";
        case AdKind::Native: return "native";
    }
    return "unknown";
}

size_t AdScript::QueuedLoads(AdKind kind) const {
    auto it = loads_.find(kind);
    return it == loads_.end() ? 0 : it->second.size();
}

size_t AdScript::QueuedShows(AdKind kind) const {
    auto it = shows_.find(kind);
    return it == shows_.end() ? 0 : it->second.size();
}

// Demo mode returns before touching the queue, so queued steps wait until the mode is Scripted. An
// empty queue gives a default LoadStep: filled, no delay, delivered once.
LoadStep AdScript::NextLoad(AdKind kind) {
    if (mode == Mode::Demo) return {LoadAnswer::Fill, fillSeconds, false};
    auto& queue = loads_[kind];
    if (queue.empty()) return {};
    LoadStep step = queue.front();
    queue.pop_front();
    return step;
}

ShowStep AdScript::NextShow(AdKind kind) {
    if (mode == Mode::Demo) return {ShowAnswer::Watched, adSeconds, false};
    auto& queue = shows_[kind];
    if (queue.empty()) return {};
    ShowStep step = queue.front();
    queue.pop_front();
    return step;
}

// Values are gathered in copies and stored once every key has passed: {"fillSeconds": 5,
// "adSeconds": 4000} is refused and fillSeconds keeps its old value. A key left out also keeps its
// current value.
bool AdScript::ApplySettings(const nlohmann::json& settings, std::string& why) {
    if (!settings.is_object()) {
        why = "must be a JSON object";
        return false;
    }
    Mode newMode = mode;
    double newFill = fillSeconds;
    double newAd = adSeconds;
    for (const auto& [key, value] : settings.items()) {
        if (key == "mode") {
            if (value == "demo") newMode = Mode::Demo;
            else if (value == "scripted") newMode = Mode::Scripted;
            else {
                why = "\"mode\" must be \"demo\" or \"scripted\"";
                return false;
            }
        } else if (key == "fillSeconds" || key == "adSeconds") {
            // Up to an hour: a longer wait is a typing slip, not a slow network.
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 3600) {
                why = "\"" + key + "\" must be a number of seconds from 0 to 3600";
                return false;
            }
            (key == "fillSeconds" ? newFill : newAd) = value.get<double>();
        } else {
            // The cut to 64 bytes keeps the message short however long the key is.
            why = "unknown key \"" + key.substr(0, 64) + "\"";
            return false;
        }
    }
    mode = newMode;
    fillSeconds = newFill;
    adSeconds = newAd;
    return true;
}

void AdScript::Reset() {
    mode = Mode::Demo;
    // These timings repeat the member initializers in the class and must change together with
    // them.
    fillSeconds = 1.0;
    adSeconds = 2.0;
    loads_.clear();
    shows_.clear();
    requests_.clear();
}

}  // namespace platform::ads
