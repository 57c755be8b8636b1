#pragma once
// The game's remote settings; the remote keys are the field names. The statics hold the built-in
// values until a fetch delivers others, so every reader works offline.
#include <optional>

#include "core/BaseRemoteConfigHandler.h"
#include "core/TimeLimit.h"

class GameRemoteConfigHandler : public BaseRemoteConfigHandler {
public:
    static constexpr const char* kTimeLimitPrefsKey = "cf_timeLimit";

    static inline int level_check_internet = 10;
    static inline int coin_reward = 300;
    static inline bool useIAR = false;
    static inline bool tool_effect = false;
    // None until the first GetDefaults (or CurrentTimeLimit) fills it from the cache or the built-in table.
    static inline std::optional<TimeLimit> cf_timeLimit;

    // The four scalar values as they are now, then the time-limit table: the cached text (checked)
    // when it holds a valid row, else the table already in force, else the built-in one.
    RemoteConfigDefaults GetDefaults() override;
    // Copies the activated values; a value of the wrong type keeps the earlier one (logged). A valid
    // cf_timeLimit text replaces the table and the cache; an invalid one leaves both as they were.
    void HandleData(platform::RemoteConfigService& remoteConfig) override;

    // The table in force, filled as GetDefaults does when still none.
    static const TimeLimit& CurrentTimeLimit();
    // Back to the built-in values (tests).
    static void ResetStatics();

private:
    static void LoadCachedTimeLimit();
};
