#pragma once
// The rooms of the house and their levels, read from the room table asset.
//
// Asset form (tables/room_table.json): {"data": [row...]}, a row being
//   {"type": "Kitchen", "key": "room_kitchen", "room": {"levelType": "Kitchen", "imgRoomUnclean": path,
//    "imgRoomCleaned": path, "imgRoomSemiClean": path, "anim": template path,
//    "levels": [{"index": 1, "globalIndex": 1, "key": "1", "template": path, "thumb": path,
//                "imageUnclean": path, "imageCleaned": path, "imgIcClose": path, "imgIcOpen": path,
//                "offsetImg": [x, y, z], "offsetBtn": [x, y, z], "orderLayer": 0, "timeLimit": 120}],
//    "layers": [{"posLayer": [x, y, z], "spriteOld": path, "spriteNew": path, "orderLayer": 0}]}}
// Room types are names or their numbers. Rules: a Kitchen row; one row per room, its type equal to its
// room's levelType; in every room at least one level, a level 1, unique indexes in ascending order and
// a template on every level.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelSo.h"
#include "core/RoomInfo.h"

class RoomDataTable {
public:
    static constexpr const char* kAssetPath = "tables/room_table.json";

    // The loaded table; null until a table loaded (Instance retries while it is).
    static inline std::shared_ptr<const RoomDataTable> instance;

    std::vector<RoomInfo> data;

    // The table, loaded from the resources on first use; null (logged) when the asset is missing or bad.
    static const RoomDataTable* Instance();
    // Loads and checks a table asset. Null, with an error naming the file and the row, when it breaks a rule.
    static std::shared_ptr<const RoomDataTable> Load(std::string_view assetPath = kAssetPath);
    // Parses and checks table text; on failure null and `error` says what and where.
    static std::shared_ptr<const RoomDataTable> Parse(std::string_view text, std::string_view sourceName,
                                                      std::string& error);

    // The room of the first row of that type; null when no row matches.
    const LevelSo* Get(LevelType type) const;
    // The first row of that type; the empty row (type 0, no room, no key) when none matches.
    const RoomInfo& GetRoomInfo(LevelType type) const;
};
