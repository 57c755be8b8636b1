// The whole game from a fresh data folder to the last room, by injected taps only, with the publisher
// SDK sending to a loopback collector: each room in unlock order is entered from its home card, the
// built-in player wins its levels in room-table order, the win popups' "next", the room-complete
// effects and the next-room popups lead on, and every test ad on the way (interstitials one second
// apart, by the remote values) is closed by its close button.
// Then the saved record, the SDK's data file, the analytics and attribution logs and what reached the
// collector must tell the same story: each level won once, one start and one end per level.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LevelType.h"
#include "core/PlayerData.h"
#include "core/RoomDataTable.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/storage/AtomicWrite.h"
#include "meta/HomeScreen.h"
#include "meta/PopupNextRoom.h"
#include "meta/RoomSelect.h"
#include "tests/support/LoopbackCollector.h"
#include "tests/support/RoomFlowTestSupport.h"

namespace {

using nlohmann::json;

struct TableLevel {
    LevelType room;
    int index;
    int globalIndex;
};

// The rooms of the room table in unlock order (ascending type; the house-work room, open from the
// start, comes last), each with its levels in table order.
std::vector<std::pair<LevelType, std::vector<TableLevel>>> RoomsInUnlockOrder(const RoomDataTable& table) {
    std::vector<std::pair<LevelType, std::vector<TableLevel>>> rooms;
    for (const RoomInfo& row : table.data) {
        std::vector<TableLevel> levels;
        for (const LevelData& level : row.room->levels) levels.push_back({row.type, level.index, level.globalIndex});
        rooms.emplace_back(row.type, std::move(levels));
    }
    std::sort(rooms.begin(), rooms.end(),
              [](const auto& a, const auto& b) { return static_cast<int>(a.first) < static_cast<int>(b.first); });
    return rooms;
}

// The JSON lines of a log the stand-ins write (unreadable lines are kept as null, so they count).
std::vector<json> JsonLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(json::parse(line, nullptr, false));
    return lines;
}

