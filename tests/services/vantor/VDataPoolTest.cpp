/*
 * Checks the key-value pool that is kept as one JSON file: typed reads and writes, computes on a
 * key, recovery from files it cannot use, and the moments at which the host saves it. Tests either
 * go through the pool and read the file back, or write the file first and make the pool reload it.
 * Changes live in memory until a save, so a test that inspects the file has to cause one first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "services/vantor/VDataPool.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using namespace Vantor;

class VDataPoolTest : public VantorTest {
protected:
    std::filesystem::path DataFile() { return *VDataPool::Instance().file().Path(); }
    void WriteDataFile(const std::string& text) {
        // A failed ASSERT leaves just this helper, and the calling test carries on. Reload is
        // needed because the file is written behind the pool's back.
        ASSERT_TRUE(engine::AtomicWrite(DataFile(), text));
        VDataPool::Instance().Reload();
    }
    nlohmann::json SavedFile() {
        // A missing file reads as JSON null and unreadable text as a discarded value; the parse
        // itself does not throw.
        return nlohmann::json::parse(engine::ReadFile(DataFile()).value_or("null"), nullptr, false);
    }
};

TEST_F(VDataPoolTest, LivesInDataSdkDataTxt) {
    EXPECT_EQ(DataFile(), engine::DataFolder::Path() / "data" / "Sdk" / "Data.txt");
    EXPECT_EQ(VFile("Sdk/Other.txt").DisplayName(), "data/Sdk/Other.txt");
}

TEST_F(VDataPoolTest, ValuesAreJsonTextsInAnObjectOfStrings) {
    VDataPool& pool = VDataPool::Instance();
    // GetOrSet stores the default it returns, while GetOrDefault leaves the pool as it was. That
    // is why Absent reaches the file and NotStored has no key.
    EXPECT_EQ(pool.GetOrSet<int>("Absent", 3), 3);
    EXPECT_EQ(pool.GetOrDefault<int>("NotStored", 7), 7);
    EXPECT_FALSE(pool.HasKey("NotStored"));
    pool.Save<std::string>("Name", "a \"b\"");
    pool.Save<std::vector<int>>("List", {1, 2});
    ASSERT_TRUE(pool.SaveToFile());
    const nlohmann::json file = SavedFile();
    EXPECT_EQ(file["Absent"], "3");
    // Encoded twice: the value becomes JSON text with its own quotes and escapes, and that text is
    // then a string in the file. In the same way the number 3 is saved as the string "3".
    EXPECT_EQ(file["Name"], "\"a \\\"b\\\"\"");
    EXPECT_EQ(file["List"], "[1,2]");

    // Drops the values in memory, so the reads below prove the round trip through the file.
    pool.Reload();
    EXPECT_EQ(pool.GetOrDefault<std::string>("Name", ""), "a \"b\"");
    EXPECT_EQ(pool.GetOrDefault<std::vector<int>>("List", {}), (std::vector<int>{1, 2}));
}

TEST_F(VDataPoolTest, ComputeOperations) {
    VDataPool& pool = VDataPool::Instance();
    // The callback gets a presence flag and the current value. The first call yields 1, so an
    // absent int arrives as 0.
    auto raise = [](bool, int n) -> std::optional<int> { return n + 1; };
    EXPECT_EQ(pool.Compute<int>("Count", raise), 1);
    EXPECT_EQ(pool.Compute<int>("Count", raise), 2);
    // Returning nullopt deletes the key.
    EXPECT_FALSE((pool.Compute<int>("Count", [](bool, int) -> std::optional<int> { return std::nullopt; })));
    EXPECT_FALSE(pool.HasKey("Count"));

    // The flag in the pair says whether this call made the value. The second call finds "first"
    // and keeps it.
    EXPECT_EQ((pool.ComputeIfAbsent<std::string>("Id", [] { return std::string("first"); })),
              (std::pair<bool, std::string>{true, "first"}));
    EXPECT_EQ((pool.ComputeIfAbsent<std::string>("Id", [] { return std::string("second"); })),
              (std::pair<bool, std::string>{false, "first"}));
    // A missing key is not created, and the call returns false.
    EXPECT_FALSE(pool.ComputeIfPresent<int>("Missing", [](int n) { return n * 2; }));
    pool.Save("Level", 4);
    EXPECT_TRUE(pool.ComputeIfPresent<int>("Level", [](int n) { return n * 2; }));
    EXPECT_EQ(pool.GetOrDefault("Level", 0), 8);

    pool.Save<std::string>("Text", "x");
    EXPECT_EQ(pool.GetOrSet<int>("Text", 5), 5);  // not an int: replaced by the default
    EXPECT_EQ(pool.GetText("Text"), "5");
}

TEST_F(VDataPoolTest, ConcurrentComputesOnOneKeyLoseNoUpdate) {
    constexpr int kThreads = 8, kEach = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < kEach; ++i) {
                // The read and the write have to happen inside one Compute. A separate get and
                // save would let two threads both read n and both store n + 1, and the total would
                // fall short of 8 * 250 = 2000.
                VDataPool::Instance().Compute<int>("Counter", [](bool, int n) -> std::optional<int> { return n + 1; });
                VDataPool::Instance().Save("Other" + std::to_string(i % 5), i);
            }
        });
    // Runs before the joins on purpose, so saves overlap with the threads that change the pool.
    for (int i = 0; i < 20; ++i) VDataPool::Instance().SaveIfChanged();  // the file is written meanwhile
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(VDataPool::Instance().GetOrDefault("Counter", 0), kThreads * kEach);
}

TEST_F(VDataPoolTest, FileThatIsNotAnObjectOfStringsIsKeptAsideAndThePoolStartsEmpty) {
    // The third text is a valid object with one value that is not a string. That refuses the whole
    // file, including the good entry "a".
    for (const char* bad : {"not json {", "[1,2]", R"({"a":"1","b":2})"}) {
        SCOPED_TRACE(bad);
        WriteDataFile(bad);
        // From the second round on, "a" is still in memory from the round before, so this also
        // shows that a refused file clears the old values.
        EXPECT_FALSE(VDataPool::Instance().HasKey("a"));
        std::filesystem::path aside = DataFile();
        aside += ".bad";
        // The refused text is kept unchanged, and each round replaces the copy of the one before.
        EXPECT_EQ(engine::ReadFile(aside), bad);
        VDataPool::Instance().Save("a", 1);
        ASSERT_TRUE(VDataPool::Instance().SaveToFile());
        EXPECT_EQ(SavedFile()["a"], "1");
    }
}

TEST_F(VDataPoolTest, NullEntriesAreDroppedAndTooDeepFilesRefused) {
    // Null is the exception to the strings rule: the entry is dropped and its neighbours are kept.
    WriteDataFile(R"({"Session_Count":"4","Gone":null})");
    EXPECT_EQ(VDataPool::Instance().GetOrDefault("Session_Count", 0), 4);
    ASSERT_TRUE(VDataPool::Instance().SaveToFile());
    EXPECT_FALSE(SavedFile().contains("Gone"));

    WriteDataFile(std::string(200, '[') + std::string(200, ']'));
    // The value loaded above must be gone too; a refused file does not fall back to earlier
    // contents.
    EXPECT_FALSE(VDataPool::Instance().HasKey("Session_Count"));
}

TEST_F(VDataPoolTest, AWriteCutShortLeavesTheOldFileWhole) {
    WriteDataFile(R"({"Analytic_SDK_Data_Max_Level":"5"})");
    // A run that died while writing leaves only its temp file behind.
    std::filesystem::path torn = DataFile().parent_path() / ".Data.txt.tmp-1-0";
    ASSERT_TRUE(engine::AtomicWrite(torn, R"({"Analytic_SDK_Data_Max_Le)"));
    // The torn file lies beside the real one under another name. The reload takes the real file,
    // so 5 comes from the last complete write.
    VDataPool::Instance().Reload();
    EXPECT_EQ(VDataPool::Instance().GetOrDefault("Analytic_SDK_Data_Max_Level", 0), 5);
}

TEST_F(VDataPoolTest, HostWritesThePoolOnceAtAStopAndEveryThirtySecondsOfPlayWhenChanged) {
    VGameObj* host = StartHost();
    int stops = 0, continues = 0;
    VGameObj::OnGameStop.Subscribe([&] { ++stops; });
    VGameObj::OnGameContinue.Subscribe([&] { ++continues; });

    VDataPool::Instance().Save("Session_Count", 1);
    // Losing focus and being paused are two signals for one stop: the first raises the event and
    // saves, the second adds nothing. The return works the same way, with one continue for two
    // signals.
    world().SendAppFocus(false);
    world().SendAppPause(true);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(SavedFile()["Session_Count"], "1");
    EXPECT_FALSE(VDataPool::Instance().HasUnsavedChanges());
    world().SendAppPause(false);
    world().SendAppFocus(true);
    EXPECT_EQ(continues, 1);
    EXPECT_FALSE(host->gameStop);

    VDataPool::Instance().Save("Session_Count", 2);
    // 1,770 frames are 29.5 seconds at 60 a second, just short of the save. The 60 frames after
    // that reach 30.5 seconds and cross the mark.
    Frame(static_cast<int>(29.5 * 60));
    EXPECT_EQ(SavedFile()["Session_Count"], "1");
    Frame(60);
    EXPECT_EQ(SavedFile()["Session_Count"], "2");

    world().SendAppFocus(false);
    world().SendAppQuit();  // already stopped: no second stop
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(VGameObj::ApplicationRunning());
}

}  // namespace
