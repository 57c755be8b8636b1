#include "meta/detail/MetaAds.h"

#include <utility>

#include "ads/AdvertisementManager.h"

namespace meta::detail {

void ShowRewardedAd(const std::string& placement, std::function<void()> onAdSuccessEvent,
                    std::function<void()> onAdFailEvent) {
    AdvertisementManager::Instance()->ShowRewardedAd(placement, std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

void ShowInterstitialAdInHome(const std::string& placement, std::function<void()> onAdCloseEvent,
                              std::function<void()> onAdSuccessEvent, std::function<void()> onAdFailEvent) {
    AdvertisementManager::Instance()->ShowInterstitialAdInHome(placement, std::move(onAdCloseEvent),
                                                               std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

void InitNativeAd(engine::SceneObject*) {}
void ShowNativeAd(engine::SceneObject*, float) {}
void HideNativeAd(engine::SceneObject*) {}

}  // namespace meta::detail
