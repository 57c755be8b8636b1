/*
 * Maps ad formats to names and back through one table indexed by enum value.
 */
#include "ads/AdFormat.h"

#include <array>

namespace {

// The order must match the enum values: REWARDED is 3, so its name stands at index 3. A new format
// needs its name at its own index.
constexpr std::array<std::string_view, 7> kFormats{"OPENAD", "BANNER", "INTERSTITIAL", "REWARDED",
                                                   "NATIVEAD", "REWARDED_INTERSTITIAL", "MREC"};

}  // namespace

std::string_view ToString(AdFormat format) {
    const auto index = static_cast<size_t>(format);
    return index < kFormats.size() ? kFormats[index] : std::string_view("UNKNOWN");
}

std::optional<AdFormat> ParseAdFormat(std::string_view name) {
    for (size_t i = 0; i < kFormats.size(); ++i)
        if (kFormats[i] == name) return static_cast<AdFormat>(i);
    return std::nullopt;
}
