#pragma once
// LevelPlay banners: the SDK's adaptive banner at the top or bottom of the screen.
#include "ads/AdPosition.h"
#include "ads/BaseLevelPlayAdAdapter.h"

class LevelPlayBannerAdAdapter : public BaseLevelPlayAdAdapter<LevelPlayBannerAdAdapter> {
public:
    std::string_view ClassName() const override { return "LevelPlayBannerAdAdapter"; }
    bool Available() override { return !adUnitId.empty() && ad; }
    // The last position given in "adPosition".
    AdPosition adPosition = AdPosition::Bottom;

protected:
    void InitInternal() override;
    void LoadAdInternal(const std::string& adId) override;
    void ShowInternal() override;
    void HideInternal() override;
    void DestroyInternal() override;
};
