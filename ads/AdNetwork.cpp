/*
 * Translates networks and platforms to and from their names; name matching is exact and
 * case-sensitive.
 */
#include "ads/AdNetwork.h"

#include <array>
#include <utility>

namespace {

// Values are paired with names because they have gaps: LEVELPLAY is 3 and MOCKUP 20, so a value
// cannot serve as an index. Both directions search this table, so a new network needs one entry
// here.
constexpr std::array<std::pair<AdNetwork, std::string_view>, 6> kNetworks{{
    {AdNetwork::ADMOB, "ADMOB"},
    {AdNetwork::MAX, "MAX"},
    {AdNetwork::META, "META"},
    {AdNetwork::LEVELPLAY, "LEVELPLAY"},
    {AdNetwork::MOCKUP, "MOCKUP"},
    {AdNetwork::ALL, "ALL"},
}};

}  // namespace

std::string_view ToString(AdNetwork network) {
    for (const auto& [value, name] : kNetworks)
        if (value == network) return name;
    return "UNKNOWN";
}

std::string_view ToString(Platform platform) {
    switch (platform) {
        case Platform::ANDROID: return "ANDROID";
        case Platform::IOS: return "IOS";
    }
    return "UNKNOWN";
}

std::optional<AdNetwork> ParseAdNetwork(std::string_view name) {
    for (const auto& [value, member] : kNetworks)
        if (member == name) return value;
    return std::nullopt;
}

std::optional<Platform> ParsePlatform(std::string_view name) {
    if (name == "ANDROID") return Platform::ANDROID;
    if (name == "IOS") return Platform::IOS;
    return std::nullopt;
}
