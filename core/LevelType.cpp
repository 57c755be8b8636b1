/*
 * Converts room types to names and back by searching one table, so both directions agree.
 */
#include "core/LevelType.h"

namespace {
struct Entry {
    LevelType type;
    const char* name;
};
constexpr Entry kNames[] = {{LevelType::Kitchen, "Kitchen"},   {LevelType::BathRoom, "BathRoom"},
                            {LevelType::LivingRoom, "LivingRoom"}, {LevelType::Garden, "Garden"},
                            {LevelType::None, "None"},         {LevelType::HouseWork, "HouseWork"}};
}  // namespace

std::string LevelTypeName(LevelType type) {
    for (const auto& e : kNames)
        if (e.type == type) return e.name;
    return std::to_string(static_cast<int32_t>(type));
}

// The match is exact and case-sensitive; digits such as "1" are refused, although LevelTypeName
// can write a number.
std::optional<LevelType> ParseLevelType(std::string_view name) {
    for (const auto& e : kNames)
        if (name == e.name) return e.type;
    return std::nullopt;
}

// The bounds repeat the lowest and highest enumerators and must follow the enumeration; the 64-bit
// parameter lets a wide value be checked before it is narrowed.
bool IsLevelType(int64_t value) { return value >= 1 && value <= 6; }
