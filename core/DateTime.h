#pragma once
// A calendar date and time as ticks of 100 ns since 0001-01-01 00:00:00 (no time zone attached).
// Text form is the game's one fixed culture, "MM/dd/yyyy HH:mm:ss", so saves survive locale changes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

    constexpr DateTime() = default;  // the default date: year 1, tick 0
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    // Parts must name a real date (year 1 to 9999); asserts otherwise.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Empty when the parts do not name a real date and time.
    static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour, int minute, int second);

    int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const { return DateTime(ticks_ + days * TicksPerDay); }

    // "MM/dd/yyyy HH:mm:ss"
    std::string ToString() const;
    // Reads the text form; month, day and hour may have one digit, seconds may be left out.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

private:
    int64_t ticks_ = 0;
};
