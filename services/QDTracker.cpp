/*
 * Forwards each call to the analytics service inside a lambda run by Wrapped, which is where
 * exceptions stop. The overloads with a single parameter wrap it in a one-element list, and the
 * int overload goes through the int64_t one.
 */
#include "services/QDTracker.h"

#include <exception>

#include "engine/log/Log.h"
#include "services/vantor/VLogText.h"

namespace {
// `what` names the operation in the log line. The service is looked up inside the lambda, so a
// failure to obtain it is caught as well.
template <class F>
void Wrapped(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::log::Warning(Vantor::VLogText::Line(std::string("QDTracker ") + what + ": ", e.what()));
    } catch (...) {
        // Reached for thrown objects not derived from std::exception, which carry no text to log.
        TH_LOG_WARNING("QDTracker ", what, ": unknown exception");
    }
}

platform::AnalyticsService& Service() { return platform::AnalyticsService::Instance(); }
}  // namespace

void QDTracker::CrashReportLog(const std::string& message) {
    Wrapped("CrashReportLog", [&] { Service().CrashLog(message); });
}

void QDTracker::CrashReportSetCustomKey(const std::string& key, const std::string& value) {
    Wrapped("CrashReportSetCustomKey", [&] { Service().CrashSetCustomKey(key, value); });
}

void QDTracker::LogEvent(const std::string& name) {
    Wrapped("LogEvent", [&] { Service().LogEvent(name); });
}

void QDTracker::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    Wrapped("LogEvent", [&] { Service().LogEvent(name, parameters); });
}

void QDTracker::LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    Wrapped("LogEvent", [&] { Service().LogEvent(name, {{parameterName, parameterValue}}); });
}

void QDTracker::LogEvent(const std::string& name, const std::string& parameterName, double parameterValue) {
    Wrapped("LogEvent", [&] { Service().LogEvent(name, {{parameterName, parameterValue}}); });
}

void QDTracker::LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue) {
    Wrapped("LogEvent", [&] { Service().LogEvent(name, {{parameterName, parameterValue}}); });
}

// Without this overload an int argument would be ambiguous, since its conversions to double and to
// int64_t rank equally.
void QDTracker::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
    LogEvent(name, parameterName, static_cast<int64_t>(parameterValue));
}
