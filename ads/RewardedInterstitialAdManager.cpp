/*
 * Serves the rewarded-interstitial format through the shared AdMob adapter; any other network gets
 * null.
 */
#include "ads/RewardedInterstitialAdManager.h"

#include "ads/AdmobRewardedInterstitialAdAdapter.h"


AdAdapterInterface* RewardedInterstitialAdManager::InitAdapters(AdNetwork network) {
    return network == AdNetwork::ADMOB ? &AdmobRewardedInterstitialAdAdapter::Instance() : nullptr;
}