std::string Text(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

class EveryRoomTest : public whole_game::RoomFlowTest {
protected:
    EveryRoomTest() {
        const std::filesystem::path settings = folder.Path() / "settings.json";
        std::ofstream(settings) << json{{"vantor", {{"collectorHost", collector.Host()}}}}.dump();
        options.settings = settings;
        // Remote values as the game fetches them: interstitials one second apart, so the simulated
        // minutes of this run meet test ads after wins and on the next-room popups, as a player does.
        std::filesystem::create_directories(folder.Path() / "data");
        std::ofstream(folder.Path() / "data/remote_config.json")
            << json{{"interad_cooldown_home", 1}, {"interad_cooldown_gameplay", 1}}.dump();
    }

    // From the room screen just after a room's last win: the room-complete effect, then the next-room
    // popup, whose OK leads home.
    void CompleteRoom(LevelType type, const std::string& step) {
        ASSERT_TRUE(RunPastAdsUntil([&] { return ShownPopup<PopupNextRoom>() != nullptr; }, 20))
            << step << ": the next-room popup never opened; " << State();
        EXPECT_TRUE(PlayerData::current->gameData.GetRoom(type)->completed) << step;
        Run(1.0);
        PopupNextRoom* next = TopPopup<PopupNextRoom>();
        ASSERT_TRUE(next && next->okButton) << step << ": the next-room popup has no OK button";
        TapUi(next->okButton->gameObject(), step.c_str());
        ASSERT_TRUE(RunPastAdsUntil([&] { return Showing<HomeScreen>() && !TopPopup<PopupNextRoom>(); }, 20))
            << step << ": OK did not lead home; " << State();
    }

    // A player taps a spot where it shows: no other spot's picture or marker may lie over its centre.
    void ExpectSpotsTakeTheirOwnTaps(const std::string& room) {
        RoomSelect* screen = Screen<RoomSelect>();
        ASSERT_TRUE(screen) << room;
        for (const auto& ref : screen->levels) {
            const LevelItem* item = ref.get();
            const engine::BoxCollider2D* area = item ? item->transformLevel.get() : nullptr;
            if (!area) continue;  // a house-work card is a UI button
            const engine::Vec3 centre = area->gameObject()->TransformPoint({area->offset().x, area->offset().y, 0});
            const engine::Collider2D* front = engine::Physics2D::Current().OverlapPoint({centre.x, centre.y});
            EXPECT_TRUE(front && (front->gameObject() == item->gameObject() ||
                                  front->gameObject()->IsChildOf(item->gameObject())))
                << room << ":" << item->levelData.index << ": a tap on the spot's centre lands on "
                << (front ? front->gameObject()->name() : std::string("nothing"));
        }
    }

    tidyhome_test::LoopbackCollector collector;  // before the game starts (SetUp)
};

TEST_F(EveryRoomTest, EveryRoomIsPlayedToTheEndAndEachLevelIsRecordedOnce) {
    const auto wallStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunPastAdsUntil([&] { return Showing<HomeScreen>() && Card(LevelType::Kitchen); }, 15))
        << "the game never reached the home screen; " << State();
    const RoomDataTable* table = RoomDataTable::Instance();
    ASSERT_TRUE(table);
    const auto rooms = RoomsInUnlockOrder(*table);
    std::vector<TableLevel> played;
    double levelSeconds = 0;

    for (const auto& [type, levels] : rooms) {
        const std::string room = LevelTypeName(type);
        EnterRoom(type, room.c_str());
        if (HasFatalFailure()) return;
        ExpectSpotsTakeTheirOwnTaps(room);
        for (const TableLevel& level : levels) {
            const std::string step = room + ":" + std::to_string(level.index);
            PlaySpot(type, level.index, step.c_str());
            if (HasFatalFailure()) return;
            WinAndGoNext(type, level.index, step.c_str());
            if (HasFatalFailure()) return;
            levelSeconds += lastResult.seconds;
            played.push_back(level);
        }
        if (type == LevelType::HouseWork) continue;  // the extra levels' room is never completed
        CompleteRoom(type, room + " completed");
        if (HasFatalFailure()) return;
    }
    const double simulated = world().time().time;
    EXPECT_GT(adsClosed, 0) << "no test ad showed on the way";

    // The saved record: every level completed, every room but the house-work one completed.
    PlayerData& record = *PlayerData::current;
    for (const auto& [type, levels] : rooms) {
        const DataRoom* saved = record.gameData.GetRoom(type);
        ASSERT_TRUE(saved) << LevelTypeName(type);
        EXPECT_TRUE(saved->unlocked) << LevelTypeName(type);
        EXPECT_EQ(saved->completed, type != LevelType::HouseWork) << LevelTypeName(type);
        for (const TableLevel& level : levels) {
            const DataLevel* savedLevel = record.gameData.GetLevel(type, level.index);
            EXPECT_TRUE(savedLevel && savedLevel->completed) << LevelTypeName(type) << ":" << level.index;
        }
    }
    const json file = json::parse(engine::ReadFile(PlayerData::GetFilePath()).value_or(""), nullptr, false);
    ASSERT_TRUE(file.is_object()) << "the saved record does not parse";
    size_t completedInFile = 0;
    for (const auto& r : file["gameData"]["rooms"])
        for (const auto& l : r["levels"]) completedInFile += l.value("completed", false) ? 1 : 0;
    EXPECT_EQ(completedInFile, played.size()) << "the record file holds other progress than the game";

    // What reached the collector: one level record per level, status passed, no record twice.
    std::map<int, int> endsByLevel;  // global index -> level records
    std::map<std::string, int> uuids;
    auto collect = [&] {
        endsByLevel.clear();
        uuids.clear();
        for (const auto& request : collector.Requests())
            for (const auto& envelopeText : request.envelopes) {
                const json envelope = json::parse(envelopeText, nullptr, false);
                if (!envelope.is_object() || Text(envelope.value("event", json())) != "v_sdk_level_data") continue;
                const json recordJson = json::parse(envelope.value("data", ""), nullptr, false);
                EXPECT_EQ(recordJson.value("status$", -1), 1) << "a level record that is not a pass: " << recordJson.dump();
                ++endsByLevel[recordJson.value("currentLevel$", -1)];
            }
        uuids = collector.UuidCounts();
    };
    // The SDK posts a batch every 15 s of real time: wait for the one that carries the last records.
    const auto sendDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    do {
        Run(0.5);
        collect();
    } while (endsByLevel.size() < played.size() && std::chrono::steady_clock::now() < sendDeadline);
    for (const TableLevel& level : played)
        EXPECT_EQ(endsByLevel[level.globalIndex], 1)
            << LevelTypeName(level.room) << ":" << level.index << " (level " << level.globalIndex << ") level records";
    EXPECT_EQ(endsByLevel.size(), played.size());
    for (const auto& [uuid, count] : uuids) EXPECT_EQ(count, 1) << "record " << uuid << " arrived " << count << " times";

    // The game stops the normal way; the SDK's data file then holds each level's first pass and one play.
    world().SendAppQuit();
    const json pool = json::parse(engine::ReadFile(folder.Path() / "data/data/Sdk/Data.txt").value_or(""), nullptr, false);
    ASSERT_TRUE(pool.is_object()) << "the SDK's data file does not parse";
    for (const TableLevel& level : played) {
        const std::string id = std::to_string(level.globalIndex) + "_Difficulty_easy";
        EXPECT_TRUE(pool.contains("HasPassedLevel_" + id)) << id;
        EXPECT_EQ(Text(pool.value("Play_Count_Level_" + id, json())), "1") << id;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data/data/Sdk/Data.txt.bad"));

    // The analytics service got one level start and one level end per level; attribution likewise.
    std::map<std::string, int> starts, completes;
    for (const json& line : JsonLines(folder.Path() / "data/analytics.log")) {
        if (!line.is_object() || line.value("kind", "") != "event") continue;
        std::string where;
        for (const auto& p : line.value("parameters", json::array()))
            if (p.is_array() && p.size() == 2 && (p[0] == "room" || p[0] == "level_index")) where += Text(p[1]) + ":";
        if (line.value("name", "") == "level_start") ++starts[where];
        if (line.value("name", "") == "level_complete") ++completes[where];
    }
    for (const TableLevel& level : played) {
        const std::string where = LevelTypeName(level.room) + ":" + std::to_string(level.index) + ":";
        EXPECT_EQ(starts[where], 1) << where << " level_start events";
        EXPECT_EQ(completes[where], 1) << where << " level_complete events";
    }
    EXPECT_EQ(starts.size(), played.size());
    size_t attributionStarts = 0;
    for (const json& line : JsonLines(folder.Path() / "data/attribution.log"))
        if (line.is_object() && line.value("event", "") == "af_level_start") ++attributionStarts;
    EXPECT_EQ(attributionStarts, played.size());

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("every room: %zu levels, %.0f s simulated (%.0f s of it in levels), %.0f s wall, %d test ads closed\n",
                played.size(), simulated, levelSeconds, wall, adsClosed);
}

}  // namespace
