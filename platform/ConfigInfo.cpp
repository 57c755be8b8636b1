/*
 * Turns the fetch record's enums and times into text.
 */
#include "platform/ConfigInfo.h"

#include <ctime>

namespace platform {

std::string_view LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    // Reached only by a value outside the enum, for example one cast from an integer.
    return "Failure";
}

std::string_view FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::None: return "None";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: return "Error";
    }
    return "None";
}

// gmtime_r fills the local struct, so calls share no buffer. A default time_point, meaning no
// fetch yet, gives "1970-01-01 00:00:00".
std::string ConfigInfo::FormatTime(Clock::time_point time) {
    const std::time_t seconds = Clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace platform
