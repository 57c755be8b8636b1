/*
 * Checks that a write either replaces the whole file or leaves the old one as it was, with no
 * extra files beside it. The tests work in a data folder owned by the fixture, write through
 * AtomicWrite, and use ReadFile and a folder listing to see what is left. Failures are provoked
 * with unusable paths and with a file size limit, and are judged by both the return value and the
 * captured log. The limit and the signal handler apply to the whole process, so they are put back
 * before the results are checked.
 */
#include "engine/storage/AtomicWrite.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/ScopedDataFolder.h"

namespace fs = std::filesystem;

namespace {

// Directory iteration has no fixed order, so the names are sorted to allow a direct comparison.
// Dot files are listed too, so a hidden temp file would be noticed.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicWriteTest : public ::testing::Test {
protected:
    engine::ScopedDataFolder folder;
    fs::path File(const char* name) const { return folder.Path() / name; }
};

TEST_F(AtomicWriteTest, CreatesAndReplacesLeavingNoTempFiles) {
    const fs::path file = File("save.json");
    ASSERT_TRUE(engine::AtomicWrite(file, "first"));
    // The explicit length of 7 keeps the zero byte and what follows it; built from the literal
    // alone, the string would end at "sec".
    ASSERT_TRUE(engine::AtomicWrite(file, std::string("sec\0ond", 7)));
    EXPECT_EQ(engine::ReadFile(file), std::string("sec\0ond", 7));
    ASSERT_TRUE(engine::AtomicWrite(file, ""));
    EXPECT_EQ(engine::ReadFile(file), "");
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"save.json"});
}

// Replacing a file through a temp file puts a new file under the old name, so the old mode has to
// be carried over.
TEST_F(AtomicWriteTest, ReplacedFileKeepsItsPermissions) {
    const fs::path file = File("secret");
    ASSERT_TRUE(engine::AtomicWrite(file, "a"));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(engine::AtomicWrite(file, "b"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Tests run as root, so read-only folders do not fail; each case breaks a different step instead.
TEST_F(AtomicWriteTest, FailureKeepsOldContentAndNamesTheFile) {
    struct Case {
        const char* name;
        fs::path target;
        const char* reason;  // fragment of the errno text
    };
    ASSERT_TRUE(engine::AtomicWrite(File("plain"), "not a folder"));
    // The child makes the folder non-empty and lets the end of the test check that nothing inside
    // it was touched.
    fs::create_directories(File("taken") / "child");
    const Case cases[] = {
        {"parent is a regular file", File("plain") / "save.json", "Not a directory"},
        {"target is a folder", File("taken"), "directory"},
        {"parent is missing", File("missing") / "save.json", "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an earlier message from satisfying a later check.
        engine::log::ScopedCapture capture;
        EXPECT_FALSE(engine::AtomicWrite(c.target, "new content"));
        EXPECT_TRUE(capture.Contains(c.target.string())) << "error must name the file";
        EXPECT_TRUE(capture.Contains(c.reason));
    }
    EXPECT_EQ(engine::ReadFile(File("plain")), "not a folder");
    EXPECT_TRUE(fs::is_directory(File("taken") / "child"));
    // "missing" is not in the list, so a failed write does not create the parent folder.
    EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"plain", "taken"}));
}

// A file size limit makes write() itself fail halfway, the case a full disk produces.
TEST_F(AtomicWriteTest, FailedWriteMidwayLeavesOldFileWholeAndRemovesTemp) {
    const fs::path file = File("progress.json");
    const std::string old = "old content that must survive";
    ASSERT_TRUE(engine::AtomicWrite(file, old));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. While it is ignored, a write past the limit fails with
    // "File too large" instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered, because an unprivileged process can raise it again up to the
    // hard limit. Of the 4096 bytes, at most 16 fit.
    limited.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    engine::log::ScopedCapture capture;
    const bool written = engine::AtomicWrite(file, std::string(4096, 'x'));
    // Restored before any check, since the limit would also apply to other files this process
    // writes, such as a test report.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(capture.Contains("progress.json"));
    EXPECT_TRUE(capture.Contains("File too large"));
    EXPECT_EQ(engine::ReadFile(file), old);
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"progress.json"});
}

// Both failures return nullopt; only the log tells them apart. An absent file is an ordinary
// outcome and logs nothing, while a folder in place of a file is reported.
TEST_F(AtomicWriteTest, ReadFileMissingIsQuietOtherFailuresAreLogged) {
    engine::log::ScopedCapture capture;
    EXPECT_EQ(engine::ReadFile(File("absent")), std::nullopt);
    EXPECT_TRUE(capture.sink().Lines().empty());
    EXPECT_EQ(engine::ReadFile(folder.Path()), std::nullopt);
    EXPECT_TRUE(capture.Contains("Cannot read file"));
}

}  // namespace
