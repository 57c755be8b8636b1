#pragma once
// The gameplay screen's calls into the ad facade. They go to AdvertisementManager's rewarded and
// in-game interstitial operations when the facade offers them; until it does, straight to the
// simulated networks (platform::AdStandIn) with the facade's callback order: a rewarded success
// once earned, an interstitial's close then success when shown, close then fail when not.
#include <functional>
#include <string>

#include "ads/AdvertisementManager.h"

namespace gameplay::detail {

// Without the facade's operation: the stand-in shows it (placement names the request in its log).
void ShowRewardedWithStandIn(const std::string& placement, std::function<void()> onAdSuccessEvent,
                             std::function<void()> onAdFailEvent);
void ShowInterstitialWithStandIn(const std::string& placement, std::function<void()> onAdCloseEvent,
                                 std::function<void()> onAdSuccessEvent, std::function<void()> onAdFailEvent);

template <class Facade = AdvertisementManager>
void ShowRewardedAd(const std::string& placement, std::function<void()> onAdSuccessEvent,
                    std::function<void()> onAdFailEvent = {}) {
    if constexpr (requires(Facade& f, std::function<void()> a, std::function<void()> b) { f.ShowRewardedAd(a, b); })
        Facade::Instance()->ShowRewardedAd(std::move(onAdSuccessEvent), std::move(onAdFailEvent));
    else
        ShowRewardedWithStandIn(placement, std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

template <class Facade = AdvertisementManager>
void ShowInterstitialAdInGamePlay(const std::string& placement, std::function<void()> onAdCloseEvent,
                                  std::function<void()> onAdSuccessEvent, std::function<void()> onAdFailEvent = {}) {
    if constexpr (requires(Facade& f, std::function<void()> a, std::function<void()> b, std::function<void()> c) {
                      f.ShowInterstitialAdInGamePlay(a, b, c);
                  })
        Facade::Instance()->ShowInterstitialAdInGamePlay(std::move(onAdCloseEvent), std::move(onAdSuccessEvent),
                                                         std::move(onAdFailEvent));
    else
        ShowInterstitialWithStandIn(placement, std::move(onAdCloseEvent), std::move(onAdSuccessEvent),
                                    std::move(onAdFailEvent));
}

}  // namespace gameplay::detail
