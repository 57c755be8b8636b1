#pragma once
// The languages of the string table; UNKNOWN (-1) follows the device's system language.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

enum class LanguageType : int32_t {
    UNKNOWN = -1,
    ENGLISH = 0,
    VIETNAMESE = 1,
    FRENCH = 2,
    JAPANESE = 3,
    KOREAN = 4,
    ITALIAN = 5,
    PORTUGUESE = 6,
    RUSSIAN = 7,
    GERMAN = 8,
    SPANISH = 9,
    CHINESE = 10,
};

TH_ENUM_NAMES(LanguageType, {-1, "UNKNOWN"}, {0, "ENGLISH"}, {1, "VIETNAMESE"}, {2, "FRENCH"}, {3, "JAPANESE"},
              {4, "KOREAN"}, {5, "ITALIAN"}, {6, "PORTUGUESE"}, {7, "RUSSIAN"}, {8, "GERMAN"}, {9, "SPANISH"},
              {10, "CHINESE"})

// "ENGLISH", ...; the number as text for a value outside the enumeration.
std::string LanguageTypeName(LanguageType type);
// By name ("ENGLISH") or number ("0"); empty for anything else.
std::optional<LanguageType> LanguageTypeFromName(std::string_view name);
