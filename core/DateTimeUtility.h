#pragma once
// Date and time helpers. Dates use the game's one fixed culture (see DateTime): text is
// "MM/dd/yyyy HH:mm:ss" and weeks start on Sunday, whatever the machine's locale says.
#include <string>
#include <string_view>

#include "core/DateTime.h"

class DateTimeUtility {
public:
    static constexpr int kFirstDayOfWeek = 0;  // Sunday

    static DateTime GetNow();     // local wall-clock time
    static DateTime GetUtcNow();
    // The default date (year 1, tick 0) when the text does not parse; never fails outward.
    static DateTime Get(std::string_view text);
    // Midnight of the first day of the week that holds `date`.
    static DateTime LastOfWeek(DateTime date);

    // Clear `builder`, then write mm:ss / hh:mm:ss / "<days>d:<hh>h".
    static void ToMinuteSecond(std::string& builder, int totalSecond);
    static void ToHourMinuteSecond(std::string& builder, int totalSecond);
    static void ToDayHour(std::string& builder, float totalSecond);
};
