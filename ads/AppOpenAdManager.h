#pragma once
// The app-open ad format: the base manager over the AdMob adapter.
#include "ads/BaseAdManager.h"
#include "engine/scene/ComponentRegistry.h"

class AppOpenAdManager : public BaseAdManager<AppOpenAdManager> {
public:
    TH_COMPONENT(AppOpenAdManager)
    AdAdapterInterface* InitAdapters(AdNetwork network) override;
};
