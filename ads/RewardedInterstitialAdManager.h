#pragma once
// The rewarded-interstitial ad format: the base manager over the AdMob adapter.
#include "ads/BaseAdManager.h"
#include "engine/scene/ComponentRegistry.h"

class RewardedInterstitialAdManager : public BaseAdManager<RewardedInterstitialAdManager> {
public:
    TH_COMPONENT(RewardedInterstitialAdManager)
    AdAdapterInterface* InitAdapters(AdNetwork network) override;
};
