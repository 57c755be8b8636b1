#pragma once
// Saved progress of one level.
struct DataLevel {
    int id = 0;           // the level's index within its room
    int globalIndex = 0;
    int timeLimit = 0;    // copied from the table when the entry is made; play uses the table's value
    bool unlocked = false;
    bool completed = false;
    int stars = 0;
};
