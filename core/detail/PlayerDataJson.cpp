/*
 * Converts the player record to JSON and back. Writing goes through the ToJson overloads, which
 * emit the fields in a fixed order. Reading goes through Reader, which checks one field at a time
 * against a record that already holds values: a missing field is passed over silently, and a wrong
 * one is left as it was with a note in repairs. List elements are treated more strictly, since a
 * level without a usable id or a room without a known type is dropped whole.
 */
#include "core/detail/PlayerDataJson.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace core::detail {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Built as ordered_json so that the keys stay in the order assigned here; plain json would sort
// them by name.
ordered_json ToJson(const DataLevel& level) {
    ordered_json j;
    j["id"] = level.id;
    j["globalIndex"] = level.globalIndex;
    j["timeLimit"] = level.timeLimit;
    j["unlocked"] = level.unlocked;
    j["completed"] = level.completed;
    j["stars"] = level.stars;
    return j;
}

ordered_json ToJson(const DataRoom& room) {
    ordered_json j;
    j["type"] = static_cast<int32_t>(room.type);
    j["unlocked"] = room.unlocked;
    j["completed"] = room.completed;
    // Set explicitly, so that a room without levels is written with an empty array instead of
    // lacking the key.
    j["levels"] = ordered_json::array();
    for (const auto& level : room.levels) j["levels"].push_back(ToJson(level));
    return j;
}

// Reads one JSON object field by field, noting every field it had to leave at its default.
class Reader {
public:
    // Keeps references to the object and to repairs, so both must outlive the reader. The path is
    // the prefix used in notes and is empty for the root.
    Reader(const json& object, std::string path, RecordRepairs& repairs)
        : object_(object), path_(std::move(path)), repairs_(repairs) {}

    // Changes out only when every check passes, so the caller's value survives a bad field. The
    // optional valid rule sees the number after the 32-bit check.
    void Int(const char* key, int& out, const std::function<bool(int64_t)>& valid = {}) {
        const json* v = Find(key);
        if (!v) return;
        // A number written with a fraction, such as 5.0, is held as floating point and refused
        // here.
        if (!v->is_number_integer()) return Note(key, "not a whole number");
        int64_t n = v->get<int64_t>();
        // Reading a huge unsigned number as int64_t wraps it: 18446744073709551615 would come out
        // as -1 and pass the 32-bit test below, so the unsigned value is checked as well.
        if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Note(key, "out of range");
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return Note(key, "out of range");
        if (valid && !valid(n)) return Note(key, "impossible value " + std::to_string(n));
        out = static_cast<int>(n);
    }
    // The wide form is needed for lastTimeQDButonShowAd: ticks of 100 ns outgrow 32 bits after
    // about 215 seconds.
    void Int64(const char* key, int64_t& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number_integer() ||
            (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())))
            return Note(key, "not a 64-bit whole number");
        out = v->get<int64_t>();
    }
    void Bool(const char* key, bool& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) return Note(key, "not true or false");
        out = v->get<bool>();
    }
    void String(const char* key, std::string& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) return Note(key, "not a text");
        out = v->get<std::string>();
    }
    void Room(const char* key, LevelType& out) {
        // Starts from the current value, so that when Int refuses the field the cast below gives
        // back the room type that was there.
        int value = static_cast<int>(out);
        Int(key, value, [](int64_t n) { return IsLevelType(n); });
        out = static_cast<LevelType>(value);
    }
    // The inner reader gets a longer path but the same repairs, so a bad switch is noted as
    // settingData.musicState in the one shared list.
    void Object(const char* key, const std::function<void(Reader&)>& read) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_object()) return Note(key, "not an object");
        Reader inner(*v, Path(key), repairs_);
        read(inner);
    }
    // Each element is handed to `read` with its path; false from it drops the element.
    void Array(const char* key, const std::function<void(const json&, const std::string&)>& read) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Note(key, "not an array");
        // Element paths carry a zero-based index, for example gameData.rooms[0].levels[2].
        for (size_t i = 0; i < v->size(); ++i) read((*v)[i], Path(key) + "[" + std::to_string(i) + "]");
    }

private:
    // Null means that the key is absent. A key that holds a JSON null is found, then fails its
    // type check and is noted.
    const json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    void Note(const char* key, const std::string& what) { repairs_.notes.push_back(Path(key) + ": " + what); }

    const json& object_;
    std::string path_;
    RecordRepairs& repairs_;
};

