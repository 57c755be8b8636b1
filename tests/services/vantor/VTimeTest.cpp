#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "services/vantor/VTime.h"

namespace {

using Vantor::VTime;

// Sets TZ (a POSIX rule, so no zone database is needed) for one test and puts the old one back.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedZone() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(VTimeTest, ADateIsLocalMidnightOfThatDayInTheZone) {
    struct Case {
        const char* zone;
        const char* text;
        int64_t millis;
        const char* day;  // the day that instant is in, in the zone
    };
    const Case cases[] = {
        {"UTC0", "2026-12-29", 1'798'502'400'000, "2026-12-29"},
        {"UTC0", "2026-12-29 10:15:00+01:00", 1'798'502'400'000, "2026-12-29"},  // a time after the date is ignored
        {"UTC0", "1969-12-31", -86'400'000, "1969-12-31"},
        {"UTC0", "2026-02-31", 1'772'496'000'000, "2026-03-03"},               // runs into March, as the C library does
        {"IST-5:30", "2026-12-29", 1'798'482'600'000, "2026-12-29"},           // midnight there is 18:30 UTC the day before
        {"EST5EDT,M3.2.0,M11.1.0", "2026-03-08", 1'772'946'000'000, "2026-03-08"},  // winter time at midnight
        {"EST5EDT,M3.2.0,M11.1.0", "2026-03-09", 1'773'028'800'000, "2026-03-09"},  // summer time: the day had 23 hours
    };
    for (const Case& c : cases) {
        ScopedZone zone(c.zone);
        EXPECT_EQ(VTime::StringToDate(c.text), c.millis) << c.zone << " " << c.text;
        EXPECT_EQ(VTime::DateToString(c.millis), c.day) << c.zone << " " << c.text;
    }
}

TEST(VTimeTest, TextThatIsNoDateGivesNone) {
    for (const char* text : {"", "2026-12", "2026-13-01", "2026-00-10", "2026-12-32", "2026-12-00", "yesterday!"})
        EXPECT_EQ(VTime::StringToDate(text), std::nullopt) << text;
}

}  // namespace
