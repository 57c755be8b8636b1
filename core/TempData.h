#pragma once
// Counters and flags kept between sessions; lastTimeQDButonShowAd is the interstitial and ad-button clock.
#include <cstdint>

struct TempData {
    TempData();  // stamps lastTimeQDButonShowAd with the current local time

    int rewardedVideoCount = 0;
    int64_t lastTimeQDButonShowAd = 0;  // local clock ticks of 100 ns since year 1
    int winLevelCount = 0;
    int loseLevelCount = 0;
    int earnedGemCount = 0;
    bool push_earnedGemCount_event = false;
    bool push_retention_day7 = false;
    bool push_retention_day5 = false;
    bool push_retention_day3 = false;
};
