#pragma once
// The SDK's link to the attribution SDK: a component on the object "VantorSDKInit" (made by the
// init step VantorSDKInit) that initialises the attribution SDK with the developer key and app id of
// the settings, keeps the last conversion data the service reported for the install (pool key
// "vantor_analytics_appsflyer_conversion_data", so it holds from the start of every later run) and
// publishes its values to the records and as player properties. The attribution SDK itself starts
// later, from the consent flow (StartSDK).
//
// The state is static and read by records on any thread (a snapshot under a lock); everything else
// runs on the main thread.
#include <optional>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "services/vantor/IVInit.h"

namespace Vantor {

class VantorAppsFlyerAndAdjust : public engine::Behaviour {
public:
    TH_COMPONENT(VantorAppsFlyerAndAdjust)

    static constexpr const char* kObjectName = "VantorSDKInit";
    static constexpr const char* kPoolKey = "vantor_analytics_appsflyer_conversion_data";

    // What the records carry; none until known (false for the two flags).
    struct Values {
        std::optional<std::string> appsflyerId;
        std::optional<std::string> adgroupId, origCost, afCostCurrency;
        bool isFirstLaunch = false;
        std::optional<std::string> campaignId, afCid, mediaSource, advertisingId;
        std::optional<std::string> afStatus, costCentsUsd, afCostValue, afCostModel, afAd;
        bool isRetargeting = false;
        std::optional<std::string> adgroup;
    };
    // Any thread.
    static Values Current();

    // Starts the attribution SDK and its ad-revenue module and reads the install's attribution id
    // (before the component initialised the SDK: as soon as it has).
    static void StartSDK();

    // Conversion callbacks of the attribution SDK.
    static void onConversionDataSuccess(const std::string& conversionData);
    static void onConversionDataFail(const std::string& error);
    static void onAppOpenAttribution(const std::string& attributionData);
    static void onAppOpenAttributionFailure(const std::string& error);
    // Reads the kept conversion data into the values and the player properties. Data that is not a
    // JSON object changes nothing.
    static void UpdateConvrersionData();

    void OnCreate() override;

    // Tests: no values, no conversion data read yet.
    static void Reset();
};

// The init step that makes the object "VantorSDKInit" with the component above.
class VantorSDKInit : public IVInit {
public:
    engine::Routine Init() override;
};

}  // namespace Vantor
