/*
 * Passes the gameplay screen's ad requests on to the AdvertisementManager singleton, moving the
 * callbacks along; a fail callback that is left out arrives as an empty function.
 */
#pragma once
// The gameplay screen's calls into the ad facade, with their placements.
#include <functional>
#include <string>

#include "ads/AdvertisementManager.h"

namespace gameplay::detail {

inline void ShowRewardedAd(const std::string& placement, std::function<void()> onAdSuccessEvent,
                           std::function<void()> onAdFailEvent = {}) {
    AdvertisementManager::Instance()->ShowRewardedAd(placement, std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

// The callbacks share one type, so a swapped order still compiles: close comes first, then
// success, then fail.
inline void ShowInterstitialAdInGamePlay(const std::string& placement, std::function<void()> onAdCloseEvent,
                                         std::function<void()> onAdSuccessEvent,
                                         std::function<void()> onAdFailEvent = {}) {
    AdvertisementManager::Instance()->ShowInterstitialAdInGamePlay(placement, std::move(onAdCloseEvent),
                                                                   std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

}  // namespace gameplay::detail
