/*
 * Maps native ad layouts to names and back through one table, whose order must match the
 * enumerator numbers, because the enumerator's value is the index.
 */
#include "ads/NativeAdUIType.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 4> kNames{"Big", "Small", "Home", "Room"};
}

std::string_view ToString(NativeAdUIType type) {
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("UNKNOWN");
}

std::optional<NativeAdUIType> ParseNativeAdUIType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<NativeAdUIType>(i);
    return std::nullopt;
}
