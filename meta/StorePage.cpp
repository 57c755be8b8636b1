/*
 * Builds the address of the app's store page and opens or logs it, depending on a mode kept in one
 * process-wide state. ApplySettings, SetMode and Reset change that state, while DetailsUrl and
 * Open read it afresh at each call. The app id is held by engine::Device instead, so Reset leaves
 * it as it is.
 */
#include "meta/StorePage.h"

#include <cstdio>

#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace {

constexpr const char* kDefaultStoreUrl = "https://play.google.com";
constexpr size_t kMaxSettingLength = 512;

struct State {
    StorePage::Mode mode = StorePage::Mode::Demo;
    std::string storeUrl = kDefaultStoreUrl;
};
State& GetState() {
    static State state;
    return state;
}

std::string PercentEncode(const std::string& text) {
    std::string out;
    // Unsigned, so that a byte above 0x7F is not sign-extended when printed: a space becomes %20,
    // and a two-byte UTF-8 letter becomes two escapes.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The details path and "?id=" are appended to this text, so a base that already holds a query or
// fragment is refused. Only lowercase schemes match.
bool IsWebAddress(const std::string& url) {
    return (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) && url.find_first_of(" ?#") == std::string::npos;
}

}  // namespace

bool StorePage::ApplySettings(const nlohmann::json& settings, std::string& error) {
    if (!settings.is_object()) {
        error = "store settings must be an object";
        return false;
    }
    // Changes go to a copy, and the app id waits in a local, so a bad key found after good ones
    // leaves everything untouched.
    State next = GetState();
    std::string appId;
    for (const auto& [key, value] : settings.items()) {
        // Empty strings fail here, so an empty appId after the loop can only mean that the key was
        // absent.
        const bool text = value.is_string() && !value.get<std::string>().empty() &&
                          value.get<std::string>().size() <= kMaxSettingLength;
        if (key == "mode" && value.is_string() && (value == "demo" || value == "open")) {
            next.mode = value == "demo" ? Mode::Demo : Mode::Open;
        } else if (key == "storeUrl" && text && IsWebAddress(value.get<std::string>())) {
            next.storeUrl = value.get<std::string>();
            while (next.storeUrl.size() > 8 && next.storeUrl.back() == '/') next.storeUrl.pop_back();
        } else if (key == "appId" && text) {
            appId = value.get<std::string>();
        } else {
            const bool known = key == "mode" || key == "storeUrl" || key == "appId";
            error = "store setting \"" + key.substr(0, 64) + "\": " + (known ? "bad value" : "unknown key");
            return false;
        }
    }
    GetState() = next;
    if (!appId.empty()) engine::Device::SetAppId(appId);
    return true;
}

std::string StorePage::DetailsUrl() {
    return GetState().storeUrl + kDetailsPath + "?id=" + PercentEncode(engine::Device::AppId());
}

bool StorePage::Open() {
    const std::string url = DetailsUrl();
    if (GetState().mode == Mode::Demo) {
        TH_LOG_INFO("Store page (demo mode, not opened): ", url);
        return true;
    }
    return engine::Device::OpenURL(url);
}

StorePage::Mode StorePage::GetMode() { return GetState().mode; }
void StorePage::SetMode(Mode mode) { GetState().mode = mode; }
void StorePage::Reset() { GetState() = State(); }
