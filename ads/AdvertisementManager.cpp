#include "ads/AdvertisementManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/CustomLocalization.h"
#include "core/PopupUtility.h"
#include "engine/log/Log.h"
#include "platform/AdStandIn.h"

void AdvertisementManager::ShowBannerAd() {
    calls.emplace_back("ShowBannerAd");
    engine::log::Info("AdvertisementManager ShowBannerAd");
}

void AdvertisementManager::HideBannerAd() {
    calls.emplace_back("HideBannerAd");
    engine::log::Info("AdvertisementManager HideBannerAd");
}

void AdvertisementManager::ShowMrecAdOverBanner() {
    calls.emplace_back("ShowMrecAdOverBanner");
    engine::log::Info("AdvertisementManager ShowMrecAdOverBanner");
}

void AdvertisementManager::HideMrecAd() {
    calls.emplace_back("HideMrecAd");
    engine::log::Info("AdvertisementManager HideMrecAd");
}

void AdvertisementManager::ShowRewardedAd(const std::string& placement, Callback onAdSuccessEvent,
                                          Callback onAdFailEvent) {
    calls.push_back("ShowRewardedAd:" + placement);
    platform::AdStandIn::Callbacks callbacks;
    callbacks.onRewarded = std::move(onAdSuccessEvent);
    callbacks.onFailed = [placement, fail = std::move(onAdFailEvent)] {
        if (fail) {
            fail();
            return;
        }
        engine::log::Info("No rewarded ad for " + placement);
        PopupUtility::OpenPopupLiteMessage(CustomLocalization::Get("load_ads_fail"));
    };
    platform::AdStandIn::Get().ShowRewarded(placement, std::move(callbacks));
}

void AdvertisementManager::ShowInterstitialAd(const std::string& placement, Callback onAdCloseEvent,
                                              Callback onAdSuccessEvent, Callback onAdFailEvent) {
    calls.push_back("ShowInterstitialAd:" + placement);
    auto close = std::make_shared<Callback>(std::move(onAdCloseEvent));
    platform::AdStandIn::Callbacks callbacks;
    callbacks.onClosed = [close, success = std::move(onAdSuccessEvent)] {
        if (*close) (*close)();
        if (success) success();
    };
    callbacks.onFailed = [close, fail = std::move(onAdFailEvent)] {
        if (*close) (*close)();
        if (fail) fail();
    };
    platform::AdStandIn::Get().ShowInterstitial(placement, std::move(callbacks));
}

void AdvertisementManager::ShowInterstitialAdInHome(const std::string& placement, Callback onAdCloseEvent,
                                                    Callback onAdSuccessEvent, Callback onAdFailEvent) {
    calls.push_back("ShowInterstitialAdInHome:" + placement);
    ShowInterstitialAd(placement, std::move(onAdCloseEvent), std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

void AdvertisementManager::ShowInterstitialAdInGamePlay(const std::string& placement, Callback onAdCloseEvent,
                                                        Callback onAdSuccessEvent, Callback onAdFailEvent) {
    calls.push_back("ShowInterstitialAdInGamePlay:" + placement);
    ShowInterstitialAd(placement, std::move(onAdCloseEvent), std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

bool AdvertisementManager::IsInterstitialAvailable() const { return platform::AdStandIn::Get().InterstitialAvailable(); }

size_t AdvertisementManager::CallCount(std::string_view name) const {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
}
