/*
 * Converts between ticks and calendar parts by way of a day count, and between dates and their
 * text form. TryFromParts is the one gate for parts: FromParts and Parse both go through it, so
 * neither can build a date such as February 30. The getters work the other way, splitting the
 * stored ticks again on each call. Inside the day arithmetic a year begins in March, which puts
 * the leap day at its very end.
 */
#include "core/DateTime.h"

#include <cctype>
#include <cstdio>

#include "engine/log/Assert.h"

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day does not shift the
    // start of any month.
    y -= m <= 2;
    // Rounds down for negative years as well: -1 belongs to era -1, where plain division would
    // give 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Five months from March on last 153 days, and the rounding reproduces their lengths: March
    // starts at day 0, April at 31, May at 61.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the year is 1969, era 4, and doe is
    // 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month, day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing. Day 1460 is the leap day closing the fourth year:
    // 1459 / 365 gives 3, where 1460 / 365 would already give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp is 0 for March, so 10 and 11 are January and February, which belong to the next calendar
    // year; the return line adds that year back.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), m, d};
}

// 306 less than the offset above, which counts from March 1 of year 0 instead of January 1 of year
// 1.
constexpr int64_t kDaysYear1To1970 = 719162;

// 1900 has a 28-day February and 2000 a 29-day one. The month must be 1 to 12, as it indexes the
// array.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Expects ticks of zero or more, as does SecondOfDay: / and % round toward zero.
Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / DateTime::TicksPerDay - kDaysYear1To1970); }
int64_t SecondOfDay(int64_t ticks) { return (ticks % DateTime::TicksPerDay) / DateTime::TicksPerSecond; }

}  // namespace

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested ahead of the day, so DaysInMonth is not reached with a month outside its
    // table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysYear1To1970;
    int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    // Even the end of year 9999 is about 3.2e18 ticks, which fits in 64 bits.
    return DateTime(seconds * TicksPerSecond);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    auto value = TryFromParts(year, month, day, hour, minute, second);
    TH_ASSERT(value, "DateTime::FromParts: pass a real date (year 1-9999, month 1-12, valid day and time)");
    return value.value_or(DateTime());
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return static_cast<int>(CivilOf(ticks_).month); }
int DateTime::Day() const { return static_cast<int>(CivilOf(ticks_).day); }
int DateTime::Hour() const { return static_cast<int>(SecondOfDay(ticks_) / 3600); }
int DateTime::Minute() const { return static_cast<int>(SecondOfDay(ticks_) / 60 % 60); }
int DateTime::Second() const { return static_cast<int>(SecondOfDay(ticks_) % 60); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / TicksPerDay + 1) % 7); }

DateTime DateTime::AddSeconds(double seconds) const {
    // Fractions count down to one tick: 0.5 adds 5,000,000. Negative values go back in time.
    return DateTime(ticks_ + static_cast<int64_t>(seconds * static_cast<double>(TicksPerSecond)));
}

std::string DateTime::ToString() const {
    Civil c = CivilOf(ticks_);
    int64_t s = SecondOfDay(ticks_);
    char text[32];
    // March 5, 2024 at 7:08:09 gives "03/05/2024 07:08:09". Ticks below a whole second are not
    // written, so a round trip through Parse loses them.
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", c.month, c.day, c.year, static_cast<int>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return text;
}

namespace {
// Reads 1..maxDigits digits; false when there is none.
bool ReadNumber(std::string_view text, size_t& pos, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    // Stops at maxDigits and leaves further digits unread, so "123/" read with a limit of 2 fails
    // at the separator that follows.
    while (pos < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}
}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    size_t pos = 0;
    int month, day, year, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, 2, month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 2, day) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, year))
        return std::nullopt;
    // A date alone is accepted and means midnight; once anything follows it, hour and minute are
    // required.
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ')) return std::nullopt;
        if (!ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, minute))
            return std::nullopt;
        if (pos < text.size() && (!Expect(text, pos, ':') || !ReadNumber(text, pos, 2, second))) return std::nullopt;
        if (pos != text.size()) return std::nullopt;
    }
    // The steps above check only the form; "02/30/2024" gets this far and is refused here.
    return TryFromParts(year, month, day, hour, minute, second);
}
