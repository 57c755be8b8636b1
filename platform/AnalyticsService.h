#pragma once
// Stand-in for the analytics service's app layer and its crash reporter: the dependency check, the
// analytics user id, named events with parameters, user properties, crash-report breadcrumbs and
// custom keys.
//
// Demo: every check finds the dependencies available, and each event, user property, breadcrumb and
// key is written as one JSON line to analytics.log in the data folder. Scripted: tests choose the
// status the next checks find, or make the next check or the next send throw; nothing is written.
// Both modes keep the last sends in memory (Sent()). Answers arrive on a later frame
// (MainThreadDispatcher).
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/DependencyStatus.h"

namespace platform {

class AnalyticsService {
public:
    enum class Mode { Demo, Scripted };

    static AnalyticsService& Instance();

    // Asks for the dependency status; `done` gets it on a later frame. Throws std::runtime_error
    // when a failure was scripted.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    void SetUserId(std::string userId);
    const std::string& UserId() const { return userId_; }

    // One event parameter: a text, an integer or a number.
    struct Parameter {
        std::string name;
        std::variant<std::string, int64_t, double> value;
    };
    // Each of these throws std::runtime_error when a send failure was scripted.
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});
    void SetUserProperty(const std::string& name, const std::string& value);
    void CrashLog(const std::string& message);
    void CrashSetCustomKey(const std::string& key, const std::string& value);
    void SetReportUncaughtExceptionsAsFatal(bool fatal);
    bool reportsUncaughtExceptionsAsFatal() const { return uncaughtFatal_; }

    // What reached the service: kind "event", "user_property", "breadcrumb" or "custom_key".
    struct Sent {
        std::string kind;
        std::string name;
        std::vector<Parameter> parameters;  // user properties and keys: one, named "value"
    };
    static constexpr size_t kSentKept = 1000;  // the oldest go first
    const std::deque<Sent>& SentItems() const { return sent_; }
    size_t SentCount(const std::string& kind, const std::string& name) const;
    // The last of that kind and name, or null.
    const Sent* LastSent(const std::string& kind, const std::string& name) const;
    void ClearSent() { sent_.clear(); }
    // Scripted: the next `count` sends throw with `message`.
    void ScriptSendThrow(std::string message, int count = 1);
    int DependencyCheckCount() const { return dependencyChecks_; }

    void SetMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    // Scripted: the status of the next check (queued in order; an empty queue answers Available).
    void ScriptDependencies(DependencyStatus status);
    // Scripted: the next check throws with `message` instead of answering.
    void ScriptDependencyCheckThrow(std::string message);
    // Scripted: the next check never answers.
    void ScriptDependencySilence();

    // Back to the first-use state: demo mode, nothing scripted, no user id.
    void Reset();

private:
    struct Step {
        DependencyStatus status = DependencyStatus::Available;
        std::optional<std::string> throwMessage;
        bool silent = false;
    };
    void Send(Sent item);
    void ThrowIfScripted();

    Mode mode_ = Mode::Demo;
    std::deque<Step> script_;
    std::deque<Sent> sent_;
    std::string sendThrowMessage_;
    int sendThrows_ = 0;
    bool uncaughtFatal_ = false;
    std::string userId_;
    int dependencyChecks_ = 0;
};

}  // namespace platform
