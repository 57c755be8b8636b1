#pragma once
// Layouts of a native ad view; which template each has is set in NativeAdSettings.
#include <optional>
#include <string_view>

enum class NativeAdUIType { Big = 0, Small = 1, Home = 2, Room = 3 };

// "Big", ...; "UNKNOWN" for a value outside the enumeration.
std::string_view ToString(NativeAdUIType type);
std::optional<NativeAdUIType> ParseNativeAdUIType(std::string_view name);
