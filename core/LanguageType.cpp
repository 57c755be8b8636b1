/*
 * Converts languages to text and back through the list declared with TH_ENUM_NAMES, so only listed
 * values count as languages when reading.
 */
#include "core/LanguageType.h"

#include <charconv>

std::string LanguageTypeName(LanguageType type) {
    for (const engine::EnumName& entry : EnumNames(LanguageType{})) {
        if (entry.value == static_cast<int>(type)) return std::string(entry.name);
    }
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<LanguageType> LanguageTypeFromName(std::string_view name) {
    const auto names = EnumNames(LanguageType{});
    for (const engine::EnumName& entry : names) {
        if (entry.name == name) return static_cast<LanguageType>(entry.value);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole text must be one number: "3" goes on, while "3a", " 3" and an empty text are
    // refused.
    if (name.empty() || error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    // A well-formed number must still be listed: "-1" gives UNKNOWN, "11" gives nothing.
    for (const engine::EnumName& entry : names) {
        if (entry.value == value) return static_cast<LanguageType>(value);
    }
    return std::nullopt;
}
