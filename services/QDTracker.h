#pragma once
// Straight calls into the analytics service and its crash reporter, not gated. Each call catches
// what the service throws and writes it to the log, so the caller always goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AnalyticsService.h"

class QDTracker {
public:
    using Parameter = platform::AnalyticsService::Parameter;

    static void CrashReportLog(const std::string& message);
    static void CrashReportSetCustomKey(const std::string& key, const std::string& value);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, int64_t parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);
};
