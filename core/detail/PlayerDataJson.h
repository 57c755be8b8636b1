#pragma once
// The record's file form: one compact JSON object, keys in field order, enums as numbers.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/PlayerData.h"

namespace core::detail {

nlohmann::ordered_json ToJson(const PlayerData& record);

// What reading had to leave out or put back to its default ("gameData.rooms[2]: unknown room type 9").
struct RecordRepairs {
    std::vector<std::string> notes;
    bool Any() const { return !notes.empty(); }
};

// Reads the fields of `root` (a JSON object) over the defaults already in `record`. Missing and unknown
// keys are fine; a field of the wrong type or an impossible value keeps its default and is noted; a room
// or level entry that cannot name one is dropped and noted.
void FromJson(const nlohmann::json& root, PlayerData& record, RecordRepairs& repairs);

}  // namespace core::detail
