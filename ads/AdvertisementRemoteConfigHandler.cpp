/*
 * Keeps the remotely tunable ad settings in static fields and moves them between three places:
 * built-in values, documents cached in Prefs, and the remote configuration service. One table ties
 * each scalar key to its field, and the loops for defaults, fetched values and reset all go
 * through it. GetDefaults publishes the current fields as defaults and fills the two JSON
 * documents from the cache or the built-in tables. HandleData then overwrites fields with what the
 * service holds and caches accepted remote documents, which the next GetDefaults picks up.
 */
#include "ads/AdvertisementRemoteConfigHandler.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ads/AdConfigTable.h"
#include "ads/WinGameAdConfigTable.h"
#include "core/Logger.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "platform/ConfigValue.h"
#include "platform/RemoteConfigService.h"

namespace {

using H = AdvertisementRemoteConfigHandler;

// One scalar key: its field and built-in value.
struct Setting {
    // Exactly one of intField and boolField is set in a row. The loops test intField alone and
    // dereference boolField otherwise, so a row with neither would crash.
    const char* key;
    int* intField;
    bool* boolField;
    int builtIn;  // ints only: the value a checked number falls back to
};

// Rows hold the addresses of the static fields, not copies, so a write through a row is seen at
// once by code reading the field. The 0 in the bool rows is filler that nothing reads; the
// starting values of the flags are restored by hand in ResetStatics.
const Setting kSettings[] = {
    {"levelStartAds", &H::levelStartAds, nullptr, 0},
    {"showpopupadsgem", nullptr, &H::showpopupadsgem, 0},
    {"showadsall", &H::showadsall, nullptr, 0},
    {"winGameAdType", &H::winGameAdType, nullptr, 1},
    {"winGameAdCount", &H::winGameAdCount, nullptr, 1},
    {"winGameAdPeriod", &H::winGameAdPeriod, nullptr, 40},
    {"showAdsBeforeShowWin", nullptr, &H::showAdsBeforeShowWin, 0},
    {"appOpenAd", nullptr, &H::appOpenAd, 0},
    {"showOpenAdAtStart", nullptr, &H::showOpenAdAtStart, 0},
    {"fullAd", nullptr, &H::fullAd, 0},
    {"rewardedInterAd", nullptr, &H::rewardedInterAd, 0},
    {"nativeAd", nullptr, &H::nativeAd, 0},
    {"bannerAd", nullptr, &H::bannerAd, 0},
    {"collapsibleBannerAd", nullptr, &H::collapsibleBannerAd, 0},
    {"interad_cooldown_home", &H::interad_cooldown_home, nullptr, 90},
    {"interad_cooldown_gameplay", &H::interad_cooldown_gameplay, nullptr, 90},
    {"adRetryMax", &H::retryMax, nullptr, 2},
    {"adRetryDelay", &H::retryDelay, nullptr, 15},
    {"appShowAds", nullptr, &H::appShowAds, 0},
    {"showStartUpPopup", nullptr, &H::showStartUpPopup, 0},
    {"showMockUpAd", nullptr, &H::showMockUpAd, 0},
    {"bannerHideInsteadOfDestroy", nullptr, &H::bannerHideInsteadOfDestroy, 0},
    {"enableDebugLog", nullptr, &H::enableDebugLog, 0},
    {"lowEndRamMinimum", &H::lowEndRamMinimum, nullptr, 200},
    {"lowEndGpuMinimum", &H::lowEndGpuMinimum, nullptr, 200},
    {"criticalResetFlagMinute", &H::criticalResetFlagMinute, nullptr, 10},
    {"forceQuitOnLowMemory", nullptr, &H::forceQuitOnLowMemory, 0},
};

// Compares the text of the names, case included. A name listed in DefaultKeys or ReadKeys without
// a row here ends the process the first time that list is walked, so a new key needs its row as
// well.
const Setting& Find(std::string_view key) {
    for (const Setting& setting : kSettings)
        if (key == setting.key) return setting;
    std::terminate();  // the key lists above and in DefaultKeys/ReadKeys are the same 27 names
}

// A fetched number the ads cannot work with becomes the built-in one (a cool-down or delay of 0 or
// below would show ads back to back or retry in a tight loop; retries stay within bounds).
int Checked(std::string_view key, int value, int builtIn) {
    // Out-of-range retries move to the nearest bound, not to the built-in 2.
    if (key == "adRetryMax") return std::clamp(value, H::kMinRetryMax, H::kMaxRetryMax);
    // A fetched cool-down of 0 or -5 becomes 90 and a retry delay of 0 becomes 15, while 1 is kept
    // as it is.
    if ((key == "interad_cooldown_home" || key == "interad_cooldown_gameplay" || key == "adRetryDelay") && value <= 0)
        return builtIn;
    return value;
}

// A cached document that parses replaces whatever the field held. One that does not is logged and
// leaves the field alone, so the fallback runs only if the field is still empty, not after every
// failed parse.
template <class Document, class Fallback>
void LoadCached(const char* key, std::optional<Document>& field, Fallback fallback) {
    const std::string cached = engine::Prefs::Instance().GetString(key);
    if (!cached.empty()) {
        std::string error;
        if (auto document = Document::Parse(cached, std::string("cached ") + key, error))
            field = std::move(*document);
        else
            engine::log::Error(error);
    }
    if (!field) fallback();
}

}  // namespace

