/*
 * Picks the interstitial adapter per network and wires the format's load, show and click events to
 * the trackers before the base Init configures the adapters.
 */
#include "ads/InterstitialAdManager.h"

#include "ads/AdmobInterstitialAdAdapter.h"
#include "ads/LevelPlayInterstitialAdAdapter.h"
#include "services/MMPTracker.h"
#include "services/Tracker.h"

AdAdapterInterface* InterstitialAdManager::InitAdapters(AdNetwork network) {
    switch (network) {
        case AdNetwork::ADMOB: return &AdmobInterstitialAdAdapter::Instance();
        case AdNetwork::LEVELPLAY: return &LevelPlayInterstitialAdAdapter::Instance();
        default: return nullptr;
    }
}

void InterstitialAdManager::Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, bool preloadAd,
                                 std::optional<AdExtraParameters> extra) {
    // Set before the base Init, which hands copies of the click, fail and show callbacks to the
    // adapters. Each Init overwrites these four, even with an empty list; onAdClose stays as the
    // caller set it.
    onAdLoaded = [](AdAdapterInterface*) { Tracker::LogEvent("ad_inter_load_success"); };
    onAdClicked = [] { Tracker::LogEvent("ad_inter_click"); };
    onAdFailToLoad = [] { Tracker::LogEvent("ad_inter_load_fail"); };
    onAdShowed = [] {
        Tracker::LogEvent("ad_inter_show");
        MMPTracker::LogEvent("inters_displayed");
    };
    BaseAdManager::Init(adConfigs, adNetwork, preloadAd, std::move(extra));
}
