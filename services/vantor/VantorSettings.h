#pragma once
// The SDK's settings: the "vantor" section of the settings file. Without a host the SDK works offline
// on what it has cached and its built-in defaults.
//   {"vantor": {"abTestingHost": "https://ab.example.com", "collectorHost": "https://collector.example.com",
//               "packageName": "com.example.game"}}
// Any thread may read.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Vantor {

class VantorSettings {
public:
    // Base address of the publisher's A/B gateway (https, or http to a loopback host); empty: no pull.
    static std::string AbTestingHost();
    static double AbTestingTimeoutSeconds();  // 100 by default
    static void SetAbTestingHost(std::string host);
    static void SetAbTestingTimeoutSeconds(double seconds);

    // Base address of the analytics collector (https, or http to a loopback host); empty (the
    // default): records stay queued and saved.
    static std::string CollectorHost();
    static double CollectorTimeoutSeconds();  // 60 by default
    static void SetCollectorHost(std::string host);
    static void SetCollectorTimeoutSeconds(double seconds);

    // Reads the section; false with a reason for a wrong type. Unknown keys are logged and ignored.
    static bool Apply(const nlohmann::json& section, std::string& error);
    static void Reset();
};

}  // namespace Vantor
