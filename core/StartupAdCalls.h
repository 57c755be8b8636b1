#pragma once
// The ad facade operations the start-up and the scene loads call, behind replaceable functions so
// the ad module can route them to its facade. Until it installs them: no app-open ad is ever
// available (its failure action runs at once), hiding the banner does nothing, showing it goes to
// AdvertisementManager::ShowBannerAd, and showOpenAdAtStart is its built-in default, false.
#include <functional>

class StartupAdCalls {
public:
    using Action = std::function<void()>;

    // AdvertisementRemoteConfigHandler::showOpenAdAtStart.
    static inline std::function<bool()> showOpenAdAtStart;
    // AdvertisementManager::ShowAppOpenAd: exactly one of the two actions runs for each call.
    static inline std::function<void(Action onAdCloseEvent, Action onAdFailEvent)> showAppOpenAd;
    static inline Action hideBannerAd;
    static inline Action showBannerAd;

    static bool ShowOpenAdAtStart();
    // A facade that throws counts as an ad that could not be shown.
    static void ShowAppOpenAd(Action onAdCloseEvent, Action onAdFailEvent);
    static void HideBannerAd();
    static void ShowBannerAd();

    // Back to the stand-in behaviour above.
    static void Reset();
};
