#pragma once
// The remote-configuration store's record of its last fetch.
#include <chrono>
#include <string>
#include <string_view>

namespace platform {

enum class LastFetchStatus { Success, Failure, Pending };
// None when the last fetch did not fail, or failed for another reason than these.
enum class FetchFailureReason { None, Throttled, Error };

std::string_view LastFetchStatusName(LastFetchStatus status);
std::string_view FetchFailureReasonName(FetchFailureReason reason);

struct ConfigInfo {
    using Clock = std::chrono::system_clock;
    // Before any fetch: a failure without a reason and no fetch time.
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    Clock::time_point fetchTime{};          // of the last successful fetch
    Clock::time_point throttledEndTime{};   // fetches fail as throttled until then

    // UTC, "2024-05-01 10:00:00".
    static std::string FormatTime(Clock::time_point time);
};

}  // namespace platform
