/*
 * Checks how the static data folder is chosen, created on demand and used to vet relative file
 * names. The tests begin with a ScopedDataFolder, so changes made through Set or Reset start from
 * a scratch directory. Expected paths are built from that scratch path or from environment
 * variables held in place by ScopedEnv.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/ScopedDataFolder.h"
#include "tests/engine/support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

using test_support::ScopedEnv;

TEST(DataFolderTest, SetFolderIsCreatedOnFirstUse) {
    engine::ScopedDataFolder scratch;
    const fs::path nested = scratch.Path() / "a" / "b";
    engine::DataFolder::Set(nested);
    // Set only records the path. The Path call below creates it, including the missing parent "a".
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_EQ(engine::DataFolder::Path(), nested);
    EXPECT_TRUE(fs::is_directory(nested));
}

TEST(DataFolderTest, DefaultFollowsXdgThenHome) {
    engine::ScopedDataFolder scratch;
    // Drops the folder set by the scratch object, so that Path falls back to DefaultPath below.
    engine::DataFolder::Reset();
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", (scratch.Path() / "xdg").c_str());
        EXPECT_EQ(engine::DataFolder::DefaultPath(), scratch.Path() / "xdg" / "tidyhome");
        EXPECT_EQ(engine::DataFolder::Path(), scratch.Path() / "xdg" / "tidyhome");
        EXPECT_TRUE(fs::is_directory(scratch.Path() / "xdg" / "tidyhome"));
    }
    {
        // A relative value counts as unset, so HOME decides.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        EXPECT_EQ(engine::DataFolder::DefaultPath(), fs::path("/home/player/.local/share/tidyhome"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(engine::DataFolder::DefaultPath(), fs::path("/home/player/.local/share/tidyhome"));
}

TEST(DataFolderTest, ResolveStaysInsideTheFolder) {
    engine::ScopedDataFolder folder;
    struct Case {
        const char* relative;
        bool accepted;
    };
    // "a..b" passes because its dots are part of a name, while "saves/.." leads back to the folder
    // itself and names no file in it.
    const Case cases[] = {
        {"prefs.json", true},        {"saves/slot1.json", true}, {"./logs/a.log", true},
        {"a..b", true},              {"", false},                {"/etc/passwd", false},
        {"..", false},               {"../outside", false},      {"saves/../../outside", false},
        {"saves/..", false},         {".", false},               {"//tmp/x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        engine::log::ScopedCapture capture;
        const std::optional<fs::path> resolved = engine::DataFolder::Resolve(c.relative);
        EXPECT_EQ(resolved.has_value(), c.accepted);
        if (resolved) {
            // Compares path text only, so the file need not exist. A first part of ".." would mean
            // the path had left the folder.
            const fs::path inside = resolved->lexically_relative(folder.Path());
            EXPECT_FALSE(inside.empty());
            EXPECT_NE(*inside.begin(), "..");
        } else {
            EXPECT_TRUE(capture.Contains("Refused data file path"));
        }
    }
}

TEST(DataFolderTest, GenerationChangesWithEverySet) {
    engine::ScopedDataFolder folder;
    const auto before = engine::DataFolder::Generation();
    // The path is the same as before, yet the generation must still change.
    engine::DataFolder::Set(folder.Path());
    EXPECT_NE(engine::DataFolder::Generation(), before);
}

}  // namespace