void ReadLevels(Reader& room, std::vector<DataLevel>& levels, RecordRepairs& repairs) {
    room.Array("levels", [&](const json& element, const std::string& path) {
        if (!element.is_object()) {
            repairs.notes.push_back(path + ": not an object, dropped");
            return;
        }
        // The id is tested before the Reader is used, because Int would merely leave a bad one at
        // its default and the level would be kept under a wrong id.
        DataLevel level;
        bool badId = false;
        if (auto it = element.find("id"); it != element.end()) {
            // An unsigned number past INT64_MAX wraps to a negative here and so fails the lower
            // bound, which is why no separate unsigned check is needed.
            if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > INT32_MAX) badId = true;
        } else {
            badId = true;
        }
        if (badId) {
            repairs.notes.push_back(path + ": no level id of 1 or more, dropped");
            return;
        }
        Reader r(element, path, repairs);
        // Cannot fail after the test above. The fields below can, and then keep their defaults
        // while the level itself stays.
        r.Int("id", level.id);
        r.Int("globalIndex", level.globalIndex);
        r.Int("timeLimit", level.timeLimit);
        r.Bool("unlocked", level.unlocked);
        r.Bool("completed", level.completed);
        r.Int("stars", level.stars);
        levels.push_back(level);
    });
}

// Appends to rooms without clearing it, and two entries of the same type are both kept.
void ReadRooms(Reader& game, std::vector<DataRoom>& rooms, RecordRepairs& repairs) {
    game.Array("rooms", [&](const json& element, const std::string& path) {
        if (!element.is_object()) {
            repairs.notes.push_back(path + ": not an object, dropped");
            return;
        }
        auto type = element.find("type");
        // The order of the tests matters: get throws on a text, so the kind of value is settled
        // before it is read.
        if (type == element.end() || !type->is_number_integer() || !IsLevelType(type->get<int64_t>())) {
            repairs.notes.push_back(path + ": no known room type, dropped");
            return;
        }
        DataRoom room;
        Reader r(element, path, repairs);
        r.Room("type", room.type);
        r.Bool("unlocked", room.unlocked);
        r.Bool("completed", room.completed);
        ReadLevels(r, room.levels, repairs);
        rooms.push_back(std::move(room));
    });
}

}  // namespace

// Each key written here is looked up by the same name in FromJson. A new field needs a line in
// both, and spellings such as isShowFistLvTu must stay as they are, or the value in a saved record
// is no longer found.
ordered_json ToJson(const PlayerData& p) {
    ordered_json j;
    j["localFirstActiveTime"] = p.localFirstActiveTime;
    j["localLastActiveTime"] = p.localLastActiveTime;
    j["enterGameTimeCount"] = p.enterGameTimeCount;
    j["coinCount"] = p.coinCount;
    j["gemCount"] = p.gemCount;
    j["noAds"] = p.noAds;
    j["level"] = p.level;
    j["languageType"] = p.languageType;
    j["levelIndex"] = p.levelIndex;
    j["levelType"] = p.levelType;
    j["hint"] = p.hint;
    j["daysPlayed"] = p.daysPlayed;
    j["energyData"] = p.energyData;
    j["currentDailyBonusDay"] = p.currentDailyBonusDay;
    j["lastReceiveDailyBonusTime"] = p.lastReceiveDailyBonusTime;
    j["localUnlimitedEnergyTime"] = p.localUnlimitedEnergyTime;
    j["isShowProgressTu"] = p.isShowProgressTu;
    j["isShowTryToolTu"] = p.isShowTryToolTu;
    j["isShowFistLvTu"] = p.isShowFistLvTu;
    j["isShowPlayAgainTu"] = p.isShowPlayAgainTu;
    j["isShowEnterLvTu"] = p.isShowEnterLvTu;
    j["isShowEnterRoomTu"] = p.isShowEnterRoomTu;
    j["showUnlockRoomAnim"] = p.showUnlockRoomAnim;
    j["showUnlockHomeRoomAnim"] = p.showUnlockHomeRoomAnim;
    j["showPopupRate"] = p.showPopupRate;
    j["unlockRoomType"] = static_cast<int32_t>(p.unlockRoomType);
    j["unlockNextRoomType"] = static_cast<int32_t>(p.unlockNextRoomType);

    ordered_json setting;
    setting["musicState"] = p.settingData.musicState;
    setting["soundState"] = p.settingData.soundState;
    setting["vibrateState"] = p.settingData.vibrateState;
    j["settingData"] = setting;

    const TempData& t = p.tempData;
    ordered_json temp;
    temp["rewardedVideoCount"] = t.rewardedVideoCount;
    temp["lastTimeQDButonShowAd"] = t.lastTimeQDButonShowAd;
    temp["winLevelCount"] = t.winLevelCount;
    temp["loseLevelCount"] = t.loseLevelCount;
    temp["earnedGemCount"] = t.earnedGemCount;
    temp["push_earnedGemCount_event"] = t.push_earnedGemCount_event;
    temp["push_retention_day7"] = t.push_retention_day7;
    temp["push_retention_day5"] = t.push_retention_day5;
    temp["push_retention_day3"] = t.push_retention_day3;
    j["tempData"] = temp;

    ordered_json game;
    game["currentRoom"] = static_cast<int32_t>(p.gameData.currentRoom);
    game["currentLevel"] = p.gameData.currentLevel;
    game["rooms"] = ordered_json::array();
    for (const auto& room : p.gameData.rooms) game["rooms"].push_back(ToJson(room));
    j["gameData"] = game;
    return j;
}

