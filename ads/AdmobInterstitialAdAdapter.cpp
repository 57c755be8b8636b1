/*
 * Presents and destroys the held interstitial; showing with none held throws, while destroying
 * with none just leaves the pointer empty.
 */
#include "ads/AdmobInterstitialAdAdapter.h"

#include <stdexcept>

bool AdmobInterstitialAdAdapter::Available() {
    return !adUnitId.empty() && ad && ad->CanShowAd();
}

void AdmobInterstitialAdAdapter::ShowInternal() {
    if (!ad) throw std::runtime_error("no ad is loaded");
    ad->Show();
}

void AdmobInterstitialAdAdapter::DestroyInternal() {
    if (ad) ad->Destroy();
    ad = nullptr;
}