// The array size is written out: an extra name does not compile, but a missing one leaves a null
// entry that Find would turn into a string_view, which is undefined. Change the number together
// with the list.
const std::array<const char*, 27>& AdvertisementRemoteConfigHandler::DefaultKeys() {
    static const std::array<const char*, 27> keys = {
        "levelStartAds",      "showpopupadsgem",       "showadsall",          "winGameAdType",
        "winGameAdCount",     "winGameAdPeriod",       "showAdsBeforeShowWin", "appOpenAd",
        "showOpenAdAtStart",  "fullAd",                "rewardedInterAd",     "nativeAd",
        "bannerAd",           "collapsibleBannerAd",   "interad_cooldown_home", "interad_cooldown_gameplay",
        "adRetryMax",         "adRetryDelay",          "appShowAds",          "showStartUpPopup",
        "showMockUpAd",       "bannerHideInsteadOfDestroy", "enableDebugLog", "lowEndRamMinimum",
        "lowEndGpuMinimum",   "criticalResetFlagMinute", "forceQuitOnLowMemory"};
    return keys;
}

// The order differs from DefaultKeys without effect on the result, since each key writes only its
// own field.
const std::array<const char*, 27>& AdvertisementRemoteConfigHandler::ReadKeys() {
    static const std::array<const char*, 27> keys = {
        "levelStartAds",        "showadsall",          "winGameAdType",   "winGameAdCount",
        "winGameAdPeriod",      "showpopupadsgem",     "showAdsBeforeShowWin", "appOpenAd",
        "showOpenAdAtStart",    "fullAd",              "rewardedInterAd", "nativeAd",
        "bannerAd",             "collapsibleBannerAd", "appShowAds",      "showStartUpPopup",
        "showMockUpAd",         "bannerHideInsteadOfDestroy", "enableDebugLog", "interad_cooldown_home",
        "interad_cooldown_gameplay", "adRetryMax",     "adRetryDelay",    "lowEndRamMinimum",
        "lowEndGpuMinimum",     "criticalResetFlagMinute", "forceQuitOnLowMemory"};
    return keys;
}

// Not a plain getter: it also loads adConfig and winGameAdConfigs. Scalars are taken from the
// fields as they stand, so after a HandleData the fetched numbers are returned as defaults, not
// the built-in ones.
RemoteConfigDefaults AdvertisementRemoteConfigHandler::GetDefaults() {
    RemoteConfigDefaults defaults;
    for (const char* key : DefaultKeys()) {
        const Setting& setting = Find(key);
        if (setting.intField)
            defaults.emplace(key, int64_t{*setting.intField});
        else
            defaults.emplace(key, *setting.boolField);
    }

    LoadCached(kAdConfigKey, adConfig, [] {
        try {
            auto table = AdConfigTable::Instance();
            // Thrown only to reach the handler below, so a missing table and an exception from
            // Instance end alike: logged, adConfig left empty, and an empty JSON object as the
            // default.
            if (!table) throw std::runtime_error("no built-in ad configuration table");
            adConfig = table->adConfig;
        } catch (const std::exception& e) {
            engine::log::Error(engine::Str("Built-in ad configuration not used: ", e.what()));
        }
    });
    defaults.emplace(kAdConfigKey, adConfig ? adConfig->ToJson() : nlohmann::json::object());

    LoadCached(kWinGameAdConfigsKey, winGameAdConfigs, [] {
        if (const WinGameAdConfigTable* table = WinGameAdConfigTable::Instance())
            winGameAdConfigs = table->config;
        else
            engine::log::Error("Built-in win-game ad rules not used: no table");
    });
    defaults.emplace(kWinGameAdConfigsKey, winGameAdConfigs ? winGameAdConfigs->ToJson() : nlohmann::json::object());
    return defaults;
}