// Fills p in place over the values it arrives with, so those values stand in for whatever is
// missing. A root that is not an object makes every lookup miss and leaves p unchanged, without a
// note.
void FromJson(const json& root, PlayerData& p, RecordRepairs& repairs) {
    Reader r(root, "", repairs);
    r.String("localFirstActiveTime", p.localFirstActiveTime);
    r.String("localLastActiveTime", p.localLastActiveTime);
    r.Int("enterGameTimeCount", p.enterGameTimeCount);
    r.Int("coinCount", p.coinCount);
    r.Int("gemCount", p.gemCount);
    r.Bool("noAds", p.noAds);
    r.Int("level", p.level);
    // Accepts -1 to 10; 11, for example, is noted as an impossible value and the current language
    // stays.
    r.Int("languageType", p.languageType, [](int64_t n) { return n >= -1 && n <= 10; });
    r.Int("levelIndex", p.levelIndex);
    r.Int("levelType", p.levelType);
    r.Int("hint", p.hint);
    r.Int("daysPlayed", p.daysPlayed);
    r.Int("energyData", p.energyData);
    r.Int("currentDailyBonusDay", p.currentDailyBonusDay);
    r.String("lastReceiveDailyBonusTime", p.lastReceiveDailyBonusTime);
    r.String("localUnlimitedEnergyTime", p.localUnlimitedEnergyTime);
    r.Bool("isShowProgressTu", p.isShowProgressTu);
    r.Bool("isShowTryToolTu", p.isShowTryToolTu);
    r.Bool("isShowFistLvTu", p.isShowFistLvTu);
    r.Bool("isShowPlayAgainTu", p.isShowPlayAgainTu);
    r.Bool("isShowEnterLvTu", p.isShowEnterLvTu);
    r.Bool("isShowEnterRoomTu", p.isShowEnterRoomTu);
    r.Bool("showUnlockRoomAnim", p.showUnlockRoomAnim);
    r.Bool("showUnlockHomeRoomAnim", p.showUnlockHomeRoomAnim);
    r.Bool("showPopupRate", p.showPopupRate);
    r.Room("unlockRoomType", p.unlockRoomType);
    r.Room("unlockNextRoomType", p.unlockNextRoomType);
    r.Object("settingData", [&](Reader& s) {
        s.Bool("musicState", p.settingData.musicState);
        s.Bool("soundState", p.settingData.soundState);
        s.Bool("vibrateState", p.settingData.vibrateState);
    });
    r.Object("tempData", [&](Reader& t) {
        t.Int("rewardedVideoCount", p.tempData.rewardedVideoCount);
        t.Int64("lastTimeQDButonShowAd", p.tempData.lastTimeQDButonShowAd);
        t.Int("winLevelCount", p.tempData.winLevelCount);
        t.Int("loseLevelCount", p.tempData.loseLevelCount);
        t.Int("earnedGemCount", p.tempData.earnedGemCount);
        t.Bool("push_earnedGemCount_event", p.tempData.push_earnedGemCount_event);
        t.Bool("push_retention_day7", p.tempData.push_retention_day7);
        t.Bool("push_retention_day5", p.tempData.push_retention_day5);
        t.Bool("push_retention_day3", p.tempData.push_retention_day3);
    });
    r.Object("gameData", [&](Reader& g) {
        g.Room("currentRoom", p.gameData.currentRoom);
        // Levels count from 1, so a 0 is noted and the previous value stays.
        g.Int("currentLevel", p.gameData.currentLevel, [](int64_t n) { return n >= 1; });
        ReadRooms(g, p.gameData.rooms, repairs);
    });
}

}  // namespace core::detail
