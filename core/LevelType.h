#pragma once
// The rooms of the house; rooms unlock in ascending value. There is no value 0.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class LevelType : int32_t {
    Kitchen = 1,
    BathRoom = 2,
    LivingRoom = 3,
    Garden = 4,
    None = 5,
    HouseWork = 6,
};

// "Kitchen", ...; the number as text for a value outside the enumeration (the enum's own text form).
std::string LevelTypeName(LevelType type);
// The value of a name ("Kitchen"); empty for anything else.
std::optional<LevelType> ParseLevelType(std::string_view name);
// True for 1..6.
bool IsLevelType(int64_t value);
