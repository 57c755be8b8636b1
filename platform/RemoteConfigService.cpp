/*
 * Keeps configuration values in memory and plays the server that delivers them. Values pass
 * through separate maps: a successful fetch fills fetched_, activation copies that to active_, and
 * lookups try active_ before defaults_. Completions go through MainThreadDispatcher, so a call
 * needs a current world for its continuation to run. A scripted throw is tested before an
 * operation changes any other state, while a scripted silence takes effect after its work is done.
 */
#include "platform/RemoteConfigService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/DataFolder.h"
#include "platform/MainThreadDispatcher.h"

namespace platform {

namespace {

// Doubles go through the JSON writer because std::to_string would fix six decimals: 0.5 becomes
// "0.5" here, not "0.500000", and 2.0 becomes "2.0".
std::string TextOf(const RemoteConfigService::Default& value) {
    struct {
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return nlohmann::json(v).dump(); }
        std::string operator()(const std::string& v) const { return v; }
    } visitor;
    return std::visit(visitor, value);
}

}  // namespace

RemoteConfigService::ScriptedFetch RemoteConfigService::ScriptedFetch::Succeed(std::map<std::string, std::string> values,
                                                                              double delaySeconds) {
    ScriptedFetch answer;
    answer.kind = Kind::Success;
    answer.values = std::move(values);
    answer.delaySeconds = delaySeconds;
    return answer;
}

RemoteConfigService::ScriptedFetch RemoteConfigService::ScriptedFetch::Of(Kind kind, double delaySeconds) {
    ScriptedFetch answer;
    answer.kind = kind;
    answer.delaySeconds = delaySeconds;
    return answer;
}

// FetchAsync posts a call that holds a plain `this`, which relies on the service outliving the
// dispatcher's queue entry; this static instance lives until the program exits.
RemoteConfigService& RemoteConfigService::Instance() {
    static RemoteConfigService service;
    return service;
}

// The entry is erased before the throw, so one ScriptThrow fails one call and the next call of
// that operation runs normally. The mode is not consulted: a scripted throw also fires in demo
// mode.
void RemoteConfigService::ThrowIfScripted(Operation operation) {
    auto found = throws_.find(operation);
    if (found == throws_.end()) return;
    std::string message = std::move(found->second);
    throws_.erase(found);
    throw std::runtime_error(message);
}

void RemoteConfigService::SetDefaultsAsync(const std::map<std::string, Default>& defaults,
                                           std::function<void(ServiceTask)> done) {
    ThrowIfScripted(Operation::SetDefaults);
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_.emplace(key, TextOf(value));
    // erase both tests and uses up the mark. The new defaults are already in place at this point;
    // just the continuation is dropped.
    if (silent_.erase(Operation::SetDefaults) > 0) return;
    MainThreadDispatcher::Post([done = std::move(done)] {
        if (done) done(ServiceTask{});
    });
}

