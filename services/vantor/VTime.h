#pragma once
// The SDK's clock and date texts. Tests may pin the wall clock (any thread reads it safely).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vantor {

class VTime {
public:
    static int64_t CurrentTimeMillis();  // UTC Unix time
    static int64_t CurrentTimeSec();
    static int64_t CurrentTimeNano();  // a monotonic timer, not wall time
    // Milliseconds of a clock that never goes back (setting the wall clock does not move it): the
    // measure of intervals and durations. Under a fake clock only AdvanceFakeMillis moves it.
    static int64_t MonotonicMillis();
    // "yyyy-MM-dd" of a Unix time in milliseconds, in local time.
    static std::string DateToString(int64_t unixMillis);
    // "yyyy-MM-dd" (optionally followed by a time) -> local midnight of that day in Unix ms; none when
    // the text is not a date.
    static std::optional<int64_t> StringToDate(std::string_view text);
    // Whole days since 1970-01-01 UTC.
    static int64_t DateSinceEpoch(int64_t unixMillis) { return unixMillis / 86'400'000; }
    // Local date-time as the SDK stores dates: "yyyy-MM-dd HH:mm:ss+hh:mm".
    static std::string LocalDateTimeText(int64_t unixMillis);

    // Tests: a fixed wall clock (none: the real one). Setting it is a clock set by hand: the
    // monotonic clock stays where it was.
    static void SetFakeNowMillis(std::optional<int64_t> unixMillis);
    // Tests: time passes, on both clocks.
    static void AdvanceFakeMillis(int64_t millis);
};

}  // namespace Vantor
