#pragma once
// The ad facade operations the start-up and the scene loads call. Each goes to the ad facade
// (AdvertisementManager, and AdvertisementRemoteConfigHandler::showOpenAdAtStart) unless a test
// installs a replacement function here.
#include <functional>

class StartupAdCalls {
public:
    using Action = std::function<void()>;

    // Replaces AdvertisementRemoteConfigHandler::showOpenAdAtStart.
    static inline std::function<bool()> showOpenAdAtStart;
    // Replaces AdvertisementManager::ShowAppOpenAd; exactly one of the two actions runs for each call.
    static inline std::function<void(Action onAdCloseEvent, Action onAdFailEvent)> showAppOpenAd;
    static inline Action hideBannerAd;
    static inline Action showBannerAd;

    static bool ShowOpenAdAtStart();
    // A facade that throws counts as an ad that could not be shown.
    static void ShowAppOpenAd(Action onAdCloseEvent, Action onAdFailEvent);
    static void HideBannerAd();
    static void ShowBannerAd();

    // Back to the facade.
    static void Reset();
};
