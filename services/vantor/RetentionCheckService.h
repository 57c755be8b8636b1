#pragma once
// The retention check: on the first start of each local day a retention record (whole days since the
// first login) is queued once the SDK init has succeeded. "LATEST_DATE" (local date-time of the last
// start reported) moves forward only when that record is queued, so a day whose record never left
// (init failed, the process ended first) is reported at a later start.
#include <string>

namespace Vantor {

class RetentionCheckService {
public:
    static constexpr const char* kLatestDateKey = "LATEST_DATE";

    // After-first-scene hook.
    static void Init();
    static void Refresh();
    static std::string FirstLoginDate();
    // Whole local days from the first login to today, 0 when today is not later. Any thread.
    static int Retention();
    static int Retention(const std::string& firstLoginDate);
    // Today is later than the day of "LATEST_DATE" (the first login when absent).
    static bool RetentionChanged();
};

}  // namespace Vantor
