// Vibrator over the phone's vibration stand-in: what each call leaves on the phone, and a failing
// service logged instead of thrown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Vibrator.h"
#include "engine/log/Log.h"
#include "platform/Haptics.h"

namespace {

// Runs a table of call sequences against the scripted phone and compares what it recorded with
// each row's expectations; the record is static and outlives a test, so the fixture resets it on
// both sides.
class VibratorTest : public ::testing::Test {
protected:
    VibratorTest() {
        platform::Haptics::Reset();
        platform::Haptics::SetMode(platform::Haptics::Mode::Scripted);
    }
    ~VibratorTest() override { platform::Haptics::Reset(); }
};

TEST_F(VibratorTest, CallsReachThePhoneAndAFailingServiceIsLogged) {
    struct Case {
        const char* name;
        const char* failure;
        std::vector<long> vibrate;
        int cancels;
        std::vector<int> vibrations;
        int cancellations;
        const char* logLine;
    };
    // Times of 0 or less never reach the phone, and 5'000'000'000 arrives held at 2147483647,
    // where plain narrowing to a 32-bit int would give 705032704.
    const Case cases[] = {
        {"vibrate and cancel", "", {100, 250}, 1, {100, 250}, 1, nullptr},
        {"nothing for no time", "", {0, -5}, 0, {}, 0, nullptr},
        {"longer than an int", "", {5'000'000'000L}, 0, {2147483647}, 0, nullptr},
        {"failing service", "no vibrator", {100}, 1, {}, 0, "Vibrator: vibrate failed: no vibrator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a reset per row, the first row's 100 and 250 would still be recorded in the
        // second, which expects none.
        platform::Haptics::Reset();
        platform::Haptics::SetMode(platform::Haptics::Mode::Scripted);
        platform::Haptics::SetFailure(c.failure);
        engine::log::ScopedCapture capture;
        for (long ms : c.vibrate) Vibrator::Vibrate(ms);
        for (int i = 0; i < c.cancels; ++i) Vibrator::Cancel();
        EXPECT_EQ(platform::Haptics::Vibrations(), c.vibrations);
        EXPECT_EQ(platform::Haptics::Cancellations(), c.cancellations);
        // A row with a log line must also cancel at least once and fail with "no vibrator", since
        // the cancel text is fixed here.
        if (c.logLine) {
            EXPECT_TRUE(capture.Contains(c.logLine));
            EXPECT_TRUE(capture.Contains("Vibrator: cancel failed: no vibrator"));
        }
    }
    EXPECT_TRUE(Vibrator::IsAndroid());
}

}  // namespace
