#pragma once
// Ad test scaffolding: a scripted adapter that a test drives by hand, an adapter over the simple ad
// stand-in (platform::AdStandIn) for the screen and popup tests, and ReadyAdsOverStandIn(), which
// brings the facade's rewarded and interstitial formats up over that stand-in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdAdapterInterface.h"
#include "ads/AdNetworkItem.h"
#include "ads/AdvertisementManager.h"
#include "ads/AdvertisementRemoteConfigHandler.h"
#include "ads/AppOpenAdManager.h"
#include "ads/BannerAdManager.h"
#include "ads/InterstitialAdManager.h"
#include "ads/MrecAdManager.h"
#include "ads/NativeAdManager.h"
#include "ads/RewardAdManager.h"
#include "ads/RewardedInterstitialAdManager.h"
#include "core/Logger.h"
#include "platform/AdStandIn.h"

namespace ads_test {

// An adapter whose answers the test gives: Finish/Fail a load, Close, Reward, FailToPresent a show.
// It records what the manager asked of it, in order ("Init", "LoadAd", "Show", "Hide", "Destroy").
class ScriptedAdapter : public AdAdapterInterface, public NativeAdInterface {
public:
    bool available = false;
    bool loading = false;
    bool showing = false;
    bool throwOnShow = false;
    std::vector<std::string> asked;
    AdNetworkItem item;
    std::optional<AdExtraParameters> lastExtra;
    NativeAdUI* nativeView = nullptr;
    LoadedCallback onLoaded;
    Callback onFailToLoad, onShowed, onFailToDisplay, onClicked, onClose, onReward;

    bool Available() override { return available; }
    void Init(engine::Behaviour*, const AdNetworkItem& adConfig, std::optional<AdExtraParameters> extra) override {
        asked.push_back("Init");
        item = adConfig;
        lastExtra = std::move(extra);
    }
    std::shared_ptr<const AdLoadTask> LoadAd() override {
        asked.push_back("LoadAd");
        loading = true;
        return std::make_shared<AdLoadTask>();
    }
    bool IsLoading() const override { return loading; }
    void SetOnAdLoaded(LoadedCallback callback) override { onLoaded = std::move(callback); }
    void SetOnAdFailToLoad(Callback callback) override { onFailToLoad = std::move(callback); }
    void SetOnAdShowed(Callback callback) override { onShowed = std::move(callback); }
    void SetOnAdFailToDisplay(Callback callback) override { onFailToDisplay = std::move(callback); }
    void SetOnAdClicked(Callback callback) override { onClicked = std::move(callback); }
    void SetOnAdClose(Callback callback) override { onClose = std::move(callback); }
    void SetOnRewardToUser(Callback callback) override { onReward = std::move(callback); }
    const AdNetworkItem& GetAdConfig() const override { return item; }
    bool IsShowing() override { return showing; }
    void Destroy() override {
        asked.push_back("Destroy");
        showing = false;
        available = false;
    }
    void Hide() override {
        asked.push_back("Hide");
        showing = false;
    }
    void Show() override {
        asked.push_back("Show");
        if (throwOnShow) throw std::runtime_error("scripted show failure");
        showing = true;
        available = false;
        if (onShowed) onShowed();
    }
    void SetNativeAdUI(NativeAdUI* ui) override { nativeView = ui; }

    // The network answers.
    void FinishLoad() {
        loading = false;
        available = true;
        if (onLoaded) onLoaded(this);
    }
    void FailLoad() {
        loading = false;
        if (onFailToLoad) onFailToLoad();
    }
    void Reward() {
        if (onReward) onReward();
    }
    void Close() {
        showing = false;
        if (onClose) onClose();
    }
    // What an adapter reports when its ad fails to present: close, then fail-to-display.
    void FailToPresent() {
        showing = false;
        if (onClose) onClose();
        if (onFailToDisplay) onFailToDisplay();
    }
    size_t Count(const std::string& what) const {
        size_t n = 0;
        for (const std::string& a : asked) n += a == what;
        return n;
    }
};

// Rewarded or interstitial ads from platform::AdStandIn: ready when its next outcome fills, and
// shown under the facade's placement, so the stand-in's queues and show list keep working.
class StandInAdapter : public AdAdapterInterface {
public:
    explicit StandInAdapter(bool rewarded) : rewarded_(rewarded) {}

