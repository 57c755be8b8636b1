#pragma once
// LevelPlay rewarded videos: the ready and the available event both complete a waiting load (the
// first one wins); once one load has succeeded, availability is the SDK's own.
#include "ads/BaseLevelPlayAdAdapter.h"

class LevelPlayRewardedAdAdapter : public BaseLevelPlayAdAdapter<LevelPlayRewardedAdAdapter> {
public:
    std::string_view ClassName() const override { return "LevelPlayRewardedAdAdapter"; }
    bool Available() override;

protected:
    void InitInternal() override;
    void LoadAdInternal(const std::string& adId) override;
    void ShowInternal() override;
};
