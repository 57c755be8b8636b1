#pragma once
// The interstitial ad format over the AdMob and LevelPlay adapters; its Init first installs
// the format's analytics callbacks (load, click, show, load failure).
#include "ads/BaseAdManager.h"
#include "engine/scene/ComponentRegistry.h"

class InterstitialAdManager : public BaseAdManager<InterstitialAdManager> {
public:
    TH_COMPONENT(InterstitialAdManager)
    AdAdapterInterface* InitAdapters(AdNetwork network) override;
    void Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, bool preloadAd,
              std::optional<AdExtraParameters> extra = std::nullopt) override;
};
