#pragma once
// The remote time-limit table, {"data":[{"room":1,"level":2,"time":150}, ...]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/TimeLimitData.h"

class TimeLimit {
public:
    std::vector<TimeLimitData> data;

    // The table the game ships with.
    static TimeLimit BuiltIn();
    // Parses and checks the text: rows with an unknown room, a level below 1 or a time below 1 are
    // dropped (the wildcard row stays); empty, with `error` saying why, when nothing valid is left.
    // `dropped` counts the rows left out.
    static std::optional<TimeLimit> Parse(std::string_view text, std::string& error, int* dropped = nullptr);
    nlohmann::json ToJson() const;
    std::string ToText() const;
    bool operator==(const TimeLimit&) const = default;
};
