/*
 * Imitates an attribution SDK: calls are recorded for tests, and in demo mode the start, events
 * and ad revenue also go to a log file. The operations that change or report something first let a
 * scripted throw out, then record themselves, then act, so a call that throws leaves no trace.
 * initSDK has to come before startSDK, because the start takes the app id and callbacks as they
 * are at that moment. The conversion answer is then posted to the main thread.
 */
#include "platform/AttributionSdk.h"

#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "platform/MainThreadDispatcher.h"

namespace platform {

namespace {
constexpr const char* kIdPref = "attribution_install_id";
constexpr const char* kLogFile = "attribution.log";

// "<install time in ms>-<19 random digits>", the shape of the service's install ids.
std::string NewInstallId() {
    std::random_device device;
    // Two 32-bit draws are joined into one 64-bit seed.
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    std::string digits;
    for (int i = 0; i < 19; ++i) digits += static_cast<char>('0' + random() % 10);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return std::to_string(millis) + "-" + digits;
}
}  // namespace

AttributionSdk& AttributionSdk::Instance() {
    static AttributionSdk* const sdk = new AttributionSdk();
    return *sdk;
}

// Holds one pending throw, used by whichever operation comes next in either mode. The slot is
// cleared before throwing, so the call after that works again.
void AttributionSdk::ThrowIfScripted() {
    if (!throwNext_) return;
    const std::string message = std::move(*throwNext_);
    throwNext_.reset();
    throw std::runtime_error(message);
}

void AttributionSdk::Record(std::string name, std::vector<std::string> args) {
    calls_.push_back({std::move(name), std::move(args)});
}

void AttributionSdk::WriteLine(const nlohmann::json& line) const {
    if (mode_ != Mode::Demo) return;
    const auto file = engine::DataFolder::Resolve(kLogFile);
    // Without a resolved path the line is dropped silently; the call itself still counts as done.
    if (!file) return;
    std::ofstream out(*file, std::ios::app);
    out << line.dump() << '\n';
    if (!out) TH_LOG_WARNING("Attribution: ", kLogFile, " could not be written");
}

void AttributionSdk::setIsDebug(bool debug) {
    ThrowIfScripted();
    Record("setIsDebug", {debug ? "true" : "false"});
    debug_ = debug;
}

void AttributionSdk::setCustomerUserId(std::string userId) {
    ThrowIfScripted();
    // Records a copy, so it must come before the move below.
    Record("setCustomerUserId", {userId});
    customerUserId_ = std::move(userId);
}

void AttributionSdk::initSDK(std::string devKey, std::string appId, ConversionCallbacks callbacks) {
    ThrowIfScripted();
    // The key is a secret of the account: only whether one was given is recorded.
    Record("initSDK", {devKey.empty() ? "" : "(set)", appId});
    if (devKey.empty()) TH_LOG_WARNING("Attribution: started without a developer key (settings \"attribution\".devKey)");
    devKey_ = std::move(devKey);
    appId_ = std::move(appId);
    callbacks_ = std::move(callbacks);
    initialised_ = true;
}

void AttributionSdk::startSDK() {
    ThrowIfScripted();
    // Recorded before the started check: a second start appears in Calls but does nothing more.
    Record("startSDK", {});
    if (started_) return;
    // Must be set before the start line is written, since getAppsFlyerId returns an empty string
    // until then.
    started_ = true;
    // Has to be read before the id is stored on the next line; afterwards the key exists and every
    // launch would look like a repeat.
    const bool firstLaunch = !engine::Prefs::Instance().HasKey(kIdPref);
    if (firstLaunch) engine::Prefs::Instance().SetString(kIdPref, NewInstallId());
    WriteLine({{"event", "start"}, {"appId", appId_}, {"customerUserId", customerUserId_}, {"appsflyerId", getAppsFlyerId()}});
    Step step;
    if (mode_ == Mode::Scripted) {
        // An empty script acts like ScriptSilence: the SDK is started but no callback follows.
        if (script_.empty()) return;
        step = std::move(script_.front());
        script_.pop_front();
    } else {
        // Demo data is a JSON text, as the callback takes a string. is_first_launch is true only
        // when this start made the install id.
        step.conversionData = nlohmann::json{{"af_status", "Organic"},
                                             {"af_message", "organic install"},
                                             {"is_first_launch", firstLaunch}}
                                  .dump();
    }
    // The posted closures own this copy, so a later initSDK or Reset neither changes nor cancels
    // an answer on its way.
    const ConversionCallbacks callbacks = callbacks_;
    // The delay setting matters in demo mode only; scripted answers are posted with 0.
    const double delay = mode_ == Mode::Demo ? conversionDelaySeconds_ : 0.0;
    // Nothing is posted when the matching callback is empty. A scripted step holds data or a
    // failure, not both.
    if (step.conversionData && callbacks.onConversionDataSuccess) {
        MainThreadDispatcher::Post([callbacks, data = *step.conversionData] { callbacks.onConversionDataSuccess(data); },
                                   delay);
    } else if (step.failure && callbacks.onConversionDataFail) {
        MainThreadDispatcher::Post([callbacks, error = *step.failure] { callbacks.onConversionDataFail(error); }, delay);
    }
}

std::string AttributionSdk::getAppsFlyerId() const {
    // The stored id may exist from an earlier run, yet it stays hidden until this run has started.
    if (!started_) return "";
    return engine::Prefs::Instance().GetString(kIdPref);
}

void AttributionSdk::startAdRevenue() {
    ThrowIfScripted();
    Record("startAdRevenue", {});
}

// Values are recorded as "key=value" after the event name, in key order because the map is sorted:
// level 3 and mode easy give "level=3", "mode=easy". The log line keeps them as a JSON object.
// There is no check that the SDK was started.
void AttributionSdk::sendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) {
    ThrowIfScripted();
    std::vector<std::string> args{eventName};
    for (const auto& [key, value] : values) args.push_back(key + "=" + value);
    Record("sendEvent", std::move(args));
    WriteLine({{"event", eventName}, {"values", values}});
}

