#pragma once
// The game's page in the store: the store's app-details address with the application identifier
// (the device's app id) as the query key "id". Opened through the device's open-URL (never a shell);
// in demo mode, the default for a desktop build that is not in any store, the address is only logged.
// Settings section "store": {"mode": "demo" | "open", "storeUrl": "https://...", "appId": "..."}.
#include <string>

#include <nlohmann/json.hpp>

class StorePage {
public:
    enum class Mode { Demo, Open };
    static constexpr const char* kDetailsPath = "/store/apps/details";

    // Applies the "store" settings; on an error nothing changes and `error` names the key.
    static bool ApplySettings(const nlohmann::json& settings, std::string& error);
    // "<storeUrl>/store/apps/details?id=<app id, percent-encoded>".
    static std::string DetailsUrl();
    // Opens (or, in demo mode, logs) the details page; false when the device refused the address.
    static bool Open();

    static Mode GetMode();
    static void SetMode(Mode mode);
    // Back to demo mode and the default store address (tests).
    static void Reset();
};
