/*
 * Keeps a medium rectangle view through loading, replacement and removal. LoadAdInternal parks the
 * new view in loading_, and its load handler moves it to ad after checking the step's token, so
 * the old view stays until its successor is ready. The show, hide and destroy methods then work on
 * ad alone.
 */
#include "ads/AdmobMrecAdAdapter.h"

#include <stdexcept>

#include "ads/detail/AdmobViewPlacement.h"

using platform::admob::AdError;
using platform::admob::AdSize;
using platform::admob::BannerView;

void AdmobMrecAdAdapter::LoadAdInternal(const std::string& adId) {
    // A view still loading for an earlier step that gave up goes away.
    if (loading_ && loading_ != ad) loading_->Destroy();
    loading_ = nullptr;
    // An anchor wins over coordinates; with neither, the throw comes before a view exists.
    const ads_detail::ViewPlacement place = ads_detail::PlacementOf(extraParameters);
    std::shared_ptr<BannerView> view;
    if (place.anchor)
        view = std::make_shared<BannerView>(adId, AdSize::MediumRectangle(), *place.anchor);
    else if (place.coordinate)
        view = std::make_shared<BannerView>(adId, AdSize::MediumRectangle(), place.coordinate->x, place.coordinate->y);
    else
        throw std::runtime_error("the medium rectangle has no position");
    loading_ = view;
    Subscribe(*view, false);
    const LoadToken token = CurrentLoadToken();
    // The handlers belong to the view, so a strong pointer in them would keep the view alive
    // through itself.
    std::weak_ptr<BannerView> weak = view;
    view->OnBannerAdLoaded += Guarded([this, adId, token, weak] {
        std::shared_ptr<BannerView> loaded = weak.lock();
        if (!loaded) return;
        if (!IsLoadStepWaiting() || CurrentLoadToken() != token) {
            Log(" late answer for ad id " + adId + " dropped");
            loaded->Destroy();
            return;
        }
        Log(" ad loaded with response : " + loaded->GetResponseInfo().ToString());
        // The loaded view replaces the one shown before, which goes away.
        if (ad && ad != loaded) ad->Destroy();
        // The rectangle counts as showing from the moment it loads, without a call to
        // ShowInternal.
        isShowingAd = true;
        ad = loaded;
        adUnitId = adId;
        if (loading_ == loaded) loading_ = nullptr;
        // Completed last, so code run by the completion already finds ad and adUnitId set.
        CompleteLoadStep(token, AdResponse<std::shared_ptr<BannerView>>(adId, loaded));
    });
    view->OnBannerAdLoadFailed += Guarded([this, adId, token, weak](const AdError& error) {
        Logger::ErrorFormat(std::string(ClassName()) + " failed to load ad id {0}. (reason: {1})", adId, error.message);
        CompleteLoadStep(token, std::nullopt);
        if (std::shared_ptr<BannerView> failed = weak.lock()) {
            failed->Destroy();
            if (loading_ == failed) loading_ = nullptr;
        }
    });
    view->LoadAd(ads_detail::BannerRequest(extraParameters));
}

void AdmobMrecAdAdapter::ShowInternal() {
    if (ad) ads_detail::ShowAtPlacement(*ad, extraParameters, ClassName(), "MRec");
}

void AdmobMrecAdAdapter::HideInternal() {
    Log(" Hide Admob MRec view.");
    ad->Hide();
}

void AdmobMrecAdAdapter::DestroyInternal() {
    Log(" Destroying Admob MRec view.");
    ad->Destroy();
    ad = nullptr;
}
