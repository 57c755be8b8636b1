/*
 * Loads a banner by creating a new view for each step, placed by the extra parameters, and turns
 * its load events into step answers. A loaded view counts as showing at once, without a call to
 * Show.
 */
#include "ads/AdmobBannerAdAdapter.h"

#include <stdexcept>

using platform::admob::AdError;
using platform::admob::AdSize;
using platform::admob::BannerView;

void AdmobBannerAdAdapter::LoadAdInternal(const std::string& adId) {
    // The view this load replaces goes away with it.
    if (ad) ad->Destroy();
    ad = nullptr;
    const ads_detail::ViewPlacement place = ads_detail::PlacementOf(extraParameters);
    std::shared_ptr<BannerView> view;
    // An anchor takes precedence over coordinates. With neither, the exception ends the step in
    // RunStep as one without an ad.
    if (place.anchor) {
        view = std::make_shared<BannerView>(adId, AdSize::AnchoredAdaptiveFullWidth(), *place.anchor);
    } else if (place.coordinate) {
        Logger::ErrorFormat(std::string(ClassName()) + " Create Banner pos x={0} y={1} ", place.coordinate->x,
                            place.coordinate->y);
        view = std::make_shared<BannerView>(adId, AdSize::AnchoredAdaptiveFullWidth(), place.coordinate->x,
                                            place.coordinate->y);
    } else {
        throw std::runtime_error("the banner has no position");
    }
    ad = view;
    Subscribe(*view, false);
    // The token is taken now, because by the time an event arrives another step may be waiting.
    const LoadToken token = CurrentLoadToken();
    // The handlers are stored in the view, so a shared pointer in them would keep the view alive
    // through itself.
    std::weak_ptr<BannerView> weak = view;
    view->OnBannerAdLoaded += Guarded([this, adId, token, weak] {
        std::shared_ptr<BannerView> loaded = weak.lock();
        if (!loaded) return;
        Log(" ad loaded with response : " + loaded->GetResponseInfo().ToString());
        isShowingAd = true;  // a loaded banner view is on the screen
        adUnitId = adId;
        CompleteLoadStep(token, AdResponse<std::shared_ptr<BannerView>>(adId, loaded));
    });
    view->OnBannerAdLoadFailed += Guarded([this, adId, token, weak](const AdError& error) {
        Logger::ErrorFormat(std::string(ClassName()) + " failed to load ad id {0}. (reason: {1})", adId, error.message);
        CompleteLoadStep(token, std::nullopt);
        std::shared_ptr<BannerView> failed = weak.lock();
        if (!failed) return;
        failed->Destroy();
        // A later load may already have put its own view into ad, which must stay.
        if (ad == failed) ad = nullptr;
    });
    // The request comes last so that the handlers are in place before an event can fire.
    view->LoadAd(ads_detail::BannerRequest(extraParameters));
}

void AdmobBannerAdAdapter::ShowInternal() {
    if (ad) ads_detail::ShowAtPlacement(*ad, extraParameters, ClassName(), "Banner");
}

void AdmobBannerAdAdapter::HideInternal() {
    Log(" Hide Admob banner view.");
    // No null check here: Hide calls this only when HasAd() is true, and Destroy guards
    // DestroyInternal the same way.
    ad->Hide();
}

void AdmobBannerAdAdapter::DestroyInternal() {
    Log(" Destroying Admob banner view.");
    ad->Destroy();
    ad = nullptr;
}
