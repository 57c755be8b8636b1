#pragma once
// The ad formats of the ad configuration, with their member names (see AdNetwork.h).
#include <optional>
#include <string_view>

enum class AdFormat { OPENAD = 0, BANNER = 1, INTERSTITIAL = 2, REWARDED = 3, NATIVEAD = 4, REWARDED_INTERSTITIAL = 5, MREC = 6 };

// "OPENAD", ...; "UNKNOWN" for a value outside the enumeration.
std::string_view ToString(AdFormat format);
// The member of that exact name, or none.
std::optional<AdFormat> ParseAdFormat(std::string_view name);
