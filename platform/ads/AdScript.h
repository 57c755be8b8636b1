#pragma once
// How a simulated ad network answers. Each network stand-in keeps one script.
//
// Demo mode (what a player sees): every load fills after `fillSeconds`; a full-screen ad shows the
// test ad (DemoAdView) with its countdown of `adSeconds` and a close button, and rewards only when the
// countdown ran out; banners and medium rectangles are drawn where they are placed.
// Scripted mode (tests): each load and each show takes the next step queued for its kind of ad; with
// none queued a load fills and a show plays to its end, both on the next frame.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform::ads {

enum class Mode { Demo, Scripted };

enum class AdKind { AppOpen, Interstitial, Rewarded, RewardedInterstitial, Banner, Mrec, Native };
std::string_view ToString(AdKind kind);  // "app_open", "interstitial", ...

enum class LoadAnswer {
    Fill,     // an ad comes
    NoFill,   // the network has no ad (an error with the no-fill code)
    Error,    // the request failed (an internal-error code)
    Silence,  // the network never answers
    Throw,    // the load call itself throws
};

enum class ShowAnswer {
    Watched,        // shown and played to its end: rewarded kinds reward, then it closes
    ClosedEarly,    // shown, closed before its end: no reward
    FailToPresent,  // could not be shown: the failed-to-present event
    Silence,        // shown, and then nothing is ever reported
    Throw,          // the show call itself throws
};

struct LoadStep {
    LoadAnswer answer = LoadAnswer::Fill;
    double delaySeconds = 0;  // real time before the answer (slow networks)
    bool twice = false;       // the answer's callback runs twice
};

struct ShowStep {
    ShowAnswer answer = ShowAnswer::Watched;
    double delaySeconds = 0;  // real time the ad stays on screen
    bool twice = false;       // the reward and close callbacks run twice
};

class AdScript {
public:
    Mode mode = Mode::Demo;
    double fillSeconds = 1.0;  // demo: time to fill a load
    double adSeconds = 2.0;    // demo: countdown of a full-screen ad

    void QueueLoad(AdKind kind, LoadStep step) { loads_[kind].push_back(step); }
    void QueueShow(AdKind kind, ShowStep step) { shows_[kind].push_back(step); }
    size_t QueuedLoads(AdKind kind) const;
    size_t QueuedShows(AdKind kind) const;

    // The answer to the next load or show of this kind (demo: fill after fillSeconds; play).
    LoadStep NextLoad(AdKind kind);
    ShowStep NextShow(AdKind kind);

    // What the game asked of the network, oldest first ("load interstitial unit-1", "show rewarded unit-2").
    const std::vector<std::string>& requests() const { return requests_; }
    void Record(std::string request) { requests_.push_back(std::move(request)); }

    // {"mode": "demo" | "scripted", "fillSeconds": 1, "adSeconds": 2}; false with `why` on a bad value.
    bool ApplySettings(const nlohmann::json& settings, std::string& why);

    // Demo mode, default timings, nothing queued or recorded.
    void Reset();

private:
    std::map<AdKind, std::deque<LoadStep>> loads_;
    std::map<AdKind, std::deque<ShowStep>> shows_;
    std::vector<std::string> requests_;
};

}  // namespace platform::ads
