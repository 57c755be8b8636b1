/*
 * Checks the static engine::Device interface: language from the environment, a stored installation
 * id, memory and identity facts, opening URLs, and low-memory listeners. Device keeps its state
 * between calls, so the DeviceTest fixture resets it around each test and gives it a temporary
 * data folder. Calling Reset in the middle of a test stands for a new run of the program: what is
 * still known afterwards must have come from disk. Log output is checked through ScopedCapture,
 * which has to exist before the call that logs.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "engine/device/detail/DeviceParsing.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ScopedDataFolder.h"
#include "tests/engine/support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

using test_support::ScopedEnv;

// The folder member is built before SetUp and destroyed after TearDown, so both resets happen
// while the temporary data folder is in place. Without the resets, an id, hook or setting from one
// test would show up in the next.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Device::Reset(); }
    void TearDown() override { engine::Device::Reset(); }
    engine::ScopedDataFolder folder;
};

TEST(DeviceLanguageTest, LocaleMapsToLanguageName) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Besides plain locales, the rows cover a missing region ("ko"), an encoding or @modifier
    // suffix, a hyphen as separator, swapped letter case ("FR_fr") and the older code "iw" for
    // Hebrew. "C", "POSIX", an empty string, and unknown or numeric codes fall back to English.
    const Case cases[] = {
        {"vi_VN.UTF-8", "Vietnamese"}, {"en_US.UTF-8", "English"}, {"ru_RU", "Russian"},
        {"zh_CN.UTF-8", "Chinese"},    {"zh_TW", "Chinese"},       {"ja_JP.eucJP", "Japanese"},
        {"ko", "Korean"},              {"pt_BR.UTF-8", "Portuguese"}, {"de_DE@euro", "German"},
        {"FR_fr", "French"},           {"es-ES", "Spanish"},       {"nb_NO.UTF-8", "Norwegian"},
        {"iw_IL", "Hebrew"},           {"C", "English"},           {"POSIX", "English"},
        {"C.UTF-8", "English"},        {"", "English"},            {"xx_YY", "English"},
        {"1234", "English"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Device::LanguageFromLocale(c.locale), c.language) << "locale '" << c.locale << "'";
    }
}

TEST(DeviceLanguageTest, EnvironmentPrecedenceIsLcAllThenLcMessagesThenLang) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        const char* code;
    };
    // A nullptr means that the variable is not set. In the last row LC_ALL is "C", which counts as
    // a real choice: it gives English and hides the Vietnamese LANG, unlike an empty LC_ALL, which
    // lets the next variable decide.
    const Case cases[] = {
        {"ru_RU.UTF-8", "vi_VN.UTF-8", "de_DE.UTF-8", "Russian", "ru"},
        {"", "vi_VN.UTF-8", "de_DE.UTF-8", "Vietnamese", "vi"},  // empty means unset
        {nullptr, nullptr, "de_DE.UTF-8", "German", "de"},
        {nullptr, nullptr, nullptr, "English", "en"},
        {"C", nullptr, "vi_VN.UTF-8", "English", "en"},
    };
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv messages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(engine::Device::SystemLanguage(), c.language) << c.language;
        EXPECT_EQ(engine::Device::SystemLanguageCode(), c.code) << c.language;
    }
}

TEST_F(DeviceTest, InstallationIdIsStoredOnceAndStableAcrossRuns) {
    const std::string id = engine::Device::InstallationId();
    // The fixed 4 is the UUID version digit, and [89ab] is the variant digit of a random UUID.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(engine::Device::InstallationId(), id);
    EXPECT_EQ(engine::ReadFile(folder.Path() / "installation_id"), id + "\n");

    engine::Device::Reset();  // as a new run would start
    EXPECT_EQ(engine::Device::InstallationId(), id);

    // Switches to a second, empty data folder without calling Reset. A new id here shows that the
    // id held in memory belongs to its folder and is not carried over to another one.
    engine::ScopedDataFolder otherInstall;
    const std::string otherId = engine::Device::InstallationId();
    EXPECT_NE(otherId, id);
    EXPECT_TRUE(engine::detail::IsUuid(otherId));
}

TEST_F(DeviceTest, DamagedInstallationIdIsSetAsideAndReplaced) {
    ASSERT_TRUE(engine::AtomicWrite(folder.Path() / "installation_id", "garbage"));
    engine::log::ScopedCapture capture;
    const std::string id = engine::Device::InstallationId();
    EXPECT_TRUE(engine::detail::IsUuid(id));
    // The unreadable content is kept under a second name and not overwritten, so it can still be
    // examined.
    EXPECT_EQ(engine::ReadFile(folder.Path() / "installation_id.bad"), "garbage");
    EXPECT_TRUE(capture.Contains("installation_id"));
    // Getting the same id after a reset proves that the replacement was written to disk and did
    // not just live in memory.
    engine::Device::Reset();
    EXPECT_EQ(engine::Device::InstallationId(), id);
}

TEST_F(DeviceTest, UuidsAreRandomVersion4) {
    const std::string a = engine::detail::NewUuidV4();
    const std::string b = engine::detail::NewUuidV4();
    EXPECT_NE(a, b);
    for (const std::string& id : {a, b}) {
        ASSERT_TRUE(engine::detail::IsUuid(id)) << id;
        // Positions in the 8-4-4-4-12 layout: the third group starts at 8+1+4+1 = 14 and holds the
        // version digit, and the fourth starts at 14+4+1 = 19 and holds the variant digit.
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    }
    // Three ways to be malformed: a last group of 11 digits and not 12, a '+' where a hyphen
    // belongs, and a 'g', which is not a hex digit.
    EXPECT_FALSE(engine::detail::IsUuid("123e4567-e89b-12d3-a456-42661417400"));
    EXPECT_FALSE(engine::detail::IsUuid("123e4567+e89b-12d3-a456-426614174000"));
    EXPECT_FALSE(engine::detail::IsUuid("g23e4567-e89b-12d3-a456-426614174000"));
}

TEST_F(DeviceTest, MemoryFacts) {
    EXPECT_GT(engine::Device::SystemMemoryMb(), 0);
    // The kB value is divided by 1024 and rounded down: 16318244 / 1024 is 15935.8, so 15935. The
    // MemFree line in front has to be skipped. A missing MemTotal line or a value that is not a
    // number gives nullopt, which stays distinct from 0.
    EXPECT_EQ(engine::detail::ParseMemTotalMb("MemFree: 1 kB\nMemTotal:       16318244 kB\n"), 15935);
    EXPECT_EQ(engine::detail::ParseMemTotalMb("MemTotal: 2048 kB"), 2);
    EXPECT_EQ(engine::detail::ParseMemTotalMb("MemFree: 1048576 kB\n"), std::nullopt);
    EXPECT_EQ(engine::detail::ParseMemTotalMb("MemTotal: lots\n"), std::nullopt);
    // This is the value after a reset, before anything has been set.
    EXPECT_EQ(engine::Device::GraphicsMemoryMb(), 1024);
    engine::Device::SetGraphicsMemoryMb(3072);
    EXPECT_EQ(engine::Device::GraphicsMemoryMb(), 3072);
}

TEST_F(DeviceTest, IdentityFacts) {
    EXPECT_EQ(engine::Device::OperatingSystem().rfind("Linux ", 0), 0u) << engine::Device::OperatingSystem();
    // "Linux " has six characters, so a longer text means that something follows the prefix.
    EXPECT_GT(engine::Device::OperatingSystem().size(), 6u);
    EXPECT_FALSE(engine::Device::DeviceName().empty());
    EXPECT_FALSE(engine::Device::DeviceModel().empty());
    EXPECT_EQ(engine::Device::AppId(), "com.tidyhome.game");
    engine::Device::SetAppId("com.example.other");
    EXPECT_EQ(engine::Device::AppId(), "com.example.other");
    EXPECT_FALSE(engine::Device::AppVersion().empty());
    EXPECT_EQ(engine::Device::InternetReachability(), engine::Reachability::ViaLocalArea);
    engine::Device::SetInternetReachability(engine::Reachability::NotReachable);
    EXPECT_EQ(engine::Device::InternetReachability(), engine::Reachability::NotReachable);
}

TEST_F(DeviceTest, OpenUrlAcceptsOnlyHttpAndHttps) {
    std::vector<std::string> hooked;
    engine::Device::SetOpenUrlHook([&](const std::string& url) { hooked.push_back(url); });
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/rate?app=tidyhome&x=1", true},
        {"HTTP://Example.com", true},
        {"http://user@example.com:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--x", false},
        {"ftp://example.com", false},
        {"market://details?id=com.tidyhome.game", true},
        {"market://", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // A fresh capture for each case, so the refusal logged for an earlier URL cannot satisfy
        // the check for a later one.
        engine::log::ScopedCapture capture;
        EXPECT_EQ(engine::Device::OpenURL(c.url), c.opened) << c.url;
        if (c.opened) expected.push_back(c.url);
        else EXPECT_TRUE(capture.Contains("Refused to open URL")) << c.url;
    }
    EXPECT_EQ(hooked, expected);
    EXPECT_EQ(engine::Device::OpenedUrls(), expected);
}

TEST_F(DeviceTest, HeadlessOpenUrlOnlyRecords) {
    engine::Device::SetHeadless(true);
    // Nothing exists at this path. Outside headless mode a missing opener makes OpenURL return
    // false, so the true below shows that no start was attempted.
    engine::Device::SetUrlOpener((folder.Path() / "must-not-run").string());
    EXPECT_TRUE(engine::Device::OpenURL("https://example.com/"));
    EXPECT_EQ(engine::Device::OpenedUrls(), std::vector<std::string>{"https://example.com/"});
}

// The opener gets the URL as one argument, untouched by any shell.
TEST_F(DeviceTest, OpenUrlRunsTheOpenerWithoutAShell) {
    const fs::path opener = folder.Path() / "opener.sh";
    const fs::path result = folder.Path() / "args.txt";
    // The script writes the argument count and the first argument to a temporary name and then
    // renames it. The wait below looks just for the file's existence, so without the rename it
    // could read a half-written result.
    ASSERT_TRUE(engine::AtomicWrite(
        opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"" + result.string() + "\"\n"));
    fs::permissions(opener, fs::perms::owner_all);
    engine::Device::SetHeadless(false);
    engine::Device::SetUrlOpener(opener.string());

    // Packed with characters that a shell would act on. If one evaluated the $(...) part, ${IFS}
    // would become a space and a file named "pwned" would be created.
    const std::string url = "https://example.com/a;b&c|d$(touch${IFS}pwned)'\"`x`";
    ASSERT_TRUE(engine::Device::OpenURL(url));
    // The opener runs detached; wait (bounded) for its output.
    for (int i = 0; i < 500 && !fs::exists(result); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above ends after 500 rounds of 10 ms, about 5 s, and a missing file then fails
    // here. The leading "1" is the argument count: the URL was not split at ';', '&' or '|'.
    EXPECT_EQ(engine::ReadFile(result), "1\n" + url + "\n");
    // A stray file would land in the working directory of whoever created it, so both the test's
    // own directory and the data folder are checked.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(folder.Path() / "pwned"));
}

TEST_F(DeviceTest, MissingOpenerIsReported) {
    engine::Device::SetHeadless(false);
    engine::Device::SetUrlOpener("tidyhome-no-such-opener");
    engine::log::ScopedCapture capture;
    EXPECT_FALSE(engine::Device::OpenURL("https://example.com/"));
    EXPECT_TRUE(capture.Contains("tidyhome-no-such-opener"));
}

TEST_F(DeviceTest, LowMemoryListeners) {
    int first = 0;
    int second = 0;
    int selfRemoving = 0;
    const int firstId = engine::Device::AddLowMemoryListener([&] { ++first; });
    engine::Device::AddLowMemoryListener([&] { ++second; });
    // Declared ahead of the call because the lambda needs the id that the call has yet to return.
    // It is captured by reference and holds the real id by the time the listener runs.
    int selfId = 0;
    // Changes the listener list while it is being walked: it removes itself and then adds another
    // listener. It goes on using its captures after the removal, so the running callback has to
    // stay alive until it returns.
    selfId = engine::Device::AddLowMemoryListener([&] {
        ++selfRemoving;
        engine::Device::RemoveLowMemoryListener(selfId);
        engine::Device::AddLowMemoryListener([&] { ++second; });
    });
    engine::Device::RaiseLowMemory();
    EXPECT_EQ(first, 1);
    // Still 1, so a listener added during a raise is not called until the next raise.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(selfRemoving, 1);

    engine::Device::RemoveLowMemoryListener(firstId);
    engine::Device::RaiseLowMemory();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3) << "the original and the listener added during the first raise";
    EXPECT_EQ(selfRemoving, 1);
}

}  // namespace
