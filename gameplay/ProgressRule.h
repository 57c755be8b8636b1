#pragma once
// What winning or skipping the current level does to the saved record: which level and room become
// completed, unlocked and current, and the flags that make the room and home screens play their
// completion animations. The gameplay screen's win and skip and the lose popup's skip all use it.
#include "core/LevelType.h"

class PlayerData;

class ProgressRule {
public:
    // With R = currentRoom, L = currentLevel: nothing when R is completed (returns false, nothing saved).
    // Else, when L is not completed, L is marked completed and the first level of R by ascending id
    // that is not completed becomes current and unlocked; when there is none and R is not HouseWork,
    // R is completed, showUnlockRoomAnim / showUnlockHomeRoomAnim / unlockRoomType = R are set and
    // the first room by ascending type that is not unlocked becomes current (level 1),
    // unlockNextRoomType and unlocked. Then the record is saved (returns true).
    static bool Apply(PlayerData& data);

    // After a skip (or the win popup's next): when the room was just completed, the current pair goes
    // back to (room, level) in memory, so the room screen shows that room and plays its effect.
    static void RestorePairWhenRoomCompleted(PlayerData& data, LevelType room, int level);
};
