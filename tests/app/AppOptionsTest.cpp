// The command line: every option parses, bad ones are refused with a reason.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/AppOptions.h"

using app::AppOptions;

namespace {

// Feeds argument lists to AppOptions::Parse and checks both outcomes: a filled set of options, or
// an empty optional with the reason in error. Two tests cover accepted lines and the defaults, one
// holds the usage text to the option list, and a table of bad lines runs through one parameterized
// test. This wrapper lets a test write its arguments as a braced list.
std::optional<AppOptions> Parse(std::vector<std::string_view> args, std::string& error) {
    return AppOptions::Parse(args, error);
}

TEST(AppOptions, EveryOptionTogether) {
    std::string error;
    // Values come in both accepted forms here: as the next argument (--frames 600) and joined by
    // an equals sign (--seconds=12.5).
    auto o = Parse({"--headless", "--frames", "600", "--seconds=12.5", "--data-dir", "/tmp/x", "--level", "kitchen:3",
                    "--autoplay", "--script", "s.json", "--screenshot", "shot.png", "--at", "2", "--settings", "set.json",
                    "--verbose"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 600u);
    EXPECT_EQ(o->seconds, 12.5);
    EXPECT_EQ(o->dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o->level, "kitchen:3");
    EXPECT_TRUE(o->autoplay);
    EXPECT_EQ(o->script, std::filesystem::path("s.json"));
    EXPECT_EQ(o->screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(o->screenshotAt, 2.0);
    EXPECT_EQ(o->settings, std::filesystem::path("set.json"));
    EXPECT_TRUE(o->verbose);
    EXPECT_FALSE(o->help);
}

TEST(AppOptions, DefaultsAndLevelByClass) {
    std::string error;
    auto none = Parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    // These fields are optionals, so the test is for presence: a limit given as 0 would count as
    // set.
    EXPECT_FALSE(none->frames || none->seconds || none->dataDir || none->level || none->script);
    // A level without a colon is accepted as well and kept exactly as typed.
    auto byClass = Parse({"--level", "LevelKitchen_2"}, error);
    ASSERT_TRUE(byClass) << error;
    EXPECT_EQ(byClass->level, "LevelKitchen_2");
}

TEST(AppOptions, UsageListsEveryOption) {
    const std::string usage = AppOptions::Usage();
    for (const char* option : {"--headless", "--frames N", "--seconds S", "--data-dir DIR", "--level ROOM:N|CLASS",
                               "--autoplay", "--script FILE", "--screenshot FILE.png", "--at S", "--settings FILE",
                               "--verbose", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

struct BadLine {
    std::vector<std::string_view> args;
    // A fragment of the expected reason, not the whole text.
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the command line of a failing case
// instead of the struct's raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
    for (size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class BadCommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(Parse(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// An option is not swallowed as another's value: in "--frames --headless" the count is missing.
// "-5" with its single dash does reach --frames as a value and is refused as a number. An empty
// value, as in "--data-dir=", counts as missing.
INSTANTIATE_TEST_SUITE_P(
    App, BadCommandLine,
    ::testing::Values(BadLine{{"--fast"}, "unknown option --fast"},
                      BadLine{{"headless"}, "unexpected argument \"headless\""},
                      BadLine{{"--frames"}, "--frames needs a frame count"},
                      BadLine{{"--frames", "--headless"}, "--frames needs a frame count"},
                      BadLine{{"--frames", "ten"}, "whole number of frames, not \"ten\""},
                      BadLine{{"--frames", "-5"}, "whole number of frames"},
                      BadLine{{"--frames=2.5"}, "whole number of frames"},
                      BadLine{{"--seconds", "-1"}, "number of seconds"},
                      BadLine{{"--seconds", "inf"}, "number of seconds"},
                      BadLine{{"--level", "kitchen:0"}, "ROOM:N (N from 1)"},
                      BadLine{{"--level", "kit chen"}, "ROOM:N"},
                      BadLine{{"--screenshot", "shot.jpg"}, "a .png file"},
                      BadLine{{"--at", "3"}, "--at needs --screenshot"},
                      BadLine{{"--headless=yes"}, "--headless takes no value"},
                      BadLine{{"--frames", "1", "--frames", "2"}, "--frames is given twice"},
                      BadLine{{"--data-dir="}, "--data-dir needs a folder"}));

}  // namespace
