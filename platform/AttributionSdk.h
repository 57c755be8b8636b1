#pragma once
// Stand-in for the attribution SDK: a customer user id, init with a developer key and an app id, start,
// the attribution id of the install, events and ad revenue, and the conversion callbacks.
//
// Demo: every event is written as one JSON line to attribution.log in the data folder, and once started
// the install's conversion data arrives as organic after a short delay. Scripted: tests queue what the
// next start delivers (conversion data, a failure, silence) or make the next call throw. Callbacks
// arrive on a later main-thread frame (MainThreadDispatcher), never inside the call.
// Settings, the "attribution" section: {"devKey": "...", "appId": "...", "conversionDelaySeconds": 2}.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class AttributionSdk {
public:
    enum class Mode { Demo, Scripted };

    // What the SDK reports about the install; any member may be empty.
    struct ConversionCallbacks {
        std::function<void(const std::string& conversionData)> onConversionDataSuccess;
        std::function<void(const std::string& error)> onConversionDataFail;
        std::function<void(const std::string& attributionData)> onAppOpenAttribution;
        std::function<void(const std::string& error)> onAppOpenAttributionFailure;
    };

    static AttributionSdk& Instance();

    void setIsDebug(bool debug);
    void setCustomerUserId(std::string userId);
    void initSDK(std::string devKey, std::string appId, ConversionCallbacks callbacks);
    // Conversion data follows on a later frame (demo: after the conversion delay).
    void startSDK();
    // The install's attribution id: made once and kept in the preferences; empty before start.
    std::string getAppsFlyerId() const;
    void startAdRevenue();
    void sendEvent(const std::string& eventName, const std::map<std::string, std::string>& values);
    void logAdRevenue(const std::string& network, const std::string& currency, double revenue,
                      const std::map<std::string, std::string>& values);

    // Settings (any of devKey, appId, conversionDelaySeconds); false with a reason for a wrong type.
    bool ApplySettings(const nlohmann::json& section, std::string& error);
    const std::string& devKeySetting() const { return settingDevKey_; }
    const std::string& appIdSetting() const { return settingAppId_; }

    void SetMode(Mode mode) { mode_ = mode; }
    // Scripted: the next start delivers this conversion data.
    void ScriptConversionData(std::string json);
    // Scripted: the next start reports a failed conversion request.
    void ScriptConversionFail(std::string error);
    // Scripted: the next start delivers nothing.
    void ScriptSilence();
    // Scripted: the next call of any operation throws std::runtime_error.
    void ScriptThrow(std::string message);

    // What was called, for tests: "setCustomerUserId", "initSDK", "startSDK", "sendEvent", ...
    struct Call {
        std::string name;
        std::vector<std::string> args;
    };
    const std::vector<Call>& Calls() const { return calls_; }
    bool started() const { return started_; }

    // Back to the first-use state (demo, nothing scripted, not initialised, settings cleared).
    void Reset();

private:
    struct Step {
        std::optional<std::string> conversionData;
        std::optional<std::string> failure;
    };
    void Record(std::string name, std::vector<std::string> args);
    void ThrowIfScripted();
    void WriteLine(const nlohmann::json& line) const;

    Mode mode_ = Mode::Demo;
    std::deque<Step> script_;
    std::optional<std::string> throwNext_;
    std::vector<Call> calls_;
    ConversionCallbacks callbacks_;
    std::string customerUserId_;
    std::string devKey_, appId_;
    std::string settingDevKey_, settingAppId_;
    double conversionDelaySeconds_ = 2.0;
    bool initialised_ = false;
    bool started_ = false;
    bool debug_ = false;
};

}  // namespace platform
