#include "ads/RewardedInterstitialAdManager.h"


AdAdapterInterface* RewardedInterstitialAdManager::InitAdapters(AdNetwork) { return nullptr; }
