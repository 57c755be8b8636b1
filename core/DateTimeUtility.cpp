/*
 * Reads the system clock into DateTime values, finds the start of a week, and writes durations as
 * padded text. Both clock readers share FromClock and differ only in the time zone applied. The
 * duration writers replace whatever the caller's string held, so one string can be used again and
 * again.
 */
#include "core/DateTimeUtility.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

DateTime FromClock(bool local) {
    auto now = std::chrono::system_clock::now();
    auto sinceEpoch = now.time_since_epoch();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    if (local)
        localtime_r(&seconds, &parts);
    else
        gmtime_r(&seconds, &parts);
    // The broken-down time stops at whole seconds, so the rest comes from the same clock reading:
    // a quarter of a second adds 2,500,000 ticks.
    auto subTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() % 1'000'000'000 / 100;
    if (subTicks < 0) subTicks += DateTime::TicksPerSecond;
    // tm_sec may be 60 on a leap second; the date type stops at 59.
    auto base = DateTime::TryFromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                                       parts.tm_min, parts.tm_sec > 59 ? 59 : parts.tm_sec);
    return base ? DateTime(base->Ticks() + subTicks) : DateTime();
}

// "00" for 0, one leading zero for 1..9, the plain number otherwise.
void AppendPart(std::string& out, long long value) {
    if (value == 0)
        out += "00";
    else if (value >= 1 && value <= 9)
        out += "0" + std::to_string(value);
    else
        out += std::to_string(value);
}

}  // namespace

DateTime DateTimeUtility::GetNow() { return FromClock(true); }
DateTime DateTimeUtility::GetUtcNow() { return FromClock(false); }

// Unreadable text gives the default date, with no other sign of failure.
DateTime DateTimeUtility::Get(std::string_view text) { return DateTime::Parse(text).value_or(DateTime()); }

DateTime DateTimeUtility::LastOfWeek(DateTime date) {
    // Adding 7 keeps the remainder from going negative, so back is 0 to 6. A date on the first day
    // of the week gives its own midnight.
    int back = (date.DayOfWeek() - kFirstDayOfWeek + 7) % 7;
    DateTime midnight = date.Date();
    // The first week of year 1 has no earlier Sunday: stay at the start of time.
    if (midnight.Ticks() < back * DateTime::TicksPerDay) return DateTime();
    return midnight.AddDays(-back);
}

void DateTimeUtility::ToMinuteSecond(std::string& builder, int totalSecond) {
    builder.clear();
    // Minutes do not roll over into hours: 3725 seconds gives "62:05".
    AppendPart(builder, totalSecond / 60);
    builder += ':';
    AppendPart(builder, totalSecond % 60);
}

void DateTimeUtility::ToHourMinuteSecond(std::string& builder, int totalSecond) {
    builder.clear();
    // Splitting off the hours first keeps the minutes below 60: 3725 seconds gives "01:02:05".
    int rest = totalSecond % 3600;
    AppendPart(builder, totalSecond / 3600);
    builder += ':';
    AppendPart(builder, rest / 60);
    builder += ':';
    AppendPart(builder, rest % 60);
}

void DateTimeUtility::ToDayHour(std::string& builder, float totalSecond) {
    builder.clear();
    const double seconds = totalSecond;
    auto days = static_cast<long long>(std::trunc(seconds / 86400.0));
    // Hours are what remains after whole days: 90000 seconds gives "1d:01h". Days from 1 to 9 get
    // no leading zero, unlike the hours.
    auto hours = static_cast<long long>(std::trunc((seconds - static_cast<double>(days) * 86400.0) / 3600.0));
    if (days == 0)
        builder += "00";
    else
        builder += std::to_string(days);
    builder += "d:";
    AppendPart(builder, hours);
    builder += 'h';
}