void AttributionSdk::logAdRevenue(const std::string& network, const std::string& currency, double revenue,
                                  const std::map<std::string, std::string>& values) {
    ThrowIfScripted();
    // The recorded arguments leave out the amount; revenue goes into the log line only.
    std::vector<std::string> args{network, currency};
    for (const auto& [key, value] : values) args.push_back(key + "=" + value);
    Record("logAdRevenue", std::move(args));
    WriteLine({{"event", "ad_revenue"}, {"network", network}, {"currency", currency}, {"revenue", revenue}, {"values", values}});
}

// Key and app id are only stored here for devKeySetting and appIdSetting; initSDK uses just what
// its caller passes in. A wrong type ends the loop, with the values read before it already in
// place.
bool AttributionSdk::ApplySettings(const nlohmann::json& section, std::string& error) {
    if (!section.is_object()) {
        error = "expected an object";
        return false;
    }
    for (const auto& [key, value] : section.items()) {
        if (key == "devKey" || key == "appId") {
            if (!value.is_string()) {
                error = "\"" + key + "\" must be a string";
                return false;
            }
            (key == "devKey" ? settingDevKey_ : settingAppId_) = value.get<std::string>();
        } else if (key == "conversionDelaySeconds") {
            // The type test must come first, because get<double> throws on a value that is not a
            // number. 0 is accepted, -1 is refused.
            if (!value.is_number() || value.get<double>() < 0) {
                error = "\"conversionDelaySeconds\" must be a number of seconds, 0 or more";
                return false;
            }
            conversionDelaySeconds_ = value.get<double>();
        } else {
            TH_LOG_WARNING("Settings \"attribution\": unknown key \"", engine::TextExcerpt(key, 40), "\" ignored");
        }
    }
    return true;
}

void AttributionSdk::ScriptConversionData(std::string json) { script_.push_back({std::move(json), std::nullopt}); }
void AttributionSdk::ScriptConversionFail(std::string error) { script_.push_back({std::nullopt, std::move(error)}); }
// A step with neither data nor failure matches no branch in startSDK, so nothing is posted.
void AttributionSdk::ScriptSilence() { script_.push_back({}); }
void AttributionSdk::ScriptThrow(std::string message) { throwNext_ = std::move(message); }

// The install id stays in the preferences, so a demo start after a reset reports is_first_launch
// as false.
void AttributionSdk::Reset() { *this = AttributionSdk(); }

}  // namespace platform
