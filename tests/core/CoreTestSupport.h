/*
 * Provides the base fixture for core tests and small helpers for parsing a room table and for
 * reading and writing the saved record. The state it clears is static and outlives any one test,
 * so it is reset both before and after.
 */
#pragma once
// Each test: a fresh temp data folder, a fresh world, an empty event bus and no loaded record or table.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/Model.h"
#include "core/PlayerData.h"
#include "core/QDEventDispatcher.h"
#include "core/RoomDataTable.h"
#include "engine/runtime/World.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/ScopedDataFolder.h"

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        Model::Instance() = Model();
        PlayerData::current.reset();
        RoomDataTable::instance.reset();
        QDEventDispatcher::Clears();
    }
    // Runs while folder_ and world_ still exist, since members are destroyed after this body.
    ~CoreTest() override {
        RoomDataTable::instance.reset();
        PlayerData::current.reset();
        Model::Instance() = Model();
    }

    static std::shared_ptr<const RoomDataTable> ParseTable(const std::string& text) {
        std::string error;
        auto table = RoomDataTable::Parse(text, "test_table.json", error);
        EXPECT_TRUE(table) << error;
        return table;
    }

    static std::filesystem::path RecordPath() { return PlayerData::GetFilePath(); }
    static std::filesystem::path BadPath() { return RecordPath().string() + Model::kBadSuffix; }
    // A missing file and an empty one both read as an empty string.
    static std::string ReadOrEmpty(const std::filesystem::path& path) {
        return engine::ReadFile(path).value_or(std::string());
    }
    // A failed assertion returns only from this helper; the calling test goes on.
    static void WriteRecord(const std::string& text) { ASSERT_TRUE(engine::AtomicWrite(RecordPath(), text)); }

    engine::ScopedDataFolder folder_;
    engine::World world_;
};
