#pragma once
// The ad facade the game calls. Until the ad mediation exists it shows the simulated networks'
// ads (platform::AdStandIn) with the facade's callback order, and records every request, in order,
// so callers can be checked. Every show names its placement ("GamePlay_Hint", "GameWin_NextLevel").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSingleton.h"

class AdvertisementManager : public popup::SceneSingleton<AdvertisementManager> {
public:
    using Callback = std::function<void()>;

    std::string_view TypeName() const override { return "AdvertisementManager"; }

    // The banner at the bottom of the screen; asked for whenever play starts or resumes.
    void ShowBannerAd();
    void HideBannerAd();
    // The medium-rectangle ad over the banner's place (the unlock popups show it while open).
    void ShowMrecAdOverBanner();
    void HideMrecAd();

    // Rewarded: success once the reward is earned; fail when nothing could be shown. Without a fail
    // callback a failure shows the "load_ads_fail" toast.
    void ShowRewardedAd(const std::string& placement, Callback onAdSuccessEvent, Callback onAdFailEvent = {});
    // Interstitials: close, then success, when one was shown; close, then fail, when none was.
    void ShowInterstitialAd(const std::string& placement, Callback onAdCloseEvent, Callback onAdSuccessEvent = {},
                            Callback onAdFailEvent = {});
    void ShowInterstitialAdInHome(const std::string& placement, Callback onAdCloseEvent,
                                  Callback onAdSuccessEvent = {}, Callback onAdFailEvent = {});
    void ShowInterstitialAdInGamePlay(const std::string& placement, Callback onAdCloseEvent,
                                      Callback onAdSuccessEvent = {}, Callback onAdFailEvent = {});

    // An interstitial is ready to show.
    bool IsInterstitialAvailable() const;

    // Names of the operations called so far ("ShowBannerAd", "ShowRewardedAd:GamePlay_Hint"), oldest first.
    std::vector<std::string> calls;
    size_t CallCount(std::string_view name) const;
};
