/*
 * Binds the shared full-screen loading to the interstitial ad type: LoadAdInternal only picks the
 * type LoadFullScreen is instantiated with, and the other overrides work on the ad once it is
 * held.
 */
#pragma once
// AdMob interstitial ads.
#include <memory>
#include <string>

#include "ads/BaseAdmobAdAdapter.h"

class AdmobInterstitialAdAdapter : public BaseAdmobAdAdapter<std::shared_ptr<platform::admob::InterstitialAd>, AdmobInterstitialAdAdapter> {
public:
    std::string_view ClassName() const override { return "AdmobInterstitialAdAdapter"; }
    std::string AdType() const override { return "INTERSTITIAL"; }
    bool Available() override;

protected:
    void LoadAdInternal(const std::string& adId) override { LoadFullScreen<platform::admob::InterstitialAd>(adId); }
    void ShowInternal() override;
    void DestroyInternal() override;
};