// Starts as an Error answer and turns into Success once the file has been read and found to be an
// object, so each early return is a failed fetch. A missing file is the plain offline case and is
// not logged, while a file that cannot be used is also reported to the user.
RemoteConfigService::Answer RemoteConfigService::DemoAnswer() const {
    Answer answer;
    answer.kind = ScriptedFetch::Kind::Error;
    const auto path = engine::DataFolder::Resolve(settings_.fileName);
    std::error_code ec;
    if (!path || !std::filesystem::exists(*path, ec)) {
        answer.message = "no connection to the configuration server (no " + settings_.fileName + ")";
        return answer;
    }
    const engine::JsonReadResult read = engine::ReadBoundedJsonFile(*path);
    if (!read) {
        answer.message = read.error;
        engine::log::Write(engine::log::Level::Error, "Remote config: " + answer.message, engine::log::Audience::User);
        return answer;
    }
    const nlohmann::json& document = read.value;
    if (!document.is_object()) {
        answer.message = path->string() + " is not a JSON object of values";
        engine::log::Write(engine::log::Level::Error, "Remote config: " + answer.message, engine::log::Audience::User);
        return answer;
    }
    answer.kind = ScriptedFetch::Kind::Success;
    // Strings lose their quotes and other values keep their JSON text: "blue" is stored as blue, 3
    // as 3, true as true, and a nested object as its compact JSON.
    for (const auto& [key, value] : document.items())
        answer.values.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
    return answer;
}

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds, std::function<void(ServiceTask)> done) {
    ThrowIfScripted(Operation::Fetch);
    const auto age = Clock::now() - info_.fetchTime;
    // The cache answers only when the last recorded fetch succeeded, so a failure makes the next
    // call ask again even within the lifetime. With a success 10 s ago, a lifetime of 3600 is
    // answered from the cache and a lifetime of 5 asks the server; 0 or less always asks. A cache
    // answer uses no scripted step and leaves the counters and the record alone.
    if (cacheExpirationSeconds > 0 && info_.lastFetchStatus == LastFetchStatus::Success &&
        info_.fetchTime != Clock::time_point{} && age < std::chrono::duration<double>(cacheExpirationSeconds)) {
        MainThreadDispatcher::Post([done = std::move(done)] {
            if (done) done(ServiceTask{});
        });
        return;
    }

    double delay = 0;
    Answer answer;
    if (mode_ == Mode::Demo) {
        delay = settings_.fetchDelaySeconds;
    } else if (script_.empty()) {
        answer.message = "no connection to the configuration server";
    } else {
        ScriptedFetch scripted = std::move(script_.front());
        script_.pop_front();
        // The step is already taken from the queue, but the throw comes before the counters rise,
        // so this call counts neither as a fetch nor as outstanding.
        if (scripted.kind == ScriptedFetch::Kind::Throw) throw std::runtime_error(scripted.message);
        delay = scripted.delaySeconds;
        answer.kind = scripted.kind;
        answer.values = std::move(scripted.values);
        answer.throttleFor = scripted.throttleFor;
        answer.message = std::move(scripted.message);
    }
    ++fetchCount_;
    ++outstanding_;
    // Leaves after both counters rose: no answer will lower outstanding_ again, which is how
    // silent fetches stay visible in OutstandingFetches until Reset.
    if (answer.kind == ScriptedFetch::Kind::Silence) return;  // the server never answers

    // The mode is fixed when the fetch is asked; switching it while the answer waits does not
    // change where the answer comes from.
    const bool demo = mode_ == Mode::Demo;
    MainThreadDispatcher::Post(
        [this, demo, answer = std::move(answer), done = std::move(done), generation = generation_]() mutable {
            // Reset has already set outstanding_ to 0, so delivering an older answer would take it
            // to -1 and bring old values back. The caller's continuation is dropped as well.
            if (generation != generation_) return;
            // The demo reads the file when the answer arrives, so a test or a player can change it meanwhile.
            Deliver(demo ? DemoAnswer() : answer, done);
        },
        delay);
}

// Records the outcome before calling `done`, so a continuation can read Info or call ActivateAsync
// and see this fetch. Outcomes other than Success leave fetched_ and its flag alone: values
// fetched earlier can still be activated after a failure.
void RemoteConfigService::Deliver(const Answer& answer, const std::function<void(ServiceTask)>& done) {
    --outstanding_;
    ServiceTask task;
    using Kind = ScriptedFetch::Kind;
    switch (answer.kind) {
        case Kind::Success:
            fetched_.clear();
            // Copied entry by entry because fetched_ uses the transparent comparator std::less<>,
            // which makes it a different map type from answer.values.
            for (const auto& [key, value] : answer.values) fetched_.emplace(key, value);
            fetchedUnactivated_ = true;
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::None;
            info_.fetchTime = Clock::now();
            break;
        case Kind::Pending:
            // The record says Pending, yet the task keeps its default outcome, Completed; a caller
            // has to look at Info to tell this from a success.
            info_.lastFetchStatus = LastFetchStatus::Pending;
            info_.lastFetchFailureReason = FetchFailureReason::None;
            break;
        case Kind::Throttled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            // The end time is recorded for callers of Info; FetchAsync does not consult it when
            // deciding whether to ask.
            info_.throttledEndTime = std::chrono::time_point_cast<Clock::duration>(Clock::now() + answer.throttleFor);
            task = {TaskOutcome::Faulted, "fetch throttled"};
            break;
        case Kind::Canceled:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::None;
            task = {TaskOutcome::Canceled, {}};
            break;
        case Kind::Error:
        case Kind::Silence:
        case Kind::Throw:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            task = {TaskOutcome::Faulted, answer.message};
            break;
    }
    if (done) done(task);
}

