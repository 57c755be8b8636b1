/*
 * Presents the held rewarded ad and passes its reward on as a bare signal: rewardToUser gets no
 * arguments, and the type and amount only go to the log. Showing without an ad throws.
 */
#include "ads/AdmobRewardedAdAdapter.h"

#include <stdexcept>

bool AdmobRewardedAdAdapter::Available() {
    return !adUnitId.empty() && ad && ad->CanShowAd();
}

void AdmobRewardedAdAdapter::ShowInternal() {
    if (!ad) throw std::runtime_error("no ad is loaded");
    ad->Show(Guarded([this](const platform::admob::Reward& reward) {
        if (rewardToUser) rewardToUser();
        Logger::ErrorFormat(std::string(ClassName()) + " Recorded rewarded received, reward = {0}",
                            reward.type + " " + std::to_string(reward.amount));
    }));
}

void AdmobRewardedAdAdapter::DestroyInternal() {
    if (ad) ad->Destroy();
    ad = nullptr;
}
