#pragma once
// The native ads of one UI placement (adParent): not a singleton, lives with its scene, and owns its
// adapters. Where no real ad view shows, the settings' placeholder stands under the placement; a
// shown ad replaces the placement's children with a view made from the layout's template. A shown
// in-house (mock-up) ad never counts as showing, so the next completed load shows again.
#include <cstdint>
#include <memory>
#include <vector>

#include "ads/BaseAdManager.h"
#include "ads/NativeAdSettings.h"
#include "ads/NativeAdUI.h"
#include "ads/NativeAdUIType.h"
#include "engine/scene/ComponentRegistry.h"

class NativeAdManager : public BaseAdManager<NativeAdManager> {
public:
    TH_COMPONENT(NativeAdManager)

    engine::Ref<NativeAdUI> currentAdUI;
    engine::Ref<engine::SceneObject> adParent;
    NativeAdUIType type = NativeAdUIType::Big;
    int refreshPeriod = 120;     // kept; nothing reads it
    int64_t lastTimeShowAd = 0;  // UTC ticks of the last view made; nothing reads it

    // The settings the managers use: the facade's; null when it has none.
    static const NativeAdSettings* Settings();

    AdAdapterInterface* InitAdapters(AdNetwork network) override;
    // Preloads the list's `adNetwork` items and shows every completed load.
    void Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, int refreshPeriodSeconds);
    using BaseAdManager::Init;
    void Show(engine::SceneObject* placement, NativeAdUIType layout);
    using BaseAdManager::Show;
    void ShowInternal(AdAdapterInterface* adapter) override;
    bool IsShowing() override;
    void Hide() override;
    void Destroy() override;

    // Removes the placement's children (last first) and puts the placeholder there when set.
    static void ShowPlaceholder(engine::SceneObject* placement);
    static void ClearPlacement(engine::SceneObject* placement);

protected:
    // Native managers are neither recorded nor kept across scene loads.
    void OnCreate() override {}
    void OnDestroy() override {}

private:
    std::vector<std::unique_ptr<AdAdapterInterface>> ownAdapters_;
};
