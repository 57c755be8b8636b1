/*
 * Chooses the rewarded adapter for a network and reports the format's ad events to analytics. Init
 * installs the callbacks before it calls the base Init, so they are in place for whatever that
 * call starts.
 */
#include "ads/RewardAdManager.h"

#include "ads/AdmobRewardedAdAdapter.h"
#include "ads/LevelPlayRewardedAdAdapter.h"
#include "services/MMPTracker.h"
#include "services/Tracker.h"

AdAdapterInterface* RewardAdManager::InitAdapters(AdNetwork network) {
    switch (network) {
        case AdNetwork::ADMOB: return &AdmobRewardedAdAdapter::Instance();
        case AdNetwork::LEVELPLAY: return &LevelPlayRewardedAdAdapter::Instance();
        // Any other network gives null.
        default: return nullptr;
    }
}

void RewardAdManager::Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, bool preloadAd,
                           std::optional<AdExtraParameters> extra) {
    onAdLoaded = [](AdAdapterInterface*) { Tracker::LogEvent("ads_reward_load"); };
    onAdClicked = [] { Tracker::LogEvent("ads_reward_click"); };
    onAdShowed = [] {
        // A successful show is reported to both trackers, the other events to Tracker alone.
        Tracker::LogEvent("ads_reward_show_success");
        MMPTracker::LogEvent("rewarded_displayed");
    };
    onAdFailToDisplay = [] { Tracker::LogEvent("ads_reward_show_fail"); };
    BaseAdManager::Init(adConfigs, adNetwork, preloadAd, std::move(extra));
}
