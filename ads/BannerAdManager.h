#pragma once
// The banner: not preloaded (the first Show starts the loads), and every completed load of any
// network hides what shows and shows again the first ready item in priority order. A new position
// reaches an adapter at its next load; a loaded banner keeps the position it was loaded with.
#include "ads/AdPosition.h"
#include "ads/BaseAdManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Math.h"

class BannerAdManager : public BaseAdManager<BannerAdManager> {
public:
    TH_COMPONENT(BannerAdManager)
    static constexpr float kWidthDp = 320;
    static constexpr float kHeightDp = 50;

    AdAdapterInterface* InitAdapters(AdNetwork network) override;
    void Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, AdPosition adPosition,
              bool hideOnLoadedAtStart);
    using BaseAdManager::Init;

    void Show() override;
    void Show(AdPosition adPosition);
    void Show(engine::Vec2 coordinatePosition);
    void Show(AdPosition adPosition, engine::Vec2 marginEdge);
};
