/*
 * Hands out an advertising id together with the tracking choice, or throws when there is none to
 * give. Scripted answers come from a queue; demo answers follow the two settings and an id kept in
 * the preferences, which is made on the first call that needs it.
 */
#include "platform/AdvertisingIdClient.h"

#include <cstdio>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Prefs.h"

namespace platform {

namespace {
constexpr const char* kIdPref = "advertising_id";

// Builds a random id in the form of a version 4 UUID. The literal 4 is the version digit, and
// 0x8000 over 14 random bits keeps the fourth group between 8000 and bfff. The 36 characters and
// the terminator fit in the buffer.
std::string NewId() {
    std::random_device device;
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
    const uint64_t a = random(), b = random();
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xfff),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return text;
}
}  // namespace

AdvertisingIdClient& AdvertisingIdClient::Instance() {
    // Never destroyed, so it can still be used while other statics are torn down at exit.
    static AdvertisingIdClient* const client = new AdvertisingIdClient();
    return *client;
}

AdvertisingIdClient::Info AdvertisingIdClient::getAdvertisingIdInfo() {
    // Counted before anything can throw, so callCount includes failed calls.
    ++calls_;
    if (mode_ == Mode::Scripted) {
        std::optional<Info> next;
        if (!script_.empty()) {
            next = std::move(script_.front());
            script_.pop_front();
        }
        // An empty queue and a scripted failure both leave next empty and end here.
        if (!next) throw std::runtime_error("advertising id service unavailable");
        return *next;
    }
    if (!available_) throw std::runtime_error("advertising id service unavailable");
    // Checked before the preferences: no id is made while tracking is limited, and one stored
    // earlier comes back once the limit is lifted.
    if (limitAdTracking_) return {kZeroId, true};
    engine::Prefs& prefs = engine::Prefs::Instance();
    if (!prefs.HasKey(kIdPref)) prefs.SetString(kIdPref, NewId());
    return {prefs.GetString(kIdPref), false};
}

bool AdvertisingIdClient::ApplySettings(const nlohmann::json& section, std::string& error) {
    if (!section.is_object()) {
        error = "expected an object";
        return false;
    }
    // Each value takes effect as it is read, so a wrong type stops the loop but keeps what was set
    // before it.
    for (const auto& [key, value] : section.items()) {
        if (key == "available" || key == "limitAdTracking") {
            if (!value.is_boolean()) {
                error = "\"" + key + "\" must be true or false";
                return false;
            }
            (key == "available" ? available_ : limitAdTracking_) = value.get<bool>();
        } else {
            TH_LOG_WARNING("Settings \"advertisingId\": unknown key \"", engine::TextExcerpt(key, 40), "\" ignored");
        }
    }
    return true;
}

void AdvertisingIdClient::ScriptId(std::string id, bool limitAdTracking) { script_.push_back(Info{std::move(id), limitAdTracking}); }
void AdvertisingIdClient::ScriptUnavailable() { script_.push_back(std::nullopt); }

// Settings return to their defaults as well, but the id in the preferences stays, so later demo
// calls give the same one.
void AdvertisingIdClient::Reset() { *this = AdvertisingIdClient(); }

}  // namespace platform
