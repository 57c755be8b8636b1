#pragma once
// The ad configuration: which networks serve which formats with which ad unit ids, and in which
// priority. It comes from the remote "adConfig" document, its cached copy in the preferences, or
// the built-in table (AdConfigTable).
//
// Document form (keys are the field names; a missing key leaves the default, unknown keys are
// ignored; networks, formats and platforms are member names):
//   {"adPriority": ["ADMOB", "LEVELPLAY"],
//    "adNetworkConfig": [{"adNetwork": "LEVELPLAY", "key": "..."}],
//    "adConfig": [{"enable": true, "adNetwork": "ADMOB", "adFormat": "BANNER", "platform": "ANDROID",
//                  "adUnitIds": ["..."]}]}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdNetworkItem.h"

struct AdNetworkConfig {
    AdNetwork adNetwork = AdNetwork::ADMOB;
    std::string key;  // the network's application key

    bool operator==(const AdNetworkConfig&) const = default;
};

struct AdConfig {
    // Highest priority first; also the networks that are started. None: every network counts.
    std::optional<std::vector<AdNetwork>> adPriority;
    std::optional<std::vector<AdNetworkConfig>> adNetworkConfig;
    // None and empty differ: an absent item array is "no configuration given".
    std::optional<std::vector<AdNetworkItem>> adConfig;

    // Ad documents are small; anything larger is refused before parsing.
    static constexpr std::size_t kMaxBytes = 256u << 10;

    // The first record of that network, or none (also when the array is absent).
    const AdNetworkConfig* GetConfig(AdNetwork network) const;

    // Parses a document; none with `error` ("<source>: what is wrong") when it is not one.
    static std::optional<AdConfig> Parse(std::string_view text, std::string_view source, std::string& error);
    // The same, from a parsed value (already bounded by its reader).
    static std::optional<AdConfig> FromJson(const nlohmann::json& value, std::string_view source, std::string& error);
    nlohmann::json ToJson() const;

    bool operator==(const AdConfig&) const = default;
};
