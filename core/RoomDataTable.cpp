/*
 * Turns room table text into typed rows and checks every rule on the way, stopping at the first
 * one broken. Parse walks the rows and calls ReadRoom, which calls ReadLevel and ReadLayer; each
 * passes down a growing "where" text that locates the error. Fail throws from any depth and Parse
 * catches it, so the half-built table is dropped and the caller gets null. Load adds file access
 * and logging, Instance keeps the loaded table, and the getters search its rows.
 */
#include "core/RoomDataTable.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

using nlohmann::json;

namespace {

// Thrown inside the parser only; Parse turns it into the error text.
struct TableError {
    // The complete message, place first, as in "file: row 2: must be an object".
    std::string text;
};

// Being noreturn, it lets callers use a value right after the check that guards it, with no else
// branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw TableError{where + ": " + what}; }

// Refusing unknown fields catches misspellings: "timelimit" would otherwise be ignored and the
// level would quietly get the default time. The caller must have checked that the value is an
// object.
void CheckKeys(const json& object, std::initializer_list<const char*> allowed, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) known = known || it.key() == key;
        if (!known) Fail(where, "unknown field \"" + it.key() + "\"");
    }
}

// Points into the parsed document, so the result is valid only while that lives. A field written
// as null is found, not missing, and then fails the caller's type check.
const json* Field(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Without a fallback the field is required. The range is tested on the 64-bit value before
// narrowing, so 3000000000 is refused instead of being cut to another number. 120.0 is refused
// too, as it is parsed as a floating-point value.
int ReadInt(const json& object, const char* key, const std::string& where, std::optional<int> fallback) {
    const json* value = Field(object, key);
    if (!value) {
        if (fallback) return *fallback;
        Fail(where, std::string("missing \"") + key + "\"");
    }
    if (!value->is_number_integer() || value->get<int64_t>() < INT32_MIN || value->get<int64_t>() > INT32_MAX)
        Fail(where, std::string("\"") + key + "\" must be a whole number");
    return value->get<int>();
}

// A missing text is not an error here and reads as empty; a caller that needs one must test for
// it, as ReadLevel does for the template.
std::string ReadString(const json& object, const char* key, const std::string& where) {
    const json* value = Field(object, key);
    if (!value) return {};
    if (!value->is_string()) Fail(where, std::string("\"") + key + "\" must be a text");
    return value->get<std::string>();
}

engine::Vec3 ReadVec3(const json& object, const char* key, const std::string& where) {
    const json* value = Field(object, key);
    if (!value) return {};
    if (!value->is_array() || value->size() < 2 || value->size() > 3)
        Fail(where, std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
    // Starts at zero so that the two-number form leaves z at 0: [3, 4] gives (3, 4, 0).
    float parts[3] = {0, 0, 0};
    for (size_t i = 0; i < value->size(); ++i) {
        if (!(*value)[i].is_number()) Fail(where, std::string("\"") + key + "\" must hold numbers");
        parts[i] = (*value)[i].get<float>();
    }
    return {parts[0], parts[1], parts[2]};
}

LevelType ReadLevelType(const json& object, const char* key, const std::string& where) {
    const json* value = Field(object, key);
    if (!value) Fail(where, std::string("missing \"") + key + "\"");
    // Stays empty for an unknown name, an unknown number or another JSON type, so one check below
    // rejects them all together with None. The number is checked as 64 bits before it is cast.
    std::optional<LevelType> type;
    if (value->is_string())
        type = ParseLevelType(value->get<std::string>());
    else if (value->is_number_integer() && IsLevelType(value->get<int64_t>()))
        type = static_cast<LevelType>(value->get<int>());
    if (!type || *type == LevelType::None)
        Fail(where, std::string("\"") + key + "\" must name a room (Kitchen, BathRoom, LivingRoom, Garden, HouseWork)");
    return *type;
}

LevelData ReadLevel(const json& row, const std::string& where) {
    if (!row.is_object()) Fail(where, "must be an object");
    CheckKeys(row,
              {"index", "globalIndex", "key", "template", "thumb", "imageUnclean", "imageCleaned", "imgIcClose",
               "imgIcOpen", "offsetImg", "offsetBtn", "orderLayer", "timeLimit"},
              where);
    LevelData level;
    // The two indexes are required, hence no fallback; the order layer and time limit further down
    // have one.
    level.index = ReadInt(row, "index", where, std::nullopt);
    level.globalIndex = ReadInt(row, "globalIndex", where, std::nullopt);
    level.key = ReadString(row, "key", where);
    level.template_ = ReadString(row, "template", where);
    level.thumb = ReadString(row, "thumb", where);
    level.imageUnclean = ReadString(row, "imageUnclean", where);
    level.imageCleaned = ReadString(row, "imageCleaned", where);
    level.imgIcClose = ReadString(row, "imgIcClose", where);
    level.imgIcOpen = ReadString(row, "imgIcOpen", where);
    level.offsetImg = ReadVec3(row, "offsetImg", where);
    level.offsetBtn = ReadVec3(row, "offsetBtn", where);
    level.orderLayer = ReadInt(row, "orderLayer", where, 0);
    level.timeLimit = ReadInt(row, "timeLimit", where, LevelData::kDefaultTimeLimit);
    if (level.index < 1) Fail(where, "\"index\" must be 1 or more");
    if (level.template_.empty()) Fail(where, "no template");
    // Only a written 0 or negative limit fails; a missing one has already taken the default.
    if (level.timeLimit <= 0) Fail(where, "\"timeLimit\" must be above 0 seconds");
    return level;
}

// No field is required, so an empty object gives a layer with no sprites and order 0.
LayerDecor ReadLayer(const json& row, const std::string& where) {
    if (!row.is_object()) Fail(where, "must be an object");
    CheckKeys(row, {"posLayer", "spriteOld", "spriteNew", "orderLayer"}, where);
    LayerDecor layer;
    layer.posLayer = ReadVec3(row, "posLayer", where);
    layer.spriteOld = ReadString(row, "spriteOld", where);
    layer.spriteNew = ReadString(row, "spriteNew", where);
    layer.orderLayer = ReadInt(row, "orderLayer", where, 0);
    return layer;
}

std::shared_ptr<LevelSo> ReadRoom(const json& object, LevelType rowType, const std::string& where) {
    if (!object.is_object()) Fail(where, "\"room\" must be an object");
    CheckKeys(object, {"levelType", "imgRoomUnclean", "imgRoomCleaned", "imgRoomSemiClean", "levels", "layers", "anim"},
              where);
    auto room = std::make_shared<LevelSo>();
    room->levelType = ReadLevelType(object, "levelType", where);
    // The type is stored both in the row and in the room, and lookups go by the row's, so the two
    // must agree.
    if (room->levelType != rowType)
        Fail(where, "the room's levelType " + LevelTypeName(room->levelType) + " differs from the row's type");
    room->imgRoomUnclean = ReadString(object, "imgRoomUnclean", where);
    room->imgRoomCleaned = ReadString(object, "imgRoomCleaned", where);
    room->imgRoomSemiClean = ReadString(object, "imgRoomSemiClean", where);
    room->anim = ReadString(object, "anim", where);
    if (const json* levels = Field(object, "levels")) {
        if (!levels->is_array()) Fail(where, "\"levels\" must be an array");
        // Gaps are allowed: indexes 1, 2, 4 pass. 1, 3, 2 fails at the third row for its order, 1,
        // 2, 2 as a duplicate, and 2, 3 after the loop because 1 is absent.
        std::set<int> seen;
        for (size_t i = 0; i < levels->size(); ++i) {
            std::string levelWhere = where + ": level row " + std::to_string(i + 1);
            LevelData level = ReadLevel((*levels)[i], levelWhere);
            levelWhere += " (index " + std::to_string(level.index) + ")";
            // Equal indexes would pass the order test below, which looks only for a smaller one.
            if (!seen.insert(level.index).second) Fail(levelWhere, "duplicate index");
            if (!room->levels.empty() && level.index < room->levels.back().index)
                Fail(levelWhere, "levels must be listed in index order");
            room->levels.push_back(std::move(level));
        }
        if (!room->levels.empty() && !seen.count(1)) Fail(where, "no level with index 1");
    }
    // A room without levels would open on an empty room screen with nothing to play: a dead end.
    if (room->levels.empty()) Fail(where, "the room has no levels");
    if (const json* layers = Field(object, "layers")) {
        if (!layers->is_array()) Fail(where, "\"layers\" must be an array");
        for (size_t i = 0; i < layers->size(); ++i)
            room->layers.push_back(ReadLayer((*layers)[i], where + ": layer " + std::to_string(i + 1)));
    }
    return room;
}

}  // namespace

std::shared_ptr<const RoomDataTable> RoomDataTable::Parse(std::string_view text, std::string_view sourceName,
                                                          std::string& error) {
    const std::string source(sourceName);
    engine::JsonReadResult read = engine::ParseBoundedJson(text, source);
    if (!read) {
        error = read.error;
        return nullptr;
    }
    const json& root = read.value;
    // Only TableError is turned into error text; any other exception passes through to the caller.
    try {
        if (!root.is_object()) Fail(source, "the table must be an object with \"data\"");
        CheckKeys(root, {"data"}, source);
        const json* rows = Field(root, "data");
        if (!rows || !rows->is_array()) Fail(source, "\"data\" must be an array of rooms");
        auto table = std::make_shared<RoomDataTable>();
        std::set<LevelType> seen;
        for (size_t i = 0; i < rows->size(); ++i) {
            const json& row = (*rows)[i];
            std::string where = source + ": row " + std::to_string(i + 1);
            if (!row.is_object()) Fail(where, "must be an object");
            CheckKeys(row, {"type", "room", "key"}, where);
            RoomInfo info;
            // Read before the other fields so that later messages can name the room as well as the
            // row number, which counts from 1.
            info.type = ReadLevelType(row, "type", where);
            where += " (" + LevelTypeName(info.type) + ")";
            if (!seen.insert(info.type).second) Fail(where, "a second row for this room");
            info.key = ReadString(row, "key", where);
            const json* room = Field(row, "room");
            if (!room) Fail(where, "missing \"room\"");
            info.room = ReadRoom(*room, info.type, where);
            table->data.push_back(std::move(info));
        }
        // An empty "data" array is refused here as well.
        if (!seen.count(LevelType::Kitchen)) Fail(source, "no Kitchen row");
        // Clears text left from an earlier call, so that a successful parse ends with an empty
        // error.
        error.clear();
        return table;
    } catch (const TableError& e) {
        error = e.text;
        return nullptr;
    }
}

std::shared_ptr<const RoomDataTable> RoomDataTable::Load(std::string_view assetPath) {
    auto text = engine::Resources::ReadText(assetPath);
    if (!text) return nullptr;  // Resources logged the missing asset
    std::string error;
    auto table = Parse(*text, assetPath, error);
    if (!table) TH_LOG_USER_ERROR("Room table rejected: ", error);  // a broken asset: the user must act
    return table;
}

const RoomDataTable* RoomDataTable::Instance() {
    // A failed load leaves the pointer null, so the next call reads the asset again and logs
    // again. The raw pointer returned is valid while a shared pointer, normally instance, holds
    // the table.
    if (!instance) instance = Load();
    return instance.get();
}

// The table keeps ownership of the room. Parse admits one row per type, so in a parsed table at
// most one row can match.
const LevelSo* RoomDataTable::Get(LevelType type) const {
    for (const auto& row : data)
        if (row.type == type) return row.room.get();
    return nullptr;
}

const RoomInfo& RoomDataTable::GetRoomInfo(LevelType type) const {
    // Static so that the reference returned on a miss stays valid; callers detect the miss by its
    // null room.
    static const RoomInfo empty;
    for (const auto& row : data)
        if (row.type == type) return row;
    return empty;
}
