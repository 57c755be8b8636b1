#pragma once
// Base of the AdMob adapters: turns the AdMob SDK's ad events into the adapter callbacks and reports
// paid events as ad revenue. A failure to present is a close followed by a fail-to-display, since
// callers go on when they hear the close.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "ads/BaseAdAdapter.h"
#include "core/Logger.h"
#include "platform/ads/AdmobSdk.h"
#include "services/MMPTracker.h"

template <class TAd, class TSelf>
class BaseAdmobAdAdapter : public BaseAdAdapter<TAd, TSelf> {
public:
    // Names the ad type in revenue reports ("INTERSTITIAL").
    virtual std::string AdType() const = 0;

    void HandleAdDidDismissFullScreenContent() {
        // Banner views report no close of their own.
        if constexpr (std::is_same_v<TAd, std::shared_ptr<platform::admob::BannerView>>) return;
        this->Log(" Closed Admob ad");
        this->Hide();
        if (this->onAdClose) this->onAdClose();
    }
    void HandleAdFailedToPresentFullScreenContent(const platform::admob::AdError& error) {
        Logger::ErrorFormat(std::string(this->ClassName()) + " Failed to present the Admob ad (reason: {0})",
                            error.message);
        this->Hide();
        if (this->onAdClose) this->onAdClose();
        if (this->onAdFailToDisplay) this->onAdFailToDisplay();
    }
    void HandleAdDidPresentFullScreenContent() {
        this->Log(" Displayed Admob ad");
        this->isShowingAd = true;
        if (this->onAdShowed) this->onAdShowed();
    }
    void HandleAdDidRecordImpression() { this->Log(" Recorded Admob ad impression"); }
    void HandleAdClicked() {
        this->Log(" Admob ad clicked");
        if (this->onAdClicked) this->onAdClicked();
    }
    void HandlePaidEvent(const std::optional<platform::admob::AdValue>& value) {
        if (!value) return;
        AdValue paid;
        paid.valueMicros = value->valueMicros;
        paid.currencyCode = value->currencyCode;
        paid.precision = static_cast<AdValuePrecision>(std::clamp(value->precision, 0, 3));
        MMPTracker::LogAdmobRevenue(&paid, this->adUnitId, AdType());
        Logger::ErrorFormat(std::string(this->ClassName()) + " ad revenue paid, id = {0} with response {1}",
                            this->adUnitId, value->ToJson());
    }

protected:
    void InitInternal() override {}
    void HideInternal() override {}
    void DestroyInternal() override {}

    // Subscribes an ad's events to the handlers above; banner views have no close or present failure.
    void Subscribe(platform::admob::AdEvents& ad, bool fullScreen = true) {
        if (fullScreen) {
            ad.OnAdFullScreenContentClosed += this->Guarded([this] { HandleAdDidDismissFullScreenContent(); });
            ad.OnAdFullScreenContentFailed += this->Guarded(
                [this](const platform::admob::AdError& e) { HandleAdFailedToPresentFullScreenContent(e); });
        }
        ad.OnAdFullScreenContentOpened += this->Guarded([this] { HandleAdDidPresentFullScreenContent(); });
        ad.OnAdImpressionRecorded += this->Guarded([this] { HandleAdDidRecordImpression(); });
        ad.OnAdClicked += this->Guarded([this] { HandleAdClicked(); });
        ad.OnAdPaid += this->Guarded([this](const platform::admob::AdValue& v) { HandlePaidEvent(v); });
    }

    // The load of an app-open, interstitial, rewarded or rewarded-interstitial ad for one ad unit. An
    // answer to a step that no longer waits (timed out) is dropped and its ad destroyed.
    template <class Ad>
    void LoadFullScreen(const std::string& adId) {
        const typename BaseAdAdapter<TAd, TSelf>::LoadToken token = this->CurrentLoadToken();
        Ad::Load(adId, platform::admob::AdRequest{},
                 this->Guarded([this, adId, token](std::shared_ptr<Ad> ad, std::optional<platform::admob::AdError> error) {
                     if (!ad || error) {
                         Logger::ErrorFormat(std::string(this->ClassName()) + " failed to load ad id {0}. (reason: {1})",
                                             adId, error ? error->message : std::string("no ad"));
                         this->CompleteLoadStep(token, std::nullopt);
                         return;
                     }
                     if (!this->IsLoadStepWaiting() || this->CurrentLoadToken() != token) {
                         this->Log(" late answer for ad id " + adId + " dropped");
                         ad->Destroy();
                         return;
                     }
                     this->Log(" ad loaded with response : " + ad->GetResponseInfo().ToString());
                     Subscribe(*ad);
                     this->CompleteLoadStep(token, AdResponse<TAd>(adId, ad));
                 }));
    }
};
