#pragma once
// The home and room screens' calls into the ad facade. They go to AdvertisementManager's operations
// when the facade offers them; until it does, straight to the simulated networks (platform::AdStandIn)
// with the facade's callback order: a rewarded success once earned; an interstitial's close, then its
// success when shown or its fail when not. Without a rewarded ad and without a fail callback the
// player gets the facade's "load_ads_fail" toast.
#include <functional>
#include <string>

#include "ads/AdvertisementManager.h"

namespace engine {
class SceneObject;
}

namespace meta::detail {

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

// The home cool-down is the facade's; the close callback runs whether or not an ad showed.
template <class Facade = AdvertisementManager>
void ShowInterstitialAdInHome(const std::string& placement, std::function<void()> onAdCloseEvent,
                              std::function<void()> onAdSuccessEvent, std::function<void()> onAdFailEvent = {}) {
    if constexpr (requires(Facade& f, std::function<void()> a, std::function<void()> b, std::function<void()> c) {
                      f.ShowInterstitialAdInHome(a, b, c);
                  })
        Facade::Instance()->ShowInterstitialAdInHome(std::move(onAdCloseEvent), std::move(onAdSuccessEvent),
                                                     std::move(onAdFailEvent));
    else
        ShowInterstitialWithStandIn(placement, std::move(onAdCloseEvent), std::move(onAdSuccessEvent),
                                    std::move(onAdFailEvent));
}

// Native ads in the home placeholders: nothing shows until the facade has native ads.
void InitNativeAd(engine::SceneObject* placeholder);
void ShowNativeAd(engine::SceneObject* placeholder, float delaySeconds);
void HideNativeAd(engine::SceneObject* placeholder);

}  // namespace meta::detail
