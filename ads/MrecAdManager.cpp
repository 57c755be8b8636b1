/*
 * Places the medium rectangle by putting either an anchor or a coordinate into the extra
 * parameters and then running BaseAdManager's Init or Show. The adapter is a shared instance that
 * this manager does not own.
 */
#include "ads/MrecAdManager.h"

#include "ads/AdmobMrecAdAdapter.h"

AdAdapterInterface* MrecAdManager::InitAdapters(AdNetwork network) {
    return network == AdNetwork::ADMOB ? &AdmobMrecAdAdapter::Instance() : nullptr;
}

void MrecAdManager::Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork, AdPosition adPosition,
                         bool hideOnLoadedAtStart) {
    // Set before the base Init, so the flag already holds for whatever that call starts.
    hideOnLoaded = hideOnLoadedAtStart;
    BaseAdManager::Init(adConfigs, adNetwork, false, AdExtraParameters{{"adPosition", adPosition}});
}

void MrecAdManager::Init(const std::vector<AdNetworkItem>& adConfigs, AdNetwork adNetwork,
                         engine::Vec2 coordinatePosition, bool hideOnLoadedAtStart) {
    hideOnLoaded = hideOnLoadedAtStart;
    BaseAdManager::Init(adConfigs, adNetwork, false, AdExtraParameters{{"coordinatePosition", coordinatePosition}});
}

void MrecAdManager::Show(AdPosition adPosition) {
    // The assignment replaces the whole map, so a coordinate from an earlier call cannot remain
    // beside the new anchor.
    extraParameters = {{"adPosition", adPosition}};
    BaseAdManager::Show();
}

void MrecAdManager::Show(engine::Vec2 coordinatePosition) {
    extraParameters = {{"coordinatePosition", coordinatePosition}};
    BaseAdManager::Show();
}

void MrecAdManager::Show(AdPosition adPosition, engine::Vec2 marginEdge) {
    // The rectangle and the screen are both given in dp, hence the conversion from pixels. The
    // screen is measured at the call, so a later size change needs another Show.
    const engine::Vec2 at = ads::detail::CoordinateFromAnchor(
        adPosition, marginEdge, {kWidthDp, kHeightDp}, ConvertPixelsToDP(engine::Device::ScreenWidth()),
        ConvertPixelsToDP(engine::Device::ScreenHeight()));
    extraParameters = {{"coordinatePosition", at}};
    BaseAdManager::Show();
}
