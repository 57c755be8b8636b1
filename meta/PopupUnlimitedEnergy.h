#pragma once
// Grants unlimited energy on the third press of its button (the count shows "n/3"): the energy
// becomes the largest 32-bit value, the unlimited time is stamped, OnUpdateUIEnergy is raised and the
// popup closes. The count lives in the instance: a new popup starts again at 0, and presses after
// the third change nothing.
#include "engine/ui/Text.h"
#include "meta/PopupAddEnergy.h"

class PopupUnlimitedEnergy : public PopupAddEnergy {
public:
    TH_COMPONENT(PopupUnlimitedEnergy)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr int kUnlimited = 2147483647;

    engine::Ref<engine::Text> countAds;
    int numOfAds = 3;
    int currentAdCount = 0;

    void OnBtnWatchAds() override;
};