// The swap happens during the call, so GetValue sees the new values before `done` runs. The result
// is captured here, because another fetch may set the flag again before the continuation's frame.
// A second activation with no successful fetch between reports false.
void RemoteConfigService::ActivateAsync(std::function<void(ServiceTask, bool)> done) {
    ThrowIfScripted(Operation::Activate);
    const bool activated = fetchedUnactivated_;
    if (activated) {
        // Replaces the whole map: a key absent from the latest fetch loses its remote value and
        // falls back to its default, if it has one.
        active_ = fetched_;
        fetchedUnactivated_ = false;
    }
    if (silent_.erase(Operation::Activate) > 0) return;
    MainThreadDispatcher::Post([done = std::move(done), activated] {
        if (done) done(ServiceTask{}, activated);
    });
}

// Presence decides, not content: an active value that is empty text still hides the default. The
// maps' transparent comparator lets the string_view be looked up without building a string.
ConfigValue RemoteConfigService::GetValue(std::string_view key) const {
    if (auto found = active_.find(key); found != active_.end()) return {found->second, ValueSource::Remote};
    if (auto found = defaults_.find(key); found != defaults_.end()) return {found->second, ValueSource::Default};
    return {};
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : active_) keys.push_back(entry.first);
    // Skips keys already taken from active_, so with b active and defaults for a and b the result
    // is a, b.
    for (const auto& entry : defaults_)
        if (!active_.contains(entry.first)) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Works on copies that are stored after the last key passes. With {"file": "x.json",
// "fetchDelaySeconds": -1} the call fails and the file name stays as it was. Keys not given keep
// their current setting, not the built-in default.
bool RemoteConfigService::ApplySettings(const nlohmann::json& settings, std::string& error) {
    if (!settings.is_object()) {
        error = "remote configuration settings must be an object";
        return false;
    }
    Mode mode = mode_;
    Settings next = settings_;
    for (const auto& [key, value] : settings.items()) {
        if (key == "mode" && value.is_string() && (value == "demo" || value == "scripted")) {
            mode = value == "demo" ? Mode::Demo : Mode::Scripted;
        } else if (key == "file" && value.is_string() && !value.get<std::string>().empty()) {
            next.fileName = value.get<std::string>();
        } else if (key == "fetchDelaySeconds" && value.is_number() && value.get<double>() >= 0) {
            next.fetchDelaySeconds = value.get<double>();
        } else {
            error = "remote configuration setting \"" + key + "\": " +
                    (key == "mode" || key == "file" || key == "fetchDelaySeconds" ? "bad value " + engine::JsonExcerpt(value)
                                                                                  : std::string("unknown key"));
            return false;
        }
    }
    mode_ = mode;
    settings_ = std::move(next);
    return true;
}

// A set holds the marks, so marking an operation twice before it is called still silences one
// call.
void RemoteConfigService::ScriptSilence(Operation operation) { silent_.insert(operation); }

void RemoteConfigService::QueueFetch(ScriptedFetch answer) { script_.push_back(std::move(answer)); }

// One message is kept per operation; scripting it again before the call replaces the message
// instead of queueing a second throw.
void RemoteConfigService::ScriptThrow(Operation operation, std::string message) {
    throws_[operation] = std::move(message);
}

// The generation is saved first because the assignment puts it back to 0, where it could match a
// fetch still waiting. A fetch asked at generation 0 finds 1 after Reset and is dropped.
// Continuations of SetDefaultsAsync and ActivateAsync carry no generation and still run.
void RemoteConfigService::Reset() {
    const uint64_t generation = generation_ + 1;
    *this = RemoteConfigService();
    generation_ = generation;
}

}  // namespace platform
