#pragma once
// Stand-in for the analytics service's app layer: the dependency check the remote configuration
// runs first, and the analytics user id.
//
// Demo: every check finds the dependencies available. Scripted: tests choose the status the next
// checks find, or make the next check throw. Answers arrive on a later frame (MainThreadDispatcher).
#include <deque>
#include <functional>
#include <optional>
#include <string>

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
    Mode mode_ = Mode::Demo;
    std::deque<Step> script_;
    std::string userId_;
    int dependencyChecks_ = 0;
};

}  // namespace platform
