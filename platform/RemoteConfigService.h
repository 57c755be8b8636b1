#pragma once
// Stand-in for the analytics service's remote-configuration store: defaults set by the game, a
// fetch from the server (with a cache lifetime), activation of the fetched values, the record of
// the last fetch, and typed values by key. Every continuation runs on a later main-thread frame
// (MainThreadDispatcher), never inside the call.
//
// Demo: a fetch answers after a short real-time delay from the JSON object in remote_config.json
// in the data folder ({"key": value, ...}; strings are taken as written, other values as their JSON
// text); without that file it fails like an offline device. Scripted: tests queue the answer of
// each fetch (success with values, pending, throttled, error, canceled, silence, throw) and can make
// the next call of an operation throw. Main thread only.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ConfigInfo.h"
#include "platform/ConfigValue.h"
#include "platform/ServiceTask.h"

namespace platform {

class RemoteConfigService {
public:
    enum class Mode { Demo, Scripted };
    enum class Operation { SetDefaults, Fetch, Activate };
    using Clock = ConfigInfo::Clock;
    // A default as the game gives it; the store keeps its text form.
    using Default = std::variant<bool, int64_t, double, std::string>;

    struct Settings {
        std::string fileName = "remote_config.json";  // demo: the server's values, in the data folder
        double fetchDelaySeconds = 0.5;               // demo: real time a fetch takes
    };

    // The answer to one scripted fetch.
    struct ScriptedFetch {
        enum class Kind { Success, Pending, Throttled, Error, Canceled, Silence, Throw };
        Kind kind = Kind::Success;
        std::map<std::string, std::string> values;  // Success: the server's values
        double delaySeconds = 0;                    // real time before the answer (a later frame at least)
        std::chrono::seconds throttleFor{3600};     // Throttled: how long fetches stay throttled
        std::string message = "scripted failure";   // Error, Throw

        static ScriptedFetch Succeed(std::map<std::string, std::string> values, double delaySeconds = 0);
        static ScriptedFetch Of(Kind kind, double delaySeconds = 0);
    };

    static RemoteConfigService& Instance();

    // Replaces the defaults at once; `done` follows on a later frame.
    void SetDefaultsAsync(const std::map<std::string, Default>& defaults, std::function<void(ServiceTask)> done);
    // Asks the server unless the last successful fetch is younger than `cacheExpirationSeconds`
    // (then the cached values answer). The record (Info) is updated when the answer arrives.
    void FetchAsync(double cacheExpirationSeconds, std::function<void(ServiceTask)> done);
    // Makes the fetched values the active ones; `activated` is false when nothing new was fetched.
    void ActivateAsync(std::function<void(ServiceTask, bool activated)> done);
    const ConfigInfo& Info() const { return info_; }
    // Active value, else default, else an empty Static value.
    ConfigValue GetValue(std::string_view key) const;
    // Every key with an active or a default value, sorted.
    std::vector<std::string> Keys() const;

    void SetMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    void SetSettings(Settings settings) { settings_ = std::move(settings); }
    const Settings& settings() const { return settings_; }
    // Reads {"mode": "demo" | "scripted", "file": name, "fetchDelaySeconds": s} (every key optional).
    // An unknown key or a wrong type changes nothing and says why in `error`.
    bool ApplySettings(const nlohmann::json& settings, std::string& error);

    // Scripted: answers of the next fetches, in order; with none queued a fetch fails like an offline device.
    void QueueFetch(ScriptedFetch answer);
    // Scripted: the next call of `operation` throws std::runtime_error(message).
    void ScriptThrow(Operation operation, std::string message);
    // Scripted: the next call of `operation` (SetDefaults or Activate; a fetch is scripted with
    // ScriptedFetch::Kind::Silence) does its work but never calls back.
    void ScriptSilence(Operation operation);
    // Fetches that asked the server (cache answers not counted).
    int FetchCount() const { return fetchCount_; }
    // Fetches asked whose answer has not arrived (silent ones included).
    int OutstandingFetches() const { return outstanding_; }

    // Back to the first-use state: demo mode, default settings, no values, no record, nothing scripted.
    void Reset();

private:
    struct Answer {
        ScriptedFetch::Kind kind = ScriptedFetch::Kind::Error;
        std::map<std::string, std::string> values;
        std::chrono::seconds throttleFor{0};
        std::string message;
    };
    void ThrowIfScripted(Operation operation);
    Answer DemoAnswer() const;
    void Deliver(const Answer& answer, const std::function<void(ServiceTask)>& done);

    Mode mode_ = Mode::Demo;
    Settings settings_;
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> active_;
    std::map<std::string, std::string, std::less<>> fetched_;
    bool fetchedUnactivated_ = false;
    ConfigInfo info_;
    std::deque<ScriptedFetch> script_;
    std::map<Operation, std::string> throws_;
    std::set<Operation> silent_;
    int fetchCount_ = 0;
    int outstanding_ = 0;
    uint64_t generation_ = 0;  // answers of calls made before a Reset are dropped
};

}  // namespace platform