    bool Available() override {
        auto& ads = platform::AdStandIn::Get();
        return !showing_ && (rewarded_ ? ads.RewardedAvailable() : ads.InterstitialAvailable());
    }
    void Init(engine::Behaviour*, const AdNetworkItem& adConfig, std::optional<AdExtraParameters>) override {
        item_ = adConfig;
    }
    std::shared_ptr<const AdLoadTask> LoadAd() override { return std::make_shared<AdLoadTask>(AdLoadTask{true, true}); }
    bool IsLoading() const override { return false; }
    void SetOnAdLoaded(LoadedCallback) override {}
    void SetOnAdFailToLoad(Callback) override {}
    void SetOnAdShowed(Callback callback) override { onShowed_ = std::move(callback); }
    void SetOnAdFailToDisplay(Callback callback) override { onFailToDisplay_ = std::move(callback); }
    void SetOnAdClicked(Callback) override {}
    void SetOnAdClose(Callback callback) override { onClose_ = std::move(callback); }
    void SetOnRewardToUser(Callback callback) override { onReward_ = std::move(callback); }
    const AdNetworkItem& GetAdConfig() const override { return item_; }
    bool IsShowing() override { return showing_; }
    void Destroy() override {}
    void Hide() override {}
    void Show() override {
        showing_ = true;
        platform::AdStandIn::Callbacks callbacks;
        Callback close = onClose_, reward = onReward_, failed = onFailToDisplay_;
        bool* showing = &showing_;
        callbacks.onRewarded = reward;
        callbacks.onClosed = [close, showing] {
            *showing = false;
            if (close) close();
        };
        callbacks.onFailed = [close, failed, showing] {
            *showing = false;
            if (close) close();
            if (failed) failed();
        };
        const std::string placement = AdvertisementManager::Instance()->showingPlacement;
        if (rewarded_)
            platform::AdStandIn::Get().ShowRewarded(placement, std::move(callbacks));
        else
            platform::AdStandIn::Get().ShowInterstitial(placement, std::move(callbacks));
        if (onShowed_) onShowed_();
    }
    void Reset() { showing_ = false; }

private:
    bool rewarded_;
    bool showing_ = false;
    AdNetworkItem item_;
    Callback onShowed_, onFailToDisplay_, onClose_, onReward_;
};

inline StandInAdapter& StandInRewarded() {
    static StandInAdapter adapter(true);
    return adapter;
}
inline StandInAdapter& StandInInterstitial() {
    static StandInAdapter adapter(false);
    return adapter;
}

// No adapter overrides and the built-in ad settings (after a test).
inline void ClearAdOverrides() {
    AppOpenAdManager::adapterOverride = nullptr;
    BannerAdManager::adapterOverride = nullptr;
    InterstitialAdManager::adapterOverride = nullptr;
    MrecAdManager::adapterOverride = nullptr;
    NativeAdManager::adapterOverride = nullptr;
    RewardAdManager::adapterOverride = nullptr;
    RewardedInterstitialAdManager::adapterOverride = nullptr;
    AdvertisementRemoteConfigHandler::ResetStatics();
    AdvertisementManager::runStartUp = true;
    Logger::enableLog = true;
    StandInRewarded().Reset();
    StandInInterstitial().Reset();
}

// Rewarded and interstitial ads come from platform::AdStandIn at once, without cool-downs (needs a
// World). Screens and popups see the facade as in a game whose networks have started, without the
// loading overlay.
inline void ReadyAdsOverStandIn() {
    ClearAdOverrides();
    // As after the networks' start: no start-up of its own, and the ads' diagnostics off.
    AdvertisementManager::runStartUp = false;
    Logger::enableLog = false;
    AdvertisementRemoteConfigHandler::interad_cooldown_home = 0;
    AdvertisementRemoteConfigHandler::interad_cooldown_gameplay = 0;
    RewardAdManager::adapterOverride = [](AdNetwork) -> AdAdapterInterface* { return &StandInRewarded(); };
    InterstitialAdManager::adapterOverride = [](AdNetwork) -> AdAdapterInterface* { return &StandInInterstitial(); };
    const AdNetworkItem rewarded{true, AdNetwork::ADMOB, AdFormat::REWARDED, Platform::ANDROID, {"test-rewarded"}};
    const AdNetworkItem interstitial{true, AdNetwork::ADMOB, AdFormat::INTERSTITIAL, Platform::ANDROID,
                                     {"test-interstitial"}};
    // Set as Init would, without its log lines and loads: these tests read the log.
    RewardAdManager* rewardManager = RewardAdManager::Instance();
    rewardManager->networkItems = {rewarded};
    rewardManager->initialized = true;
    InterstitialAdManager* interstitialManager = InterstitialAdManager::Instance();
    interstitialManager->networkItems = {interstitial};
    interstitialManager->initialized = true;
    // No loading overlay: these tests tap through screens while a stand-in ad is pending.
    AdvertisementManager* facade = AdvertisementManager::Instance();
    if (AdsLoading* overlay = facade->adsLoading.get()) engine::SceneObject::Destroy(overlay->gameObject());
    facade->adsLoading = nullptr;
}

}  // namespace ads_test
