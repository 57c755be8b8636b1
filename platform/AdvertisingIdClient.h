#pragma once
// Stand-in for the platform's advertising-identifier client: getAdvertisingIdInfo, then its id and
// whether the user limits ad tracking.
//
// Demo: an identifier made once and kept in the preferences; with "limit ad tracking" on (a setting)
// the id reads as zeros, as the platform reports it; with the service "unavailable" the call throws,
// as on a device without the advertising service. Scripted: tests queue the next answers.
// Settings, the "advertisingId" section: {"available": true, "limitAdTracking": false}.
#include <deque>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class AdvertisingIdClient {
public:
    enum class Mode { Demo, Scripted };
    static constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";

    struct Info {
        std::string id;
        bool limitAdTracking = false;
    };

    static AdvertisingIdClient& Instance();

    // Throws std::runtime_error when the service is unavailable (or a failure was scripted). Main thread.
    Info getAdvertisingIdInfo();
    int callCount() const { return calls_; }

    bool ApplySettings(const nlohmann::json& section, std::string& error);

    void SetMode(Mode mode) { mode_ = mode; }
    // Scripted: the next call answers with this id.
    void ScriptId(std::string id, bool limitAdTracking = false);
    // Scripted: the next call throws (an empty queue also throws: no service).
    void ScriptUnavailable();

    void Reset();

private:
    Mode mode_ = Mode::Demo;
    std::deque<std::optional<Info>> script_;
    bool available_ = true;
    bool limitAdTracking_ = false;
    int calls_ = 0;
};

}  // namespace platform
