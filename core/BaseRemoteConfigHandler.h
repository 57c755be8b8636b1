#pragma once
// Base of the remote-configuration handlers: each offers its built-in defaults and copies the
// activated values into its public static fields.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace platform {
class RemoteConfigService;
}

// A default as a handler gives it: an integer, a bool, a number, a text or an object.
using RemoteConfigDefault = std::variant<bool, int64_t, double, std::string, nlohmann::json>;
using RemoteConfigDefaults = std::map<std::string, RemoteConfigDefault>;

class BaseRemoteConfigHandler {
public:
    virtual ~BaseRemoteConfigHandler() = default;
    // Key -> built-in (or current) value; may throw, the other handlers still run.
    virtual RemoteConfigDefaults GetDefaults() = 0;
    // Reads the activated values; may throw, the other handlers still run.
    virtual void HandleData(platform::RemoteConfigService& remoteConfig) = 0;
};