// Each key is handled by itself: a value that cannot be read leaves its field at the previous
// value and does not stop the rest.
void AdvertisementRemoteConfigHandler::HandleData(platform::RemoteConfigService& remoteConfig) {
    for (const char* key : ReadKeys()) {
        const Setting& setting = Find(key);
        const platform::ConfigValue value = remoteConfig.GetValue(key);
        if (setting.intField) {
            // A value whose source is Static keeps the field silently; an unreadable one from any
            // other source is also logged.
            if (auto number = value.LongValue()) {
                // Keeps the low 32 bits, so 4294967297 becomes 1. The narrowing comes before
                // Checked, so 2147483648 turns negative and, for a cool-down, ends as 90.
                const auto low32 = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*number)));
                *setting.intField = Checked(key, low32, setting.builtIn);
            } else if (value.source() != platform::ValueSource::Static) {
                engine::log::Warning(engine::Str("Remote value ", key, " is not an integer"));
            }
        } else if (auto flag = value.BooleanValue()) {
            *setting.boolField = *flag;
        } else if (value.source() != platform::ValueSource::Static) {
            engine::log::Warning(engine::Str("Remote value ", key, " is not a bool"));
        }
    }

    // Only a fetched document counts: the default that the service hands back for a key it does
    // not hold is the configuration already in force, and caching it would pin the built-in table.
    const platform::ConfigValue adConfigValue = remoteConfig.GetValue(kAdConfigKey);
    if (adConfigValue.source() == platform::ValueSource::Remote && !adConfigValue.StringValue().empty()) {
        std::string error;
        auto document = AdConfig::Parse(adConfigValue.StringValue(), "remote adConfig", error);
        // On a parse failure both the configuration in force and the cached text stay as they
        // were. A document that parses but has a missing or empty adConfig is passed over in the
        // same way, without a log line.
        if (!document) {
            Logger::Error("AdConfig does not exist");
            engine::log::Warning(error);
        } else if (document->adConfig && !document->adConfig->empty()) {
            adConfig = std::move(*document);
            // The fetched text is stored as received, and only after it parsed, so LoadCached
            // later parses the same string.
            engine::Prefs::Instance().SetString(kAdConfigKey, adConfigValue.StringValue());
        }
    }

    const platform::ConfigValue rulesValue = remoteConfig.GetValue(kWinGameAdConfigsKey);
    if (rulesValue.source() == platform::ValueSource::Remote && !rulesValue.StringValue().empty()) {
        std::string error;
        auto document = WinGameAdConfigs::Parse(rulesValue.StringValue(), "remote winGameAdConfigs", error);
        if (!document) {
            Logger::Error("WinGameAdConfigs does not exist");
            engine::log::Warning(error);
        } else if (document->configs) {
            // Unlike the ad configuration above, there is no test for emptiness here: configs only
            // has to be present.
            winGameAdConfigs = std::move(*document);
            engine::Prefs::Instance().SetString(kWinGameAdConfigsKey, rulesValue.StringValue());
        }
    }
}

// Integers come back through the table, flags one by one, so a new flag needs its own line here.
// Prefs is not touched, so the next GetDefaults can load the cached documents again.
void AdvertisementRemoteConfigHandler::ResetStatics() {
    for (const Setting& setting : kSettings) {
        if (setting.intField) *setting.intField = setting.builtIn;
    }
    showpopupadsgem = false;
    showAdsBeforeShowWin = true;
    appOpenAd = true;
    showOpenAdAtStart = false;
    fullAd = true;
    rewardedInterAd = true;
    nativeAd = true;
    bannerAd = true;
    collapsibleBannerAd = false;
    appShowAds = true;
    showStartUpPopup = false;
    showMockUpAd = false;
    bannerHideInsteadOfDestroy = true;
    enableDebugLog = false;
    forceQuitOnLowMemory = true;
    // Has no row in the table, so neither GetDefaults nor HandleData touches it.
    mrecAd = true;
    // Emptying both documents lets LoadCached reach its fallback again when nothing usable is
    // cached.
    adConfig.reset();
    winGameAdConfigs.reset();
}
