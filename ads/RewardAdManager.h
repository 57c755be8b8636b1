#pragma once
// The rewarded ad format over the AdMob and LevelPlay adapters; its Init first installs
// the format's analytics callbacks (load, click, show, show failure).
#include "ads/BaseAdManager.h"
#include "engine/scene/ComponentRegistry.h"

class RewardAdManager : public BaseAdManager<RewardAdManager> {
public:
    TH_COMPONENT(RewardAdManager)
    AdAdapterInterface* InitAdapters(AdNetwork network) override;
    void Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, bool preloadAd,
              std::optional<AdExtraParameters> extra = std::nullopt) override;
};
