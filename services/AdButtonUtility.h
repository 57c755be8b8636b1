#pragma once
// When an ad button may show an interstitial, the show itself, and the clock it shares with the ad
// facade (TempData::lastTimeQDButonShowAd, stamped after every full-screen ad).
#include <cstdint>
#include <functional>

#include "core/DateTime.h"

class AdButtonUtility {
public:
    static constexpr const char* kPlacement = "AdButton";

    // Ticks of the local clock when the class was first used (the facade's start stamps the clock).
    static int64_t startPlayTime();
    // The rule chain over the seven remote settings; the first rule that decides ends it.
    static bool ReadyToShowAd(bool forceShowAd);
    static void ShowAds(bool forceShowAd);
    // lastTimeQDButonShowAd = now; saved with the record's next save.
    static void SaveShowAdTime();

    // The local clock (DateTimeUtility::GetNow); tests set another and reset startPlayTime with it.
    static inline std::function<DateTime()> clock;
    static void ResetForTests();

private:
    static DateTime Now();
};
