/*
 * Picks the banner's adapter per network and turns each form of position into the extra parameters
 * handed over at the next load. Init only configures the adapters, so loading waits for a Show.
 */
#include "ads/BannerAdManager.h"

#include "ads/AdmobBannerAdAdapter.h"
#include "ads/LevelPlayBannerAdAdapter.h"

AdAdapterInterface* BannerAdManager::InitAdapters(AdNetwork network) {
    switch (network) {
        case AdNetwork::ADMOB: return &AdmobBannerAdAdapter::Instance();
        case AdNetwork::LEVELPLAY: return &LevelPlayBannerAdAdapter::Instance();
        default: return nullptr;
    }
}

void BannerAdManager::Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, AdPosition adPosition,
                           bool hideOnLoadedAtStart) {
    // Every Show clears this flag; if it is still set when a load completes, the base hides the
    // banner 0.5 seconds later.
    hideOnLoaded = hideOnLoadedAtStart;
    engine::Ref<BannerAdManager> self(this);
    onAdLoaded = [self](AdAdapterInterface*) {
        BannerAdManager* manager = self.get();
        if (!manager) return;
        // Hide must come first: the base Show refuses while an ad is showing and only reports a
        // close.
        if (manager->IsShowing()) manager->Hide();
        manager->BaseAdManager::Show();
    };
    BaseAdManager::Init(adConfigs, adNetwork, false, AdExtraParameters{{"adPosition", adPosition}});
}

void BannerAdManager::Show() { BaseAdManager::Show(); }

void BannerAdManager::Show(AdPosition adPosition) {
    // Replaces the whole map, so no earlier coordinatePosition stays beside the new anchor.
    extraParameters = {{"adPosition", adPosition}};
    BaseAdManager::Show();
}

void BannerAdManager::Show(engine::Vec2 coordinatePosition) {
    extraParameters = {{"coordinatePosition", coordinatePosition}};
    BaseAdManager::Show();
}

void BannerAdManager::Show(AdPosition adPosition, engine::Vec2 marginEdge) {
    // The screen size is converted to dp to match the 320 by 50 dp banner.
    const engine::Vec2 at = ads::detail::CoordinateFromAnchor(
        adPosition, marginEdge, {kWidthDp, kHeightDp}, ConvertPixelsToDP(engine::Device::ScreenWidth()),
        ConvertPixelsToDP(engine::Device::ScreenHeight()));
    extraParameters = {{"coordinatePosition", at}};
    BaseAdManager::Show();
}
