#pragma once
// Loads the saved record once, reconciles it with the room table, publishes it and saves it.
#include <memory>

#include "core/PlayerData.h"
#include "core/Singleton.h"

class RoomDataTable;

class Model : public Singleton<Model> {
public:
    std::shared_ptr<PlayerData> playerData;  // the live record; null before Load
    bool isLoaded = false;

    // Reads (or creates) the record, reconciles it with RoomDataTable::Instance() and publishes it
    // in PlayerData::current. A file that does not parse, or that needed repairs, is kept as
    // playerdata.txt.bad beside the record.
    void Load();
    // The same against a given table (null: no table, the record is only repaired).
    void Load(const RoomDataTable* table);
    // Stamps localLastActiveTime and rewrites the file atomically; nothing before Load.
    void Save();
    // Empties the file; the next Load starts a fresh record.
    void ClearData();

    static constexpr const char* kBadSuffix = ".bad";
};
