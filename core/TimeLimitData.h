#pragma once
// One row of the remote time-limit table; room -1 with level -1 is the wildcard row.
struct TimeLimitData {
    int room = -1;   // LevelType value
    int level = -1;  // level index within the room
    int time = 0;    // seconds
    bool operator==(const TimeLimitData&) const = default;
};
