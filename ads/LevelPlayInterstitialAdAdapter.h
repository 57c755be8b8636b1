#pragma once
// LevelPlay interstitials: once one load has succeeded, availability is the SDK's own readiness.
#include "ads/BaseLevelPlayAdAdapter.h"

class LevelPlayInterstitialAdAdapter : public BaseLevelPlayAdAdapter<LevelPlayInterstitialAdAdapter> {
public:
    std::string_view ClassName() const override { return "LevelPlayInterstitialAdAdapter"; }
    bool Available() override;

protected:
    void InitInternal() override;
    void LoadAdInternal(const std::string& adId) override;
    void ShowInternal() override;
};
