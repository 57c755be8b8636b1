/*
 * Ties the shared full-screen loading to the rewarded ad type: LoadAdInternal just selects the
 * template type, while the availability, show and destroy overrides deal with the loaded ad
 * directly.
 */
#pragma once
// AdMob rewarded ads: the reward is passed on to rewardToUser.
#include <memory>
#include <string>

#include "ads/BaseAdmobAdAdapter.h"

class AdmobRewardedAdAdapter : public BaseAdmobAdAdapter<std::shared_ptr<platform::admob::RewardedAd>, AdmobRewardedAdAdapter> {
public:
    std::string_view ClassName() const override { return "AdmobRewardedAdAdapter"; }
    std::string AdType() const override { return "REWARDED_VIDEO"; }
    bool Available() override;

protected:
    void LoadAdInternal(const std::string& adId) override { LoadFullScreen<platform::admob::RewardedAd>(adId); }
    void ShowInternal() override;
    void DestroyInternal() override;
};
