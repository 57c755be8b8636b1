/*
 * Checks how durations and dates turn into text and back, on which day a week begins, and when the
 * logger writes. The time helpers write into a string owned by the caller, so one buffer passes
 * through every case, while the date tests compare whole DateTime values. The logger test turns on
 * a static switch that stays on after the test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DateTimeUtility.h"
#include "core/Logger.h"
#include "engine/log/Log.h"

namespace {

TEST(DateTimeUtilityTest, TimeTexts) {
    struct Case {
        int seconds;
        const char* minuteSecond;
        const char* hourMinuteSecond;
    };
    // The leading field is not wrapped: 3725 s is 62 min 5 s, so "62:05", or 1 h 2 min 5 s, so
    // "01:02:05". 370000 s shows it growing past two digits.
    const Case cases[] = {
        {0, "00:00", "00:00:00"},     {65, "01:05", "00:01:05"},       {6000, "100:00", "01:40:00"},
        {3725, "62:05", "01:02:05"},  {59, "00:59", "00:00:59"},       {36000, "600:00", "10:00:00"},
        {370000, "6166:40", "102:46:40"},
    };
    // Starts filled, so a helper that appended instead of replacing the text would fail the first
    // case.
    std::string builder = "left over";
    for (const auto& c : cases) {
        DateTimeUtility::ToMinuteSecond(builder, c.seconds);
        EXPECT_EQ(builder, c.minuteSecond) << c.seconds;
        DateTimeUtility::ToHourMinuteSecond(builder, c.seconds);
        EXPECT_EQ(builder, c.hourMinuteSecond) << c.seconds;
    }
    struct DayCase {
        float seconds;
        const char* text;
    };
    // 30 hours is one day and 6 hours, giving "1d:06h"; the day is "00" below one day and unpadded
    // from then on. The odd 59 seconds are dropped.
    for (const auto& c : {DayCase{3600, "00d:01h"}, DayCase{30 * 3600, "1d:06h"}, DayCase{0, "00d:00h"},
                          DayCase{12 * 86400 + 11 * 3600 + 59, "12d:11h"}}) {
        DateTimeUtility::ToDayHour(builder, c.seconds);
        EXPECT_EQ(builder, c.text) << c.seconds;
    }
}

TEST(DateTimeUtilityTest, DatesUseOneFixedTextForm) {
    DateTime date = DateTime::FromParts(2024, 3, 7, 9, 5, 3);
    EXPECT_EQ(date.ToString(), "03/07/2024 09:05:03");
    EXPECT_EQ(DateTimeUtility::Get(date.ToString()), date);
    // Padding and seconds are optional on input; missing seconds read as zero.
    EXPECT_EQ(DateTimeUtility::Get("3/7/2024 9:05"), DateTime::FromParts(2024, 3, 7, 9, 5, 0));

    // Out-of-range fields, a day that February lacks even in a leap year, another field order and
    // trailing text all yield the default date, so failure shows as year 1.
    for (const char* bad : {"", "garbage", "13/01/2024 00:00:00", "02/30/2024 00:00:00", "03/07/2024 25:00:00",
                            "2024-03-07 09:05:03", "03/07/2024 09:05:03 extra"}) {
        EXPECT_EQ(DateTimeUtility::Get(bad), DateTime()) << bad;
        EXPECT_EQ(DateTimeUtility::Get(bad).Year(), 1) << bad;
    }
    EXPECT_EQ(DateTime().ToString(), "01/01/0001 00:00:00");

    DateTime now = DateTimeUtility::GetNow();
    EXPECT_GT(now.Year(), 2000);
    // The text holds whole seconds only, so both sides drop the fraction before they are compared.
    EXPECT_EQ(DateTimeUtility::Get(now.ToString()).Ticks() / DateTime::TicksPerSecond,
              now.Ticks() / DateTime::TicksPerSecond);
}

TEST(DateTimeUtilityTest, WeekStartsOnSundayMidnight) {
    // 2024-03-07 was a Thursday; its week began on Sunday 2024-03-03.
    EXPECT_EQ(DateTime::FromParts(2024, 3, 7, 15, 30, 0).DayOfWeek(), 4);
    // Thursday is day 4 counting from Sunday as 0, so the start lies four days back: 7 - 4 = 3.
    EXPECT_EQ(DateTimeUtility::LastOfWeek(DateTime::FromParts(2024, 3, 7, 15, 30, 0)), DateTime::FromParts(2024, 3, 3));
    EXPECT_EQ(DateTimeUtility::LastOfWeek(DateTime::FromParts(2024, 3, 3, 0, 0, 1)), DateTime::FromParts(2024, 3, 3));
    EXPECT_EQ(DateTimeUtility::LastOfWeek(DateTime::FromParts(2024, 3, 9, 23, 59, 59)), DateTime::FromParts(2024, 3, 3));
}

TEST(LoggerTest, WritesOnlyWhileEnabledAndFormatsPlaceholders) {
    engine::log::ScopedCapture capture;
    Logger::enableLog = false;
    Logger::Error("AdmobBanner hidden");
    EXPECT_FALSE(capture.Contains("AdmobBanner"));
    Logger::enableLog = true;
    // Doubled braces stand for literal ones, so {{0}} prints as {0} and is not replaced by "Load".
    Logger::ErrorFormat("{0} failed {1} times {{0}}", "Load", 3);
    EXPECT_TRUE(capture.Contains("Load failed 3 times {0}"));
    Logger::Info("AdmobBanner Destroying Admob banner view.");
    EXPECT_TRUE(capture.Contains("Destroying Admob banner view."));
}

}  // namespace
