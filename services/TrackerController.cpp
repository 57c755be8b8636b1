/*
 * Opens the analytics gate once the dependency check succeeds and lets events and user properties
 * through while it is open. OnStart begins the check, its callback hands the result to
 * OnDependencies, and that sets the flag GateOpen reads on each later call.
 */
#include "services/TrackerController.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "platform/AnalyticsService.h"
#include "services/QDTracker.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VLogText.h"

void TrackerController::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("enableLog", enableLog);
    visitor.Field("debug", debug);
}

void TrackerController::OnStart() {
    // The callback holds this reference instead of a bare `this` and tests it before use, so an
    // answer that finds no controller is ignored.
    engine::Ref<TrackerController> self(this);
    try {
        platform::AnalyticsService::Instance().CheckAndFixDependencies([self](platform::DependencyStatus status) {
            if (TrackerController* controller = self.get()) controller->OnDependencies(status);
        });
    } catch (const std::exception& e) {
        // Counts as unavailable: the gate stays shut for the run.
        engine::log::Error(Vantor::VLogText::Line("Could not resolve all analytics dependencies: ", e.what()));
    }
}

void TrackerController::OnDependencies(platform::DependencyStatus status) {
    // Returning here leaves analyticsIsReady false, and nothing in this class repeats the check.
    if (status != platform::DependencyStatus::Available) {
        engine::log::Error(engine::Str("Could not resolve all analytics dependencies: ",
                                       platform::DependencyStatusName(status)));
        engine::log::Info("Analytics is not available for this run");
        return;
    }
    // Set before the service is configured, so an exception from the two calls below is only
    // logged and the gate stays open.
    analyticsIsReady = true;
    try {
        platform::AnalyticsService& service = platform::AnalyticsService::Instance();
        service.SetReportUncaughtExceptionsAsFatal(true);
        service.SetUserId(Vantor::VDeviceInfoRepo::DeviceId());
    } catch (const std::exception& e) {
        engine::log::Warning(Vantor::VLogText::Line("TrackerController: ", e.what()));
    }
}

void TrackerController::LogEvent(const std::string& eventName,
                                 const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::vector<QDTracker::Parameter> built;
    built.reserve(parameters.size());
    for (const auto& [name, value] : parameters) built.push_back({name, value});
    if (GateOpen()) QDTracker::LogEvent(eventName, built);
}

void TrackerController::LogEvent(const std::string& eventName) {
    if (GateOpen()) QDTracker::LogEvent(eventName);
}

void TrackerController::SetUserProperties(const std::string& name, const std::string& property) {
    // A property set while the gate is shut is lost; the caller has to set it again later.
    if (!GateOpen()) return;
    // This call does not pass through QDTracker, so it needs its own catch to keep a service
    // failure from the caller.
    try {
        platform::AnalyticsService::Instance().SetUserProperty(name, property);
    } catch (const std::exception& e) {
        engine::log::Warning(Vantor::VLogText::Line("TrackerController SetUserProperties: ", e.what()));
    }
}
