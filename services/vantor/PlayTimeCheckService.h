#pragma once
// The session timer: at every game stop a session record ("USER_TOTAL_TIME") of the time played since
// the start or the last continue, measured on the monotonic clock (never negative), queued and saved,
// then posted at once. Main thread.
#include <cstdint>

namespace Vantor {

class PlayTimeCheckService {
public:
    static constexpr const char* kGameMode = "USER_TOTAL_TIME";

    // After-first-scene hook.
    static void Init();
    // Unix seconds of the run's start (set once by Init; now when Init has not run).
    static int64_t SessionStartTime();
    // Game stop: the session record.
    static void SaveTotalTime();

    static void Reset();
};

}  // namespace Vantor
