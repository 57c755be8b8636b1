#pragma once
// The key each popup's template is registered under. Value 3 is not a popup of this game.
#include <cstdint>
#include <string>

#include "engine/scene/FieldVisitor.h"

enum class PopupType : int32_t {
    None = 0,
    PopupSettingGame = 1,
    PopupRate = 2,
    PopupNoConnection = 4,
    PopupDailyBonus = 5,
    PopupWin = 6,
    PopupLose = 7,
    PopupAddEnergy = 8,
    PopupUnlimitedEnergy = 9,
    PopupHint = 10,
    PopupUnlockLevelByAd = 11,
    PopupUnlockRoomByAd = 12,
    PopupRevive = 13,
    PopupNextRoom = 14,
};
TH_ENUM_NAMES(PopupType, {0, "None"}, {1, "PopupSettingGame"}, {2, "PopupRate"}, {4, "PopupNoConnection"},
              {5, "PopupDailyBonus"}, {6, "PopupWin"}, {7, "PopupLose"}, {8, "PopupAddEnergy"},
              {9, "PopupUnlimitedEnergy"}, {10, "PopupHint"}, {11, "PopupUnlockLevelByAd"},
              {12, "PopupUnlockRoomByAd"}, {13, "PopupRevive"}, {14, "PopupNextRoom"})

// "PopupWin", ...; the number as text for a value outside the enumeration.
std::string PopupTypeName(PopupType type);
