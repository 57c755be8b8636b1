#include "ads/LevelPlayBannerAdAdapter.h"

#include <any>

using platform::levelplay::LevelPlaySdk;

void LevelPlayBannerAdAdapter::InitInternal() {
    auto& events = LevelPlaySdk::Get().bannerEvents;
    On(events.loaded, [this](const AdInfo& info) {
        // The SDK shows a loaded banner at once; knowing it now lets a Hide before the load step
        // ends reach the SDK instead of leaving the banner on the screen.
        isShowingAd = true;
        adUnitId = info.adUnit;
        ad = std::make_shared<AdInfo>(info);
        OnAdLoadedEvent(info);
    });
    On(events.loadFailed, [this](const Error& error) { OnAdLoadFailedEvent(error); });
    On(events.clicked, [this](const AdInfo& info) { OnAdClickedEvent(info); });
    On(events.screenPresented, [this](const AdInfo& info) { OnAdDisplayedEvent(info); });
    On(events.screenDismissed, [this](const AdInfo& info) { OnAdHiddenEvent(info); });
    On(events.leftApplication, [this](const AdInfo& info) { OnAdLeftApplicationEvent(info); });
}

void LevelPlayBannerAdAdapter::LoadAdInternal(const std::string&) {
    if (auto it = extraParameters.find("adPosition"); it != extraParameters.end())
        if (const AdPosition* position = std::any_cast<AdPosition>(&it->second)) adPosition = *position;
    // The SDK knows only the top and the bottom edge.
    const bool top = adPosition == AdPosition::Top || adPosition == AdPosition::TopLeft || adPosition == AdPosition::TopRight;
    LevelPlaySdk::Get().LoadBanner(platform::levelplay::BannerSize::Smart(),
                                   top ? platform::levelplay::BannerPosition::Top : platform::levelplay::BannerPosition::Bottom);
}

void LevelPlayBannerAdAdapter::ShowInternal() { LevelPlaySdk::Get().DisplayBanner(); }

void LevelPlayBannerAdAdapter::HideInternal() {
    Log(" Hide LevelPlay banner ad");
    LevelPlaySdk::Get().HideBanner();
}

void LevelPlayBannerAdAdapter::DestroyInternal() {
    Log(" Destroy LevelPlay banner ad");
    LevelPlaySdk::Get().DestroyBanner();
    ad = nullptr;
}
