#pragma once
// The ad networks and platforms of the ad configuration, with their member names: the documents
// write them as names ("ADMOB"), and log lines and breadcrumbs name them the same way.
#include <optional>
#include <string_view>

enum class AdNetwork { ADMOB = 0, MAX = 1, META = 2, LEVELPLAY = 3, MOCKUP = 20, ALL = 21 };

enum class Platform { ANDROID = 0, IOS = 1 };

// "ADMOB", ...; "UNKNOWN" for a value outside the enumeration.
std::string_view ToString(AdNetwork network);
std::string_view ToString(Platform platform);
// The member of that exact name, or none.
std::optional<AdNetwork> ParseAdNetwork(std::string_view name);
std::optional<Platform> ParsePlatform(std::string_view name);
