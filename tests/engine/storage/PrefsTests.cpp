/*
 * Exercises the typed key-value store that keeps its data in a JSON file. Most tests share one
 * pattern: change a store, let Flush or the destructor write the file, then open a second store on
 * the same path and compare. The rest start from a damaged, unwritable or unreadable path and
 * check what is kept, logged or refused. The shared instance is tested last, as it depends on the
 * current data folder and not on a path given by the test.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/ScopedDataFolder.h"

namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    engine::ScopedDataFolder folder;
    // Must stay below folder, because members are initialised in declaration order and this one
    // reads folder.Path().
    fs::path file = folder.Path() / "prefs.json";
};

TEST_F(PrefsTest, ValuesSurviveAReloadWithTheirTypes) {
    {
        engine::Prefs prefs(file);
        prefs.SetInt("level", 42);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        // 0.1f has no exact binary form, and the reload compares with plain equality, so the text
        // in the file must carry enough digits to give back the same float.
        prefs.SetFloat("volume", 0.1f);
        prefs.SetFloat("whole", 5.0f);
        prefs.SetString("name", "Lan \"the\" cleaner\n\xE1\xBA\xA1");
        prefs.SetString("digits", "7");
        ASSERT_TRUE(prefs.Flush());
        EXPECT_FALSE(prefs.IsDirty());
    }
    engine::Prefs reloaded(file);
    EXPECT_EQ(reloaded.GetInt("level"), 42);
    EXPECT_EQ(reloaded.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("whole"), 5.0f);
    EXPECT_EQ(reloaded.GetString("name"), "Lan \"the\" cleaner\n\xE1\xBA\xA1");
    // Types stay distinct: a float that looks whole is not an int, a numeric string is not a number.
    EXPECT_EQ(reloaded.GetInt("whole", -1), -1);
    EXPECT_EQ(reloaded.GetInt("digits", -1), -1);
    EXPECT_EQ(reloaded.GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(reloaded.GetString("level", "none"), "none");
    EXPECT_TRUE(reloaded.HasKey("whole"));
    EXPECT_FALSE(reloaded.HasKey("absent"));
    EXPECT_FALSE(reloaded.IsDirty());
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheKey) {
    engine::Prefs prefs(file);
    prefs.SetInt("k", 3);
    prefs.SetString("k", "three");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "three");
    ASSERT_TRUE(prefs.Flush());
    const auto json = nlohmann::json::parse(*engine::ReadFile(file));
    // The old entry has to leave its section. A file with one key under two types counts as
    // damaged when loaded, as the table further down shows.
    EXPECT_FALSE(json["ints"].contains("k"));
    EXPECT_EQ(json["strings"]["k"], "three");
}

TEST_F(PrefsTest, DeleteKeyDeleteAllAndFlushOnDestruction) {
    {
        engine::Prefs prefs(file);
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        prefs.DeleteKey("b");
        // The pending changes reach the file only through the destructor at the end of this block.
        EXPECT_TRUE(prefs.IsDirty());
    }  // not flushed by hand
    {
        engine::Prefs prefs(file);
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_EQ(prefs.GetInt("c"), 3);
        prefs.DeleteAll();
    }
    engine::Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
}

TEST_F(PrefsTest, UnchangedStoreDoesNotWrite) {
    engine::Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("x"));
    // Deleting an absent key must not mark the store as changed. Flush then succeeds with nothing
    // to do and creates no file.
    prefs.DeleteKey("x");
    EXPECT_TRUE(prefs.Flush());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PrefsTest, NonFiniteFloatIsRefused) {
    engine::log::ScopedCapture capture;
    engine::Prefs prefs(file);
    // JSON has no notation for NaN or infinity, so such a value could not be saved. The setter
    // drops it and logs the key.
    prefs.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("speed", std::numeric_limits<float>::infinity());
    EXPECT_FALSE(prefs.HasKey("speed"));
    EXPECT_TRUE(capture.Contains("speed"));
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndStoreStartsEmpty) {
    // Loading is all or nothing: one bad entry discards the whole file. The range cases sit just
    // past what the types hold, as int ends at 2147483647 and float near 3.4e38, below 1e39.
    const char* damaged[] = {
        "{\"ints\": {\"a\": 1",                            // cut short
        "not json at all",
        "[1, 2, 3]",                                       // wrong top level
        "{\"ints\": {\"a\": \"one\"}}",                    // wrong type
        "{\"ints\": {\"a\": 1.5}}",                        // float among ints
        "{\"ints\": {\"a\": 99999999999}}",                // out of int range
        "{\"floats\": {\"a\": 1e39}}",                     // out of float range
        "{\"ints\": {\"a\": 1}, \"strings\": {\"a\": \"x\"}}",  // one key, two types
        "{\"colours\": {}}",                               // unknown section
    };
    const fs::path bad = folder.Path() / "prefs.json.bad";
    // An older .bad file is planted first, so even the first round has to replace one.
    ASSERT_TRUE(engine::AtomicWrite(bad, "an older damaged file"));
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(engine::AtomicWrite(file, content));
        engine::log::ScopedCapture capture;
        engine::Prefs prefs(file);
        EXPECT_FALSE(prefs.HasKey("a"));
        // This store is never changed, so its destructor writes nothing either and the next round
        // starts without leftovers.
        EXPECT_FALSE(fs::exists(file)) << "nothing is written until something changes";
        EXPECT_EQ(engine::ReadFile(bad), content) << "the damaged file is kept, replacing the older one";
        EXPECT_TRUE(capture.Contains("prefs.json.bad"));
        EXPECT_EQ(capture.sink().Lines().at(0).level, engine::log::Level::Error);
    }
    engine::Prefs prefs(file);
    prefs.SetInt("a", 7);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(engine::Prefs(file).GetInt("a"), 7);
}

TEST_F(PrefsTest, FailedFlushKeepsChangesPending) {
    ASSERT_TRUE(engine::AtomicWrite(folder.Path() / "plain", "x"));
    engine::log::ScopedCapture capture;
    // "plain" is a regular file and cannot contain prefs.json, so the write has to fail.
    engine::Prefs prefs(folder.Path() / "plain" / "prefs.json");
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Flush());
    // The flag must outlive the failure, or a later Flush would skip the unsaved value.
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_TRUE(capture.Contains("Cannot write file"));
}

TEST_F(PrefsTest, UnreadableFileIsNeverOverwritten) {
    fs::create_directories(file);  // present but not a readable file
    engine::log::ScopedCapture capture;
    engine::Prefs prefs(file);
    // The store could not learn what is at the path, so even a real change must not replace it.
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(PrefsTest, InstanceFollowsTheDataFolder) {
    engine::Prefs& first = engine::Prefs::Instance();
    EXPECT_EQ(first.FilePath(), folder.Path() / "prefs.json");
    // Left unflushed on purpose of the check at the end: the value must reach the first folder's
    // file without an explicit Flush.
    first.SetString("where", "first");

    engine::ScopedDataFolder other;
    // The same object now serves the new folder, with the old keys gone from memory.
    engine::Prefs& second = engine::Prefs::Instance();
    EXPECT_EQ(&second, &first) << "references handed out earlier stay valid";
    EXPECT_EQ(second.FilePath(), other.Path() / "prefs.json");
    EXPECT_FALSE(second.HasKey("where"));
    EXPECT_EQ(engine::Prefs(folder.Path() / "prefs.json").GetString("where"), "first")
        << "changes were saved before switching folders";
}

}  // namespace
