#include "platform/AnalyticsService.h"

#include <stdexcept>
#include <utility>

#include "engine/log/Log.h"
#include "platform/MainThreadDispatcher.h"

namespace platform {

AnalyticsService& AnalyticsService::Instance() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    ++dependencyChecks_;
    Step step;
    if (mode_ == Mode::Scripted && !script_.empty()) {
        step = std::move(script_.front());
        script_.pop_front();
    }
    if (step.throwMessage) throw std::runtime_error(*step.throwMessage);
    if (step.silent) return;
    MainThreadDispatcher::Post([done = std::move(done), status = step.status] {
        if (done) done(status);
    });
}

void AnalyticsService::SetUserId(std::string userId) {
    userId_ = std::move(userId);
    if (mode_ == Mode::Demo) engine::log::Info("Analytics user id: " + userId_);
}

void AnalyticsService::ScriptDependencies(DependencyStatus status) { script_.push_back({status, std::nullopt}); }

void AnalyticsService::ScriptDependencyCheckThrow(std::string message) {
    script_.push_back({DependencyStatus::Available, std::move(message)});
}

void AnalyticsService::ScriptDependencySilence() { script_.push_back({DependencyStatus::Available, std::nullopt, true}); }

void AnalyticsService::Reset() { *this = AnalyticsService(); }

}  // namespace platform
