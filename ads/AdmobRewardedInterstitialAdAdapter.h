/*
 * Connects the rewarded interstitial ad type to the base adapter: LoadAdInternal instantiates
 * LoadFullScreen for it, the strings name the adapter and its format, and the remaining overrides
 * work on the ad once it is held.
 */
#pragma once
// AdMob rewarded interstitial ads: the reward is passed on to rewardToUser.
#include <memory>
#include <string>

#include "ads/BaseAdmobAdAdapter.h"

class AdmobRewardedInterstitialAdAdapter : public BaseAdmobAdAdapter<std::shared_ptr<platform::admob::RewardedInterstitialAd>, AdmobRewardedInterstitialAdAdapter> {
public:
    std::string_view ClassName() const override { return "AdmobRewardedInterstitialAdAdapter"; }
    std::string AdType() const override { return "REWARDED_INTERSTITIAL"; }
    bool Available() override;

protected:
    void LoadAdInternal(const std::string& adId) override { LoadFullScreen<platform::admob::RewardedInterstitialAd>(adId); }
    void ShowInternal() override;
    void DestroyInternal() override;
};
