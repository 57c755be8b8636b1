/*
 * Presents the held rewarded interstitial and signals rewardToUser, ignoring the reward's type and
 * amount; showing without an ad throws, destroying without one does nothing.
 */
#include "ads/AdmobRewardedInterstitialAdAdapter.h"

#include <stdexcept>

bool AdmobRewardedInterstitialAdAdapter::Available() {
    return !adUnitId.empty() && ad && ad->CanShowAd();
}

void AdmobRewardedInterstitialAdAdapter::ShowInternal() {
    if (!ad) throw std::runtime_error("no ad is loaded");
    ad->Show(Guarded([this](const platform::admob::Reward&) {
        if (rewardToUser) rewardToUser();
    }));
}

void AdmobRewardedInterstitialAdAdapter::DestroyInternal() {
    if (ad) ad->Destroy();
    ad = nullptr;
}
