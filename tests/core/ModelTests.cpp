/*
 * Checks the player's record on its way from the file to memory and back, and how it is brought in
 * line with the level table. A test puts a file in place or leaves it out, loads through the
 * singleton Model, then looks at the live record in PlayerData::current or at what Save wrote.
 * Assigning a new Model stands for a restart of the game and comes before a further load in the
 * same test. Save writes nothing until a load has happened.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/DateTimeUtility.h"
#include "core/SerializeEventHandler.h"
#include "engine/log/Log.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Kitchen 1-2, BathRoom 1-2, HouseWork 1: enough to see every reconciliation rule.
std::string TableText(int kitchenLevel2Global = 2, bool withBathLevel3 = false) {
    // Each parameter of TableText changes one thing against the default table: the global index of
    // Kitchen level 2, or an extra BathRoom level 3 with a time of 75. The global index also goes
    // into the template path, so 7 gives levels/test_7.
    auto level = [](int index, int global, int time) {
        return json{{"index", index}, {"globalIndex", global}, {"template", "levels/test_" + std::to_string(global)},
                    {"timeLimit", time}};
    };
    json bathLevels = json::array({level(1, 3, 120), level(2, 4, 90)});
    if (withBathLevel3) bathLevels.push_back(level(3, 9, 75));
    // The JSON library turns a brace list into an object when each item is a pair that starts with
    // a string, and into an array otherwise. An extra or missing brace here changes the shape of
    // the table without a compile error.
    json table = {{"data",
                   {{{"type", "Kitchen"},
                     {"room", {{"levelType", "Kitchen"}, {"levels", {level(1, 1, 120), level(2, kitchenLevel2Global, 100)}}}}},
                    {{"type", "BathRoom"}, {"room", {{"levelType", "BathRoom"}, {"levels", bathLevels}}}},
                    {{"type", "HouseWork"}, {"room", {{"levelType", "HouseWork"}, {"levels", {level(1, 5, 120)}}}}}}}};
    return table.dump();
}

class ModelTest : public CoreTest {
protected:
    // Load receives a bare pointer, so the fixture holds the parsed table in table_ for as long as
    // the test needs it.
    void LoadWith(const std::string& tableText = TableText()) {
        table_ = ParseTable(tableText);
        Model::Instance().Load(table_.get());
    }
    // Usable only after a load has set current. It is looked up at each call, because a later load
    // may put another record there.
    PlayerData& Record() { return *PlayerData::current; }
    // Parsing an empty text throws, so a file without content fails the test here and cannot pass
    // for a record.
    json SavedJson() { return json::parse(ReadOrEmpty(RecordPath())); }

    std::shared_ptr<const RoomDataTable> table_;
};

// Needs ordered_json, which keeps the keys in file order; plain json sorts them and would hide a
// changed field order.
std::vector<std::string> Keys(const ordered_json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST_F(ModelTest, FileHoldsTheRecordKeysInFieldOrderAsCompactJson) {
    LoadWith();
    Model::Instance().Save();
    const std::string text = ReadOrEmpty(RecordPath());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Dates hold colons too, but none followed by a space (10:00:00), so a match could only come
    // from indented or spaced output.
    EXPECT_EQ(text.find(": "), std::string::npos);
    ordered_json saved = ordered_json::parse(text);

    EXPECT_EQ(Keys(saved),
              (std::vector<std::string>{
                  "localFirstActiveTime", "localLastActiveTime", "enterGameTimeCount", "coinCount", "gemCount", "noAds",
                  "level", "languageType", "levelIndex", "levelType", "hint", "daysPlayed", "energyData",
                  "currentDailyBonusDay", "lastReceiveDailyBonusTime", "localUnlimitedEnergyTime", "isShowProgressTu",
                  "isShowTryToolTu", "isShowFistLvTu", "isShowPlayAgainTu", "isShowEnterLvTu", "isShowEnterRoomTu",
                  "showUnlockRoomAnim", "showUnlockHomeRoomAnim", "showPopupRate", "unlockRoomType",
                  "unlockNextRoomType", "settingData", "tempData", "gameData"}));
    EXPECT_EQ(Keys(saved["settingData"]), (std::vector<std::string>{"musicState", "soundState", "vibrateState"}));
    EXPECT_EQ(Keys(saved["tempData"]),
              (std::vector<std::string>{"rewardedVideoCount", "lastTimeQDButonShowAd", "winLevelCount",
                                        "loseLevelCount", "earnedGemCount", "push_earnedGemCount_event",
                                        "push_retention_day7", "push_retention_day5", "push_retention_day3"}));
    EXPECT_EQ(Keys(saved["gameData"]), (std::vector<std::string>{"currentRoom", "currentLevel", "rooms"}));
    // Compared as text, so key order, number form and the level list are all pinned at once. It is
    // a first start: level 1 is open, level 2 is not.
    EXPECT_EQ(saved["gameData"]["rooms"][0].dump(),
              R"({"type":1,"unlocked":true,"completed":false,"levels":[{"id":1,"globalIndex":1,"timeLimit":120,)"
              R"("unlocked":true,"completed":false,"stars":0},{"id":2,"globalIndex":2,"timeLimit":100,)"
              R"("unlocked":false,"completed":false,"stars":0}]})");
    EXPECT_EQ(saved["unlockRoomType"], 5);
    EXPECT_EQ(saved["languageType"], -1);
    EXPECT_EQ(saved["energyData"], 3);
    EXPECT_EQ(saved["hint"], 1);

    // Dates read back with the game's fixed text form; the ad clock is "now" in local ticks.
    EXPECT_GT(DateTimeUtility::Get(saved["localFirstActiveTime"].get<std::string>()).Year(), 2000);
    EXPECT_GT(DateTimeUtility::Get(saved["localLastActiveTime"].get<std::string>()).Year(), 2000);
    EXPECT_GT(DateTime(saved["tempData"]["lastTimeQDButonShowAd"].get<int64_t>()).Year(), 2000);
}

TEST_F(ModelTest, FirstStartOpensKitchenAndHouseWorkLevelOneOnly) {
    LoadWith();
    GameData& game = Record().gameData;
    ASSERT_EQ(game.rooms.size(), 3u);
    for (const DataRoom& room : game.rooms) {
        const LevelSo* tableRoom = table_->Get(room.type);
        ASSERT_NE(tableRoom, nullptr);
        ASSERT_EQ(static_cast<int>(room.levels.size()), tableRoom->LevelCount());
        const bool open = room.type == LevelType::Kitchen || room.type == LevelType::HouseWork;
        EXPECT_EQ(room.unlocked, open) << LevelTypeName(room.type);
        // Level 1 of a closed room must be closed as well: in BathRoom neither level is open, in
        // Kitchen only the first of two.
        for (const DataLevel& level : room.levels)
            EXPECT_EQ(level.unlocked, open && level.id == 1) << LevelTypeName(room.type) << " " << level.id;
    }
    EXPECT_TRUE(Model::Instance().isLoaded);
    // Both names must lead to the same object, or a change made through one would be missing from
    // what the other sees.
    EXPECT_EQ(PlayerData::current, Model::Instance().playerData);
}

// One saved record, the table it meets at the next start, and what the reconciled record must hold.
struct ReconcileCase {
    const char* name;
    std::string saved;  // gameData only
    std::string table;
    std::function<void(PlayerData&)> check;
};

TEST_F(ModelTest, ReconcilesSavedProgressWithTheTable) {
    // A record from the middle of the Kitchen: level 1 completed, level 2 open and current. It has
    // no entry for the other two rooms, so the load has to add them from the table.
    const std::string kitchenDone =
        R"({"currentRoom":1,"currentLevel":2,"rooms":[{"type":1,"unlocked":true,"completed":false,"levels":[)"
        R"({"id":1,"globalIndex":1,"timeLimit":120,"unlocked":true,"completed":true,"stars":0},)"
        R"({"id":2,"globalIndex":2,"timeLimit":100,"unlocked":true,"completed":false,"stars":0}]}]})";
    const std::vector<ReconcileCase> cases = {
        {"changed global index updates only the index", kitchenDone, TableText(7),
         [](PlayerData& p) {
             DataLevel* level = p.gameData.GetLevel(LevelType::Kitchen, 2);
             EXPECT_EQ(level->globalIndex, 7);
             EXPECT_EQ(level->timeLimit, 100);
             EXPECT_TRUE(level->unlocked);
             EXPECT_TRUE(p.gameData.GetLevel(LevelType::Kitchen, 1)->completed);
         }},
        {"a level new in the table gets a locked entry with the table's time", kitchenDone, TableText(2, true),
         [](PlayerData& p) {
             DataRoom* bath = p.gameData.GetRoom(LevelType::BathRoom);
             ASSERT_EQ(bath->levels.size(), 3u);
             EXPECT_EQ(bath->levels[2].id, 3);
             // The saved record has no BathRoom at all, so 75 can only come from the table row.
             EXPECT_EQ(bath->levels[2].timeLimit, 75);
             EXPECT_FALSE(bath->levels[2].unlocked);
         }},
        {"a current room without entry or table row becomes the Kitchen",
         R"({"currentRoom":4,"currentLevel":2,"rooms":[]})", TableText(),
         [](PlayerData& p) {
             EXPECT_EQ(p.gameData.GetRoom(LevelType::Garden)->type, LevelType::Kitchen);  // reading falls back
             EXPECT_EQ(p.gameData.currentRoom, LevelType::Kitchen);
             EXPECT_EQ(p.gameData.currentLevel, 2);
             // A first start opens only level 1; level 2 is open here because it is the current
             // level, which the load makes playable. The saved number 2 could stay, as the Kitchen
             // has a level 2.
             EXPECT_TRUE(p.gameData.GetCurrentLevel()->unlocked);
             EXPECT_EQ(p.gameData.GetCurrentLevel()->id, 2);
         }},
        {"a room entry the table lost stays, but is no longer current",
         R"({"currentRoom":3,"currentLevel":1,"rooms":[{"type":3,"unlocked":true,"completed":false,"levels":[]}]})",
         TableText(),
         [](PlayerData& p) {
             // One saved room plus the three from the table. The saved entry keeps its place at
             // the front, so a room's position in the list says nothing about its type.
             ASSERT_EQ(p.gameData.rooms.size(), 4u);
             EXPECT_EQ(p.gameData.rooms[0].type, LevelType::LivingRoom);
             EXPECT_EQ(p.gameData.currentRoom, LevelType::Kitchen);
             EXPECT_TRUE(p.gameData.GetCurrentRoom()->unlocked);
         }},
        {"a current level the room does not have becomes level 1",
         R"({"currentRoom":2,"currentLevel":7,"rooms":[]})", TableText(),
         [](PlayerData& p) {
             EXPECT_EQ(p.gameData.GetLevel(LevelType::BathRoom, 7)->id, 1);  // reading falls back
             EXPECT_EQ(p.gameData.currentRoom, LevelType::BathRoom);
             EXPECT_EQ(p.gameData.currentLevel, 1);
             // BathRoom is closed on a first start. Being the current room opens it together with
             // the level that is now current, and level 2 remains closed.
             EXPECT_TRUE(p.gameData.GetRoom(LevelType::BathRoom)->unlocked);
             EXPECT_TRUE(p.gameData.GetLevel(LevelType::BathRoom, 1)->unlocked);
             EXPECT_FALSE(p.gameData.GetLevel(LevelType::BathRoom, 2)->unlocked);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the record of the case before, so that this one is read from the file written
        // next.
        Model::Instance() = Model();
        WriteRecord(R"({"localFirstActiveTime":"01/02/2024 10:00:00","gameData":)" + c.saved + "}");
        LoadWith(c.table);
        c.check(Record());
        // The old date shows that the saved record was carried on and not replaced by a fresh one.
        EXPECT_EQ(Record().localFirstActiveTime, "01/02/2024 10:00:00");
        // Differences from the table are no damage, so nothing may be set aside.
        EXPECT_FALSE(std::filesystem::exists(BadPath()));
    }
}

TEST_F(ModelTest, CountersClampAtZeroAndAtTheLargestValue) {
    PlayerData p;
    p.coinCount = 3;
    // 3 - 5 would be -2; the counter stops at 0.
    p.AddCoin(-5);
    EXPECT_EQ(p.coinCount, 0);
    p.energyData = INT_MAX;
    // INT_MAX + 1 would overflow a signed int, which is undefined behaviour, so the limit has to
    // be applied before or without the plain addition.
    p.AddEnergyPlay(1);
    EXPECT_EQ(p.energyData, INT_MAX);
    p.AddGem(INT_MAX);
    p.AddGem(10);
    EXPECT_EQ(p.gemCount, INT_MAX);
    // This total follows gains only: it stops at the same limit as gemCount, and the spending of 4
    // below leaves it as it is.
    EXPECT_EQ(p.tempData.earnedGemCount, INT_MAX);
    p.AddGem(-4);
    EXPECT_EQ(p.gemCount, INT_MAX - 4);
    EXPECT_EQ(p.tempData.earnedGemCount, INT_MAX);
    p.AddHint(INT_MIN);
    EXPECT_EQ(p.hint, 0);
}

TEST_F(ModelTest, SavesOnPauseAndQuitButNotOnResume) {
    Model::Instance().Save();  // nothing is loaded yet: no file
    EXPECT_FALSE(std::filesystem::exists(RecordPath()));

    LoadWith();
    // Loading creates the file, so it is removed here; from now on its existence means that a save
    // took place.
    std::filesystem::remove(RecordPath());
    auto* handler = engine::SceneObject::Create("SerializeEventHandler")->AddComponent<SerializeEventHandler>();
    EXPECT_EQ(handler->gameObject()->scene(), world_.keptScene());

    world_.SendAppPause(false);
    EXPECT_FALSE(std::filesystem::exists(RecordPath()));
    // 42 and later 43 tell the pause save from the quit save, since both write the same file.
    Record().coinCount = 42;
    world_.SendAppPause(true);
    EXPECT_EQ(SavedJson()["coinCount"], 42);
    EXPECT_TRUE(handler->saveData);

    Record().coinCount = 43;
    world_.SendAppQuit();
    EXPECT_EQ(SavedJson()["coinCount"], 43);
}

TEST_F(ModelTest, UnparsableOrTornFileIsKeptAsideAndPlayStartsFresh) {
    LoadWith();
    // A value that a fresh record doesn't have, so a 0 after the load shows that nothing of the
    // torn text was taken over.
    Record().coinCount = 99;
    Model::Instance().Save();
    const std::string whole = ReadOrEmpty(RecordPath());

    struct Case {
        const char* name;
        std::string text;
    };
    // The first half of a real record is broken JSON, while [1,2,3] parses well but isn't an
    // object. Both must take the same way out.
    for (const Case& c : {Case{"torn", whole.substr(0, whole.size() / 2)}, Case{"garbage", "\x01\x02 not a record"},
                          Case{"not an object", "[1,2,3]"}}) {
        SCOPED_TRACE(c.name);
        WriteRecord(c.text);
        engine::log::ScopedCapture capture;
        Model::Instance() = Model();
        LoadWith();
        EXPECT_EQ(Record().coinCount, 0);
        EXPECT_TRUE(Record().gameData.GetRoom(LevelType::Kitchen)->unlocked);
        EXPECT_EQ(ReadOrEmpty(BadPath()), c.text);  // an older .bad is replaced
        EXPECT_TRUE(capture.Contains("playerdata.txt.bad"));

        // The bad file has been moved out of the way, so saving works again and writes a readable
        // record.
        Model::Instance().Save();
        EXPECT_EQ(SavedJson()["coinCount"], 0);
    }
}

// A FIFO would block the open until a writer came; it is set aside unopened, like any unreadable record.
TEST_F(ModelTest, AFifoInPlaceOfTheRecordIsSetAsideAndPlayStartsFresh) {
    // mkfifo doesn't create missing folders, so the record's folder has to exist first.
    std::filesystem::create_directories(RecordPath().parent_path());
    ASSERT_EQ(::mkfifo(RecordPath().c_str(), 0600), 0);
    engine::log::ScopedCapture capture;
    LoadWith();
    EXPECT_TRUE(Record().gameData.GetRoom(LevelType::Kitchen)->unlocked);
    EXPECT_TRUE(capture.Contains("not a regular file"));
    EXPECT_TRUE(capture.Contains("playerdata.txt.bad"));
    // The FIFO itself now stands under the other name: it was renamed, not read and copied. That
    // frees the path for the regular file saved below.
    EXPECT_TRUE(std::filesystem::is_fifo(BadPath()));
    Record().coinCount = 5;
    Model::Instance().Save();
    EXPECT_EQ(SavedJson()["coinCount"], 5);
}

TEST_F(ModelTest, MissingOrEmptyFileGivesAFreshRecordWithoutABadCopy) {
    LoadWith();
    EXPECT_TRUE(std::filesystem::exists(RecordPath()));  // created empty
    EXPECT_FALSE(std::filesystem::exists(BadPath()));
    // A first start stamps both times with the same text, so they can be compared as strings.
    EXPECT_EQ(Record().localFirstActiveTime, Record().localLastActiveTime);
    EXPECT_FALSE(Record().localFirstActiveTime.empty());
}

TEST_F(ModelTest, WrongTypesAndImpossibleValuesAreRepairedFieldByField) {
    // Sound and broken fields are mixed on purpose. Wrong types are the text in coinCount, the 1
    // in noAds, the array in settingData and the fraction in winLevelCount; 40, 42, -3 and 99 have
    // a fitting type but an impossible value. A repair must not spill over to neighbours such as
    // gemCount or loseLevelCount.
    const std::string original =
        R"({"coinCount":"many","gemCount":12,"noAds":1,"hint":4,"languageType":40,"unlockRoomType":0,)"
        R"("isShowFistLvTu":true,"settingData":[],"tempData":{"winLevelCount":2.5,"loseLevelCount":3},)"
        R"("gameData":{"currentRoom":42,"currentLevel":-3,"rooms":[{"type":99,"unlocked":true},"room",)"
        R"({"type":2,"unlocked":"yes","levels":[{"id":-2,"unlocked":true},{"id":2,"unlocked":"yes","timeLimit":90}]}]}})";
    WriteRecord(original);
    engine::log::ScopedCapture capture;
    LoadWith();
    PlayerData& p = Record();
    EXPECT_EQ(p.coinCount, 0);
    EXPECT_EQ(p.gemCount, 12);
    // The number 1 is not taken for true; a flag has to be a real boolean.
    EXPECT_FALSE(p.noAds);
    EXPECT_EQ(p.hint, 4);
    EXPECT_EQ(p.languageType, -1);
    EXPECT_EQ(p.unlockRoomType, LevelType::None);
    EXPECT_TRUE(p.isShowFistLvTu);
    // An array in place of the settings object gives the default settings.
    EXPECT_TRUE(p.settingData.musicState);
    // 2.5 is neither cut to 2 nor rounded; it counts as a wrong type and the field falls back to
    // 0.
    EXPECT_EQ(p.tempData.winLevelCount, 0);
    EXPECT_EQ(p.tempData.loseLevelCount, 3);
    EXPECT_EQ(p.gameData.currentRoom, LevelType::Kitchen);
    EXPECT_EQ(p.gameData.currentLevel, 1);

    // The unknown room and the non-object are dropped; the bathroom keeps its good fields.
    ASSERT_EQ(p.gameData.rooms.size(), 3u);
    // The BathRoom is the only saved room that survives, so it comes first, and the two table
    // rooms without an entry follow: 1 + 2 = 3.
    EXPECT_EQ(p.gameData.rooms[0].type, LevelType::BathRoom);
    EXPECT_FALSE(p.gameData.rooms[0].unlocked);
    ASSERT_EQ(p.gameData.rooms[0].levels.size(), 2u);
    EXPECT_EQ(p.gameData.rooms[0].levels[0].id, 2);
    EXPECT_EQ(p.gameData.rooms[0].levels[0].timeLimit, 90);
    EXPECT_FALSE(p.gameData.rooms[0].levels[0].unlocked);
    // The level with id -2 was dropped and level 1 added from the table behind the saved level 2.
    // The order is now 2, 1, so levels have to be found by id and not by position.
    EXPECT_EQ(p.gameData.rooms[0].levels[1].id, 1);

    // The text is kept exactly as found, though play goes on with the repaired record.
    EXPECT_EQ(ReadOrEmpty(BadPath()), original);
    EXPECT_TRUE(capture.Contains("gameData.currentRoom"));
}

TEST_F(ModelTest, UnlockRoomSavesOnlyWhenTheRoomHasALevelOne) {
    LoadWith();
    std::filesystem::remove(RecordPath());
    Record().gameData.UnlockRoom(LevelType::BathRoom);
    EXPECT_TRUE(Record().gameData.GetRoom(LevelType::BathRoom)->unlocked);
    EXPECT_TRUE(Record().gameData.GetLevel(LevelType::BathRoom, 1)->unlocked);
    // The rooms of a fresh record follow the table, which puts BathRoom at index 1.
    EXPECT_TRUE(SavedJson()["gameData"]["rooms"][1]["unlocked"]);

    std::filesystem::remove(RecordPath());
    // A room without levels: unlocking still opens it in memory, but with no level 1 to open there
    // is no save.
    Record().gameData.rooms.push_back(DataRoom{LevelType::Garden, false, false, {}});
    Record().gameData.UnlockRoom(LevelType::Garden);
    EXPECT_TRUE(Record().gameData.GetRoom(LevelType::Garden)->unlocked);
    EXPECT_FALSE(std::filesystem::exists(RecordPath()));
}

TEST_F(ModelTest, ClearDataEmptiesTheFileAndTheNextLoadStartsFresh) {
    LoadWith();
    Record().coinCount = 5;
    Model::Instance().Save();
    Model::Instance().ClearData();
    EXPECT_EQ(ReadOrEmpty(RecordPath()), "");
    // Forgets the 5 coins in memory, so the 0 below has to come from the emptied file.
    Model::Instance() = Model();
    LoadWith();
    EXPECT_EQ(Record().coinCount, 0);
}

}  // namespace
