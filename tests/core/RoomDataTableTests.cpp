/*
 * Checks the room table from two sides. The shipped table is loaded from the source assets and its
 * rows, pictures and effect on the player record are examined, while small JSON texts built by
 * Level and Row go straight to the parser to test lookups and error messages. The resource root is
 * shared outside the fixture, so a test that needs it sets it before the first
 * RoomDataTable::Instance() call, and the fixture's destructor resets it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/log/Log.h"
#include "engine/storage/Resources.h"

namespace {

using nlohmann::json;

// A null templ leaves the "template" key out, while "" writes it as an empty string; the rejection
// test needs both and expects the same "no template" error. The one index fills both number
// fields, so two calls with 1 repeat the global index too.
json Level(int index, const char* templ = "levels/kitchen_1") {
    json level = {{"index", index}, {"globalIndex", index}};
    if (templ) level["template"] = templ;
    return level;
}
// Without levelType the room repeats the row's type, which keeps the row consistent. Row("Garden",
// levels, "BathRoom") builds the mismatch that the parser must reject.
json Row(const char* type, json levels, const char* levelType = nullptr) {
    return {{"type", type}, {"key", "room"}, {"room", {{"levelType", levelType ? levelType : type}, {"levels", levels}}}};
}

class RoomDataTableTest : public CoreTest {
protected:
    // Done in the destructor so that it also runs when an ASSERT leaves a test early; otherwise
    // the next test would start with this one's root.
    ~RoomDataTableTest() override { engine::Resources::ResetRoot(); }
};

TEST_F(RoomDataTableTest, ShippedTableLoadsEveryRoomAndTheRecordReconcilesWithIt) {
    engine::Resources::SetRoot(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets");
    const RoomDataTable* table = RoomDataTable::Instance();
    ASSERT_NE(table, nullptr);
    std::vector<LevelType> types;
    for (const RoomInfo& row : table->data) {
        types.push_back(row.type);
        ASSERT_TRUE(row.room);
        EXPECT_EQ(row.room->levelType, row.type);
        EXPECT_FALSE(row.key.empty());
        EXPECT_FALSE(row.room->imgRoomUnclean.empty());
    }
    // Comparing the whole list pins the number of rows and their order, and rules out a repeated
    // room.
    EXPECT_EQ(types, (std::vector<LevelType>{LevelType::Kitchen, LevelType::BathRoom, LevelType::LivingRoom,
                                             LevelType::Garden, LevelType::HouseWork}));

    // The root is already set here, so the record takes its five rooms from the table checked
    // above.
    Model::Instance().Load();
    PlayerData& p = *PlayerData::current;
    EXPECT_EQ(p.gameData.rooms.size(), 5u);
    EXPECT_TRUE(p.gameData.GetRoom(LevelType::Kitchen)->unlocked);
    EXPECT_TRUE(p.gameData.GetRoom(LevelType::HouseWork)->unlocked);
    EXPECT_FALSE(p.gameData.GetRoom(LevelType::Garden)->unlocked);
}

// What a level row lacks for the room screen: its spot pictures, the unlock popup's thumb and the
// marker icons, each naming a picture that the art folder holds (art/x.png is built from art/x.svg).
std::vector<std::string> MissingSpotPictures(const LevelData& level) {
    // Holds pointers into level, not copies, so it must not outlive the argument. Its five entries
    // are why a bare level yields five messages below.
    const std::pair<const char*, const std::string*> pictures[] = {
        {"thumb", &level.thumb},          {"imageUnclean", &level.imageUnclean}, {"imageCleaned", &level.imageCleaned},
        {"imgIcClose", &level.imgIcClose}, {"imgIcOpen", &level.imgIcOpen},
    };
    std::vector<std::string> missing;
    for (const auto& [field, path] : pictures) {
        // An unset path is reported once and skipped; falling through would look up a file made
        // from the empty path and could report the same field twice.
        if (path->empty()) {
            missing.push_back(std::string(field) + " not set");
            continue;
        }
        std::filesystem::path source = (std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets") / *path;
        // Only the lookup uses the .svg name: "spots/a.png" is searched as "spots/a.svg", but the
        // message quotes the path as the table has it.
        source.replace_extension(".svg");
        if (!std::filesystem::exists(source)) missing.push_back(std::string(field) + ": no picture " + *path);
    }
    return missing;
}

TEST_F(RoomDataTableTest, EveryShippedLevelRowHasItsSpotPicturesThumbAndIcons) {
    engine::Resources::SetRoot(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets");
    const RoomDataTable* table = RoomDataTable::Instance();
    ASSERT_NE(table, nullptr);
    int levels = 0;
    for (const RoomInfo& row : table->data)
        for (const LevelData& level : row.room->levels) {
            ++levels;
            // Compared with an empty list rather than tested for emptiness, so a failure prints
            // which pictures are missing.
            EXPECT_EQ(MissingSpotPictures(level), std::vector<std::string>{})
                << LevelTypeName(row.type) << " level " << level.index;
        }
    // Keeps the loops from passing merely because the table held few or no levels.
    EXPECT_GE(levels, 4);

    // The check itself: a bare row and a row naming a picture that does not exist.
    LevelData bare;
    EXPECT_EQ(MissingSpotPictures(bare).size(), 5u);
    // Starts from a shipped row whose pictures were just checked, so changing the thumb must give
    // exactly one message.
    LevelData wrong = table->data.front().room->levels.front();
    wrong.thumb = "art/roomselect/spots/no_such_thumb.png";
    EXPECT_EQ(MissingSpotPictures(wrong), std::vector<std::string>{"thumb: no picture art/roomselect/spots/no_such_thumb.png"});
}

TEST_F(RoomDataTableTest, LookupsOfMissingRoomsAndLevels) {
    // The second row has no "key" and gives its levelType as the number 2 beside the type name
    // "BathRoom". Parsing must accept both and treat the two spellings as the same room.
    auto table = ParseTable(
        json{{"data", {Row("Kitchen", {Level(1), Level(2)}), {{"type", "BathRoom"}, {"room", {{"levelType", 2}, {"levels", {Level(1)}}}}}}}}
            .dump());
    ASSERT_TRUE(table);
    // A missing room gives null from Get but an empty row from GetRoomInfo, so callers of the
    // latter have to check its room before using it.
    EXPECT_EQ(table->Get(LevelType::None), nullptr);
    EXPECT_EQ(static_cast<int>(table->GetRoomInfo(LevelType::None).type), 0);
    EXPECT_FALSE(table->GetRoomInfo(LevelType::None).room);
    EXPECT_TRUE(table->GetRoomInfo(LevelType::None).key.empty());

    const LevelSo* kitchen = table->Get(LevelType::Kitchen);
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->LevelCount(), 2);
    // Levels are looked up by their index, which starts at 1, not by their position in the list.
    EXPECT_EQ(kitchen->GetLevel(0), nullptr);
    ASSERT_NE(kitchen->GetLevel(2), nullptr);
    EXPECT_EQ(kitchen->GetLevel(2)->timeLimit, 120);  // not authored
    EXPECT_EQ(kitchen->GetLevel(1)->template_, "levels/kitchen_1");
    EXPECT_EQ(table->Get(LevelType::BathRoom)->LevelCount(), 1);  // a room type given by its number
    EXPECT_EQ(LevelSo{}.LevelCount(), 0);
    EXPECT_EQ(LevelSo{}.GetLevel(1), nullptr);
}

TEST_F(RoomDataTableTest, RejectsTablesThatBreakTheRulesNamingTheRow) {
    // A valid first row, put before the faulty one where the missing-Kitchen rule would otherwise
    // get in the way. Rows are counted from 1 in messages, so the faulty row is then "row 2".
    const json kitchen = Row("Kitchen", {Level(1)});
    struct Case {
        const char* name;
        std::string text;
        // Only a part of the expected message, so the cases do not fix its full wording.
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no Kitchen row", json{{"data", {Row("BathRoom", {Level(1)})}}}.dump(), "no Kitchen row"},
        {"no level 1", json{{"data", {kitchen, Row("BathRoom", {Level(2), Level(3)})}}}.dump(),
         "row 2 (BathRoom): no level with index 1"},
        {"duplicate index", json{{"data", {Row("Kitchen", {Level(1), Level(1)})}}}.dump(),
         "row 1 (Kitchen): level row 2 (index 1): duplicate index"},
        {"no template", json{{"data", {kitchen, Row("Garden", {Level(1), Level(2, nullptr)})}}}.dump(),
         "row 2 (Garden): level row 2: no template"},
        {"empty template", json{{"data", {Row("Kitchen", {Level(1, "")})}}}.dump(), "row 1 (Kitchen): level row 1: no template"},
        {"out of order", json{{"data", {Row("Kitchen", {Level(2), Level(1)})}}}.dump(), "index order"},
        {"type mismatch", json{{"data", {kitchen, Row("Garden", {Level(1)}, "BathRoom")}}}.dump(),
         "row 2 (Garden): the room's levelType BathRoom differs"},
        {"second row of a room", json{{"data", {kitchen, kitchen}}}.dump(), "row 2 (Kitchen): a second row"},
        {"unknown room", json{{"data", {kitchen, Row("Attic", {Level(1)})}}}.dump(), "row 2: \"type\" must name a room"},
        {"None is no room", json{{"data", {kitchen, Row("None", {Level(1)})}}}.dump(), "row 2: \"type\" must name a room"},
        {"room without levels", json{{"data", {kitchen, Row("Garden", json::array())}}}.dump(),
         "row 2 (Garden): the room has no levels"},
        {"room with no level list", json{{"data", {kitchen, {{"type", "HouseWork"}, {"room", {{"levelType", "HouseWork"}}}}}}}.dump(),
         "row 2 (HouseWork): the room has no levels"},
        {"kitchen without levels", json{{"data", {Row("Kitchen", json::array())}}}.dump(),
         "row 1 (Kitchen): the room has no levels"},
        {"misspelt field", json{{"data", {kitchen, {{"type", "Garden"}, {"rooom", json::object()}}}}}.dump(),
         "row 2: unknown field \"rooom\""},
        {"no room", json{{"data", {kitchen, {{"type", "Garden"}}}}}.dump(), "row 2 (Garden): missing \"room\""},
        {"wrong type", json{{"data", {Row("Kitchen", {{{"index", "one"}, {"globalIndex", 1}, {"template", "x"}}})}}}.dump(),
         "level row 1: \"index\" must be a whole number"},
        {"not JSON", "{\"data\": [", "not valid JSON"},
        {"no data", "{}", "\"data\" must be an array"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto table = RoomDataTable::Parse(c.text, "tables/room_table.json", error);
        EXPECT_FALSE(table) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        // rfind with position 0 can match only at the start, so this requires the message to begin
        // with the asset's path.
        EXPECT_EQ(error.rfind("tables/room_table.json", 0), 0u) << c.name << ": " << error;
    }
}

TEST_F(RoomDataTableTest, MissingAssetLeavesNoTableAndTheRecordStillLoads) {
    engine::Resources::SetRoot(folder_.Path());  // no tables here
    // Has to exist before the calls below, or the message about the absent table would be logged
    // without being captured.
    engine::log::ScopedCapture capture;
    EXPECT_EQ(RoomDataTable::Instance(), nullptr);
    Model::Instance().Load();
    ASSERT_TRUE(PlayerData::current);
    EXPECT_TRUE(PlayerData::current->gameData.rooms.empty());
    EXPECT_TRUE(capture.Contains("without a room table"));
}

}  // namespace
