/*
 * Reports named events and ad revenue to the attribution SDK, and repeats each revenue report to
 * QDTracker as an ad_impression event. The SDK calls run inside Wrapped, which turns an exception
 * into a logged warning. The QDTracker event follows as a separate step, so it still goes out when
 * the attribution call throws. Nothing is kept between calls.
 */
#include "services/MMPTracker.h"

#include <exception>

#include "engine/log/Log.h"
#include "platform/AttributionSdk.h"
#include "services/QDTracker.h"
#include "services/vantor/VLogText.h"

namespace {
// Runs the callable before returning, which is why callers can capture their locals by reference.
// The second handler catches thrown types not derived from std::exception, which would otherwise
// reach the caller; what names the method in the log.
template <class F>
void Wrapped(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::log::Warning(Vantor::VLogText::Line(std::string("MMPTracker ") + what + ": ", e.what()));
    } catch (...) {
        engine::log::Warning(std::string("MMPTracker ") + what + ": unknown exception");
    }
}

// Both mediations report this same fixed value; LevelPlay's own network name goes to QDTracker as
// ad_source.
constexpr const char* kMonetizationNetwork = "monetizationNetworkEx";
}  // namespace

void MMPTracker::LogEvent(const std::string& name) {
    Wrapped("LogEvent", [&] { platform::AttributionSdk::Instance().sendEvent("af_" + name, {}); });
}

void MMPTracker::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    std::map<std::string, std::string> values;
    // A key "level" goes out as "af_level". The shared prefix keeps distinct keys distinct, so no
    // entry overwrites another.
    for (const auto& [key, value] : parameters) values["af_" + key] = value;
    Wrapped("LogEvent", [&] { platform::AttributionSdk::Instance().sendEvent("af_" + name, values); });
}

// Unknown and any value outside the enum share the last return. The views point at string
// literals, so they stay valid for the whole run.
std::string_view MMPTracker::PrecisionName(AdValuePrecision precision) {
    switch (precision) {
        case AdValuePrecision::Estimated: return "Estimated";
        case AdValuePrecision::PublisherProvided: return "PublisherProvided";
        case AdValuePrecision::Precise: return "Precise";
        case AdValuePrecision::Unknown: break;
    }
    return "Unknown";
}

// A micro is a millionth of the currency unit: valueMicros 12500 gives 0.0125, and both services
// get that same number. The currency is passed on as the ad reported it.
void MMPTracker::LogAdmobRevenue(const AdValue* args, const std::string& adUnitId, const std::string& adType) {
    if (!args) return;
    // Double throughout: single precision would lose digits of small revenues.
    const double revenue = static_cast<double>(args->valueMicros) / 1e6;
    Wrapped("LogAdmobRevenue", [&] {
        platform::AttributionSdk::Instance().logAdRevenue(
            kAdMobMediation, args->currencyCode, revenue,
            {{"monetization_network", kMonetizationNetwork}, {"ad_unit_name", adUnitId}, {"ad_format", adType}});
    });
    // The arguments carry one ad unit id and one ad type, so the id fills both the name and the id
    // field, and the type both format and placement.
    QDTracker::LogEvent("ad_impression", {{"ad_platform", std::string("admob")},
                                          {"ad_format", adType},
                                          {"currency", args->currencyCode},
                                          {"value", revenue},
                                          {"ad_unit_name", adUnitId},
                                          {"ad_unit_id", adUnitId},
                                          {"ad_source", std::string("admob")},
                                          {"placement", adType},
                                          {"revenue_precision", std::string(PrecisionName(args->precision))}});
}

// Takes the global ImpressionData of this class's header, not the platform::levelplay type of the
// same name, whose revenue is optional. Revenue here is a plain double and is sent undivided,
// unlike the AdMob micros.
void MMPTracker::LogLevelPlayRevenue(const ImpressionData* data) {
    if (!data) return;
    const double revenue = data->revenue;
    Wrapped("LogLevelPlayRevenue", [&] {
        // USD is fixed here because ImpressionData has no currency field. The ad unit serves as
        // both ad_unit and ad_type.
        platform::AttributionSdk::Instance().logAdRevenue(kLevelPlayMediation, "USD", revenue,
                                                          {{"monetization_network", kMonetizationNetwork},
                                                           {"country", data->country},
                                                           {"ad_unit", data->adUnit},
                                                           {"ad_type", data->adUnit},
                                                           {"placement", data->placement}});
    });
    // The optional values are flattened differently: a missing conversion value becomes empty
    // text, while 7 becomes "7"; a missing lifetime revenue becomes 0.0, which the receiver cannot
    // tell from a real zero.
    QDTracker::LogEvent(
        "ad_impression",
        {{"ad_platform", std::string("ironSource")},
         {"ad_format", data->adUnit},
         {"currency", std::string("USD")},
         {"value", revenue},
         {"ad_unit_name", data->instanceName},
         {"ad_unit_id", data->placement},
         {"country", data->country},
         {"ad_source", data->adNetwork},
         {"revenue_precision", data->precision},
         {"ab", data->ab},
         {"all_data", data->allData},
         {"auction_id", data->auctionId},
         {"instance_id", data->instanceId},
         {"segment_name", data->segmentName},
         {"encrypted_cpm", data->encryptedCPM},
         {"conversion_value", data->conversionValue ? std::to_string(*data->conversionValue) : std::string()},
         {"lifetime_revenue", data->lifetimeRevenue.value_or(0.0)}});
}
