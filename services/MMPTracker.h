#pragma once
// Attribution events and ad-revenue reports, not gated. Event names and parameter keys reach the
// attribution service with "af_" in front. Every call catches what the SDK throws and logs it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"

// The paid value an AdMob ad reports.
enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    AdValuePrecision precision = AdValuePrecision::Unknown;
};

// What LevelPlay reports for one impression.
struct ImpressionData {
    std::string auctionId, adUnit, adNetwork, instanceName, instanceId, country, placement, precision, ab,
        segmentName, encryptedCPM, allData;
    double revenue = 0;
    std::optional<int> conversionValue;
    std::optional<double> lifetimeRevenue;
};

class MMPTracker : public Singleton<MMPTracker> {
public:
    // The attribution service's names of the two mediations.
    static constexpr const char* kAdMobMediation = "googleadmob";
    static constexpr const char* kLevelPlayMediation = "ironsource";

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    // Nothing when absent. Revenue = micros / 1e6, in double precision.
    static void LogAdmobRevenue(const AdValue* args, const std::string& adUnitId, const std::string& adType);
    static void LogLevelPlayRevenue(const ImpressionData* impressionData);

    static std::string_view PrecisionName(AdValuePrecision precision);
};
