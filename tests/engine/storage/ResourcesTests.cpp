/*
 * Checks that assets are read relative to one root and that nothing outside it can be reached. The
 * fixture builds a small asset tree inside a scratch folder and points the static root at it, then
 * clears the root after each test. Failed reads return nullopt and leave a log line, which the
 * tests read through a ScopedCapture.
 */
#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/ScopedDataFolder.h"
#include "tests/engine/support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scratch.Path() / "assets";
        fs::create_directories(root / "tables");
        // The file starts with a three-byte UTF-8 byte order mark. ReadText drops it, while
        // ReadBytes keeps it: 3 + 12 characters give the 15 bytes expected below.
        ASSERT_TRUE(engine::AtomicWrite(root / "tables" / "rooms.json", "\xEF\xBB\xBF{\"rooms\": 3}"));
        // The length is passed because the leading zero byte would otherwise end the string at
        // once.
        ASSERT_TRUE(engine::AtomicWrite(root / "blob.bin", std::string("\x00\x01\xFF", 3)));
        // This file really exists next to the root, so a refused read of it cannot be mistaken for
        // a missing file.
        ASSERT_TRUE(engine::AtomicWrite(scratch.Path() / "secret.txt", "outside"));
        engine::Resources::SetRoot(root);
    }
    // The root is static and would otherwise still name this test's folder in the next one.
    void TearDown() override { engine::Resources::ResetRoot(); }

    engine::ScopedDataFolder scratch;
    fs::path root;
};

TEST_F(ResourcesTest, ReadsTextAndBytesByRelativePath) {
    EXPECT_EQ(engine::Resources::ReadText("tables/rooms.json"), "{\"rooms\": 3}");
    EXPECT_EQ(engine::Resources::ReadBytes("blob.bin"), (std::vector<std::uint8_t>{0x00, 0x01, 0xFF}));
    EXPECT_EQ(engine::Resources::ReadBytes("tables/rooms.json")->size(), 15u) << "bytes are untouched";
    EXPECT_TRUE(engine::Resources::Exists("tables/rooms.json"));
    EXPECT_FALSE(engine::Resources::Exists("tables"));
    EXPECT_EQ(engine::Resources::FullPath("tables/rooms.json"), root / "tables" / "rooms.json");
}

TEST_F(ResourcesTest, MissingAssetIsALoggedErrorNamingIt) {
    engine::log::ScopedCapture capture;
    EXPECT_FALSE(engine::Resources::Exists("art/none.png"));
    EXPECT_TRUE(capture.sink().Lines().empty()) << "Exists is a query, not an error";
    EXPECT_EQ(engine::Resources::ReadText("art/none.png"), std::nullopt);
    EXPECT_EQ(engine::Resources::ReadBytes("tables"), std::nullopt);
    // A count of one also shows that the earlier Exists call added no line.
    EXPECT_EQ(capture.sink().Count("Missing asset 'art/none.png'"), 1u);
    EXPECT_EQ(capture.sink().Count("Missing asset 'tables'"), 1u);
}

TEST_F(ResourcesTest, PathsEscapingTheRootAreRefused) {
    for (const char* path : {"../secret.txt", "tables/../../secret.txt", "/etc/hostname", ""}) {
        SCOPED_TRACE(path);
        engine::log::ScopedCapture capture;
        EXPECT_EQ(engine::Resources::ReadText(path), std::nullopt);
        EXPECT_FALSE(engine::Resources::Exists(path));
        EXPECT_TRUE(capture.Contains("Refused asset path"));
    }
}

TEST_F(ResourcesTest, RootComesFromTheEnvironmentWhenNotSet) {
    // Undoes the SetRoot from SetUp, so that the environment variable gets its turn.
    engine::Resources::ResetRoot();
    test_support::ScopedEnv assets("TIDYHOME_ASSETS", root.c_str());
    EXPECT_EQ(engine::Resources::Root(), root);
    EXPECT_TRUE(engine::Resources::Exists("blob.bin"));
}

}  // namespace
