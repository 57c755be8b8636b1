#include "core/Model.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "core/DateTimeUtility.h"
#include "core/RoomDataTable.h"
#include "core/detail/PlayerDataJson.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/BoundedJson.h"

namespace {

// Keeps the original text beside the record (an older copy is replaced) so nothing is lost.
void KeepAside(const std::filesystem::path& file, const std::string& text, const std::string& why) {
    std::filesystem::path bad = file;
    bad += Model::kBadSuffix;
    if (engine::AtomicWrite(bad, text))
        TH_LOG_USER_WARNING("Player record ", why, "; the original is kept as ", bad.filename().string());
    else
        TH_LOG_USER_ERROR("Player record ", why, "; the original could not be kept as ", bad.string());
}

std::shared_ptr<PlayerData> FreshRecord() {
    auto record = std::make_shared<PlayerData>();
    std::string now = DateTimeUtility::GetNow().ToString();
    record->localFirstActiveTime = now;
    record->localLastActiveTime = now;
    return record;
}

// Adds an entry for every room and level of the table; entries the table lost stay behind.
void MergeTable(PlayerData& record, const RoomDataTable& table) {
    auto& rooms = record.gameData.rooms;
    for (const auto& row : table.data) {
        if (!row.room) continue;
        const LevelType type = row.room->levelType;
        DataRoom* room = nullptr;
        for (auto& entry : rooms)
            if (entry.type == type) {
                room = &entry;
                break;
            }
        if (!room) {
            rooms.push_back(DataRoom{type, false, false, {}});
            room = &rooms.back();
        }
        for (const LevelData& levelData : row.room->levels) {
            DataLevel* level = nullptr;
            for (auto& entry : room->levels)
                if (entry.id == levelData.index) {
                    level = &entry;
                    break;
                }
            if (level)
                level->globalIndex = levelData.globalIndex;
            else
                room->levels.push_back(
                    DataLevel{levelData.index, levelData.globalIndex, levelData.timeLimit, false, false, 0});
        }
    }
}

// Points the current pair at what the table has, the way the lookups fall back when reading:
// an unknown room becomes the Kitchen, an unknown level of a room with levels becomes level 1.
void FixCurrentPair(GameData& game, const RoomDataTable& table) {
    if (!table.Get(game.currentRoom)) {
        TH_LOG_WARNING("Player record: current room ", LevelTypeName(game.currentRoom),
                       " is not in the room table; using Kitchen");
        game.currentRoom = LevelType::Kitchen;
    }
    const LevelSo* room = table.Get(game.currentRoom);
    if (room && room->LevelCount() > 0 && !room->GetLevel(game.currentLevel)) {
        TH_LOG_WARNING("Player record: level ", game.currentLevel, " of ", LevelTypeName(game.currentRoom),
                       " is not in the room table; using level 1");
        game.currentLevel = 1;
    }
}

}  // namespace

void Model::Load() { Load(RoomDataTable::Instance()); }

void Model::Load(const RoomDataTable* table) {
    const std::filesystem::path file = PlayerData::GetFilePath();
    // 1. Read the file, creating an empty one when it is missing.
    std::string text;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        if (auto content = engine::ReadFile(file)) {
            text = std::move(*content);
        } else {
            // Unreadable (ReadFile logged why): move it aside so the next save cannot overwrite it.
            std::filesystem::path bad = file;
            bad += kBadSuffix;
            std::filesystem::rename(file, bad, ec);
            TH_LOG_USER_ERROR("Player record could not be read; play starts from a fresh record",
                         ec ? "" : "; the file is kept as " + bad.filename().string());
        }
    } else {
        engine::AtomicWrite(file, "");
    }

    // 2. Parse; empty text gives no record.
    std::shared_ptr<PlayerData> record;
    if (!text.empty()) {
        const engine::JsonReadResult read = engine::ParseBoundedJson(text, file.string());
        const nlohmann::json& root = read.value;
        if (!read || !root.is_object()) {
            KeepAside(file, text,
                      (read ? std::string("is not a JSON object") : read.why) + "; play starts from a fresh record");
        } else {
            record = std::make_shared<PlayerData>();
            core::detail::RecordRepairs repairs;
            core::detail::FromJson(root, *record, repairs);
            if (repairs.Any()) {
                std::string list;
                for (const auto& note : repairs.notes) list += (list.empty() ? "" : "; ") + note;
                KeepAside(file, text, "had fields that were reset to defaults (" + list + ")");
            }
        }
    }

    // 3. A fresh record, or first-start times for one that never had them.
    if (!record) {
        record = FreshRecord();
    } else if (record->localFirstActiveTime.empty()) {
        record->localFirstActiveTime = DateTimeUtility::GetNow().ToString();
        record->localLastActiveTime = record->localFirstActiveTime;
    }

    // 4. Reconcile with the room table.
    GameData& game = record->gameData;
    if (table) {
        MergeTable(*record, *table);
        FixCurrentPair(game, *table);
    } else {
        TH_LOG_ERROR("Player record loaded without a room table; rooms and levels are not reconciled");
    }

    // 5. The current room and level are playable.
    if (DataRoom* room = game.GetCurrentRoom()) room->unlocked = true;
    if (DataLevel* level = game.GetCurrentLevel()) level->unlocked = true;

    // 6. The house-work room is open from the start (saved with the next save: isLoaded is false yet).
    playerData = record;
    DataRoom* houseWork = game.GetRoom(LevelType::HouseWork);
    if (!houseWork || !houseWork->unlocked) game.UnlockRoom(LevelType::HouseWork);

    // 7. Publish.
    isLoaded = true;
    PlayerData::current = record;
}

void Model::Save() {
    if (!playerData || !isLoaded) return;
    playerData->localLastActiveTime = DateTimeUtility::GetNow().ToString();
    engine::AtomicWrite(PlayerData::GetFilePath(), core::detail::ToJson(*playerData).dump());
}

void Model::ClearData() { engine::AtomicWrite(PlayerData::GetFilePath(), ""); }
