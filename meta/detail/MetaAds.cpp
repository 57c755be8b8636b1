/*
 * Forwards the home screens' ad requests to the single AdvertisementManager, handing the callbacks
 * on and fixing the native layout to NativeAdUIType::Home. Callers thus depend on neither the ad
 * headers nor the layout type.
 */
#include "meta/detail/MetaAds.h"

#include <utility>

#include "ads/AdvertisementManager.h"
#include "ads/NativeAdManager.h"

namespace meta::detail {

void ShowRewardedAd(const std::string& placement, std::function<void()> onAdSuccessEvent,
                    std::function<void()> onAdFailEvent) {
    // An empty fail callback is passed on as it is, which leaves the handling of a failure to the
    // facade.
    AdvertisementManager::Instance()->ShowRewardedAd(placement, std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

void ShowInterstitialAdInHome(const std::string& placement, std::function<void()> onAdCloseEvent,
                              std::function<void()> onAdSuccessEvent, std::function<void()> onAdFailEvent) {
    AdvertisementManager::Instance()->ShowInterstitialAdInHome(placement, std::move(onAdCloseEvent),
                                                               std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

void InitNativeAd(engine::SceneObject* placeholder) {
    AdvertisementManager::Instance()->InitNativeAd(placeholder, NativeAdUIType::Home);
}

void ShowNativeAd(engine::SceneObject* placeholder, float delaySeconds) {
    AdvertisementManager::Instance()->ShowNativeAd(placeholder, NativeAdUIType::Home, delaySeconds);
}

void HideNativeAd(engine::SceneObject* placeholder) {
    // The manager is looked up by placeholder, so pass the object used for the init and show
    // calls; when none is found, hiding does nothing.
    if (NativeAdManager* manager = AdvertisementManager::Instance()->GetNativeAdManager(placeholder)) manager->Destroy();
}

}  // namespace meta::detail
