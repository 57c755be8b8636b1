/*
 * Converts the time-limit table from and to JSON text, with a built-in table beside it. Parse goes
 * row by row: IntField extracts the three numbers, IsValidRow judges them, and a row that fails
 * either is counted and skipped, so one bad row does not cost the rest.
 */
#include "core/TimeLimit.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/LevelType.h"
#include "engine/storage/BoundedJson.h"

namespace {

bool IsValidRow(const TimeLimitData& row) {
    // Tested ahead of the wildcard, so a wildcard row needs a time of at least 1 as well.
    if (row.time < 1) return false;
    if (row.room == -1 && row.level == -1) return true;  // wildcard
    return IsLevelType(row.room) && row.level >= 1;
}

// Yields nothing for a missing field, a number written as 90.0, or one outside the 32-bit range,
// so the casts below cannot change a value.
std::optional<int> IntField(const nlohmann::json& row, const char* name) {
    auto found = row.find(name);
    if (found == row.end() || !found->is_number_integer()) return std::nullopt;
    // Read unsigned numbers as such: one past INT64_MAX would otherwise wrap to a negative value.
    if (found->is_number_unsigned()) {
        const auto value = found->get<uint64_t>();
        if (value > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(value);
    }
    const auto value = found->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

TimeLimit TimeLimit::BuiltIn() {
    TimeLimit table;
    table.data = {{-1, -1, 120}, {1, 2, 150}, {1, 3, 90}, {1, 4, 90}, {1, 5, 150}, {2, 2, 150},
                  {3, 1, 150},   {3, 3, 150}, {3, 4, 60}, {3, 5, 90}, {4, 4, 70}};
    return table;
}

std::optional<TimeLimit> TimeLimit::Parse(std::string_view text, std::string& error, int* dropped) {
    // Cleared before parsing, so an early return leaves 0 rather than a stale count.
    if (dropped) *dropped = 0;
    const engine::JsonReadResult read = engine::ParseBoundedJson(text, "cf_timeLimit");
    if (!read) {
        error = read.why;
        return std::nullopt;
    }
    const nlohmann::json& document = read.value;
    if (!document.is_object() || !document.contains("data") || !document["data"].is_array()) {
        error = "no \"data\" array";
        return std::nullopt;
    }
    TimeLimit table;
    int left = 0;
    for (const auto& row : document["data"]) {
        if (row.is_object()) {
            auto room = IntField(row, "room"), level = IntField(row, "level"), time = IntField(row, "time");
            if (room && level && time) {
                TimeLimitData parsed{*room, *level, *time};
                if (IsValidRow(parsed)) {
                    table.data.push_back(parsed);
                    continue;
                }
            }
        }
        ++left;
    }
    if (dropped) *dropped = left;
    // An empty array and an array of bad rows end here alike; dropped is already set by then.
    if (table.data.empty()) {
        error = "no valid row";
        return std::nullopt;
    }
    return table;
}

nlohmann::json TimeLimit::ToJson() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : data) rows.push_back({{"room", row.room}, {"level", row.level}, {"time", row.time}});
    return {{"data", std::move(rows)}};
}

std::string TimeLimit::ToText() const { return ToJson().dump(); }
