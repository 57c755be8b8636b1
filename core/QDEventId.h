/*
 * Gives each event an explicit number, consecutive from 0 to 17; the dispatcher uses the values as
 * the keys of its callback map.
 */
#pragma once
#include <cstdint>

enum class QDEventId : int32_t {
    RemoteConfig = 0,
    UMPAgree = 1,
    ShowingAds = 2,
    ClosedAds = 3,
    StartGame = 4,
    OnCoinUpdated = 5,
    OnReceivedDailyReward = 6,
    OnWatchAdsDailyReward = 7,
    OnHintFree = 8,
    OnChangeDayOfReceiveReWard = 9,
    OnHintCustomLv = 10,
    OnWinCustomLv = 11,
    OnLoseCustomLv = 12,
    OnBtnAddEnergy = 13,
    OnCountDownTimer = 14,
    OnStopCountDown = 15,
    OnEnergyRecover = 16,
    OnUpdateUIEnergy = 17,
};
