/*
 * Runs the game's ads from one place: it waits for both remote configuration and consent, groups
 * the configured items by ad format, starts the networks and hands the lists to the format
 * managers. Show requests first pass gates that differ by format, such as the device check, remote
 * switches and the player's noAds flag. A full-screen show shares one ShowOutcome among its
 * handlers, covers the screen with the overlay and clears canShowOpenAds until the ad is gone.
 * Native ads work differently: each parent object gets its own manager, made on demand and kept in
 * nativeAdManagers.
 */
#include "ads/AdvertisementManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ads/AdvertisementRemoteConfigHandler.h"
#include "ads/AppOpenAdManager.h"
#include "ads/BannerAdManager.h"
#include "ads/InterstitialAdManager.h"
#include "ads/MrecAdManager.h"
#include "ads/NativeAdManager.h"
#include "ads/RewardAdManager.h"
#include "ads/RewardedInterstitialAdManager.h"
#include "ads/detail/AdNetworkCalls.h"
#include "core/CustomLocalization.h"
#include "core/DateTimeUtility.h"
#include "core/LoadSceneUtility.h"
#include "core/Logger.h"
#include "core/PlayerData.h"
#include "core/PopupUtility.h"
#include "core/RemoteConfig.h"
#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"
#include "services/AdButtonUtility.h"
#include "services/DeviceQualifyManager.h"
#include "services/MMPTracker.h"
#include "services/QDInternetReachabilityVerifier.h"
#include "services/QDTracker.h"
#include "services/Tracker.h"
#include "services/UMPManager.h"
#include "services/vantor/VDeviceInfoRepo.h"

using H = AdvertisementRemoteConfigHandler;

namespace {

void Call(const AdvertisementManager::Callback& callback) {
    if (callback) callback();
}

bool Qualifies() { return !DeviceQualifyManager::Instance()->IsDeviceNotQualify(); }

// Without a current player the level counts as 0, so banners and rectangles are held back unless
// levelStartAds is 0 or lower.
int PlayerLevel() { return PlayerData::current ? PlayerData::current->level : 0; }

// A clock set in AdButtonUtility takes the place of the game time, and CoolingDown then measures
// against it.
DateTime Now() { return AdButtonUtility::clock ? AdButtonUtility::clock() : DateTimeUtility::GetNow(); }

// The callbacks of one show, shared by its handlers: each outcome reaches the caller once.
struct ShowOutcome {
    // The shows fill these by position, as close, success, fail, and pass {} for a callback they
    // do not have; a change of order here would mix up the outcomes.
    AdvertisementManager::Callback close, success, fail;
    bool closed = false;
    // Marks that the final answer has been given: the reward in the rewarded shows, success or
    // fail in the interstitial show, which uses it as its settled mark.
    bool rewarded = false;
    bool failedToDisplay = false;
};

}  // namespace

void AdvertisementManager::Log(const std::string& line) { Logger::Error(line); }
void AdvertisementManager::Breadcrumb(const std::string& line) { QDTracker::CrashReportLog(line); }

// Counts exact matches only. Full-screen shows that take a placement are recorded with it, so
// "ShowInterstitialAd" does not count an entry "ShowInterstitialAd:shop"; the caller has to pass
// the whole text.
size_t AdvertisementManager::CallCount(std::string_view name) const {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
}

// Only builds without NDEBUG read the switch; in the others the answer is false whatever the field
// holds.
bool AdvertisementManager::NotShowAds() const {
#ifndef NDEBUG
    return HACK_NotShowAds;
#else
    return false;
#endif
}

void AdvertisementManager::ShowOverlay() {
    if (AdsLoading* overlay = adsLoading.get()) overlay->Show(autoDismissAdLoading);
}

void AdvertisementManager::HideOverlay() {
    if (AdsLoading* overlay = adsLoading.get()) overlay->HideLoadingAds();
}

// Undoes the two things a show sets up, the block on app-open ads and the overlay. Repeating it
// changes nothing further, so the close handlers call it before they check whether the close was
// already reported.
void AdvertisementManager::FullScreenAdGone() {
    canShowOpenAds = true;
    HideOverlay();
}

// ---- life ----

void AdvertisementManager::OnCreate() {
    SceneSingleton::OnCreate();
    // References that are already set are kept; the shared instances and a newly built overlay
    // only fill the gaps.
    if (!adConfigTable) adConfigTable = AdConfigTable::Instance();
    if (!nativeAdSettings) nativeAdSettings = NativeAdSettings::Instance();
    if (!adsLoading) adsLoading = AdsLoading::Create();
}

void AdvertisementManager::OnStart() {
    if (!runStartUp) return;
    const bool lowEnd = DeviceQualifyManager::Instance()->IsLowEndDevice();
    Log(std::string("isLowEndDevice=") + (lowEnd ? "True" : "False"));
    // An unqualified device leaves before any handler is registered, so neither remote
    // configuration nor consent starts the ads through this object.
    if (!Qualifies()) {
        Breadcrumb("Device Not Qualify, Dont Load Ads");
        return;
    }
    Breadcrumb("Start Advertisement Manager");
    // The handlers hold a Ref instead of this, so an event delivered after the object is destroyed
    // finds null and does nothing.
    engine::Ref<AdvertisementManager> self(this);
    remoteConfigHandler_ = QDEventDispatcher::Register(QDEventId::RemoteConfig, [self](const std::any&) {
        if (AdvertisementManager* facade = self.get()) facade->OnRemoteConfig();
    });
    consentHandler_ = QDEventDispatcher::Register(QDEventId::UMPAgree, [self](const std::any&) {
        if (AdvertisementManager* facade = self.get()) facade->OnConsent();
    });
    reachabilitySubscription_ = QDInternetReachabilityVerifier::Instance()->Subscribe(
        [self](QDInternetReachabilityVerifier::Status status) {
            if (AdvertisementManager* facade = self.get()) facade->OnReachability(static_cast<int>(status));
        });
    AdButtonUtility::SaveShowAdTime();
}

void AdvertisementManager::OnDestroy() {
    if (remoteConfigHandler_) QDEventDispatcher::Remove(QDEventId::RemoteConfig, remoteConfigHandler_);
    if (consentHandler_) QDEventDispatcher::Remove(QDEventId::UMPAgree, consentHandler_);
    // The verifier is not asked for once it reports itself destroyed, because at shutdown it may
    // go before this object does.
    if (reachabilitySubscription_ && !QDInternetReachabilityVerifier::IsInstanceDestroyed())
        if (auto* verifier = QDInternetReachabilityVerifier::Instance()) verifier->Unsubscribe(reachabilitySubscription_);
    SceneSingleton::OnDestroy();
}

void AdvertisementManager::OnAppPause(bool paused) {
    try {
        ads::detail::LevelPlayApplicationPause(paused);
    } catch (const std::exception& e) {
        engine::log::Error(std::string("LevelPlay pause notification failed: ") + e.what());
    }
}

void AdvertisementManager::OnRemoteConfig() {
    Log("Remote config fetched! Call Init ads");
    Logger::enableLog = enableLog || H::enableDebugLog;
    // shouldInit pairs the two events in whichever order they come: 1 means consent is waiting for
    // configuration, 2 the reverse. Example: configuration arrives first and sets 2; consent then
    // finds 2, resets it to 0 and starts the ads. The same event twice in a row just sets its own
    // mark again.
    if (shouldInit == 1) {
        shouldInit = 0;
        InitAdvertisement();
    } else {
        shouldInit = 2;
    }
}

// The mirror image of OnRemoteConfig. Since a start resets the mark to 0, another start needs both
// events again, and InitAdvertisement must therefore cope with being run more than once.
void AdvertisementManager::OnConsent() {
    Log("UMP agree! Call Init ads");
    if (shouldInit == 2) {
        shouldInit = 0;
        InitAdvertisement();
    } else {
        shouldInit = 1;
    }
}

void AdvertisementManager::OnReachability(int status) {
    const auto value = static_cast<QDInternetReachabilityVerifier::Status>(status);
    engine::log::Error(std::string("InternetReachabilityVerifier = ") + QDInternetReachabilityVerifier::StatusName(value));
    // Only a verified connection goes further. Configuration and consent are then initialised
    // again, so a launch without a connection can still catch up later.
    if (value != QDInternetReachabilityVerifier::Status::NetVerified) return;
    try {
        if (RemoteConfig* remote = RemoteConfig::Instance()) remote->Init();
        if (UMPManager* consent = UMPManager::Instance()) consent->Init();
    } catch (const std::exception& e) {
        engine::log::Error(std::string("Restarting remote configuration and consent failed: ") + e.what());
    }
}

// ---- configuration ----

const AdConfig* AdvertisementManager::GetAdConfig() const {
    // The remote record wins unless its item list is present but empty; then the built-in table
    // takes over. A remote record with no list at all is still used, for instance for its
    // priority. The pointer refers to data held elsewhere, so it should not be kept across a
    // configuration change.
    if (H::adConfig && (!H::adConfig->adConfig || !H::adConfig->adConfig->empty())) return &*H::adConfig;
    return adConfigTable ? &adConfigTable->adConfig : nullptr;
}

// Builds the item lists from the remote record alone, without the built-in table: if that record
// or its items are missing, the result is an empty map. Disabled items are left out, so a format
// with no enabled item has no key, which is what later contains and find checks rely on.
AdvertisementManager::AdConfigDictionary AdvertisementManager::GetAdConfigs() const {
    AdConfigDictionary byFormat;
    if (!H::adConfig || !H::adConfig->adConfig || H::adConfig->adConfig->empty()) return byFormat;
    const std::vector<AdNetwork> priority = H::adConfig->adPriority.value_or(std::vector<AdNetwork>{});
    auto rank = [&priority](AdNetwork network) {
        auto it = std::find(priority.begin(), priority.end(), network);
        return it == priority.end() ? -1 : static_cast<int>(it - priority.begin());
    };
    for (const AdNetworkItem& item : *H::adConfig->adConfig) {
        if (!item.enable) continue;
        std::vector<AdNetworkItem>& list = byFormat[item.adFormat];
        list.push_back(item);
        // Networks missing from the priority first, then the priority's order; items of one
        // network keep the configuration's order.
        std::stable_sort(list.begin(), list.end(), [&rank](const AdNetworkItem& x, const AdNetworkItem& y) {
            // With priority {LEVELPLAY, ADMOB} and items ADMOB a, MOCKUP m, LEVELPLAY l, ADMOB b
            // of one format, the ranks are 1, -1, 0, 1 and the list ends as m, l, a, b. A sort
            // that is not stable could swap a and b.
            return rank(x.adNetwork) < rank(y.adNetwork);
        });
    }
    return byFormat;
}

bool AdvertisementManager::IsNetworkEnabled(AdNetwork network) const {
    const AdConfig* config = GetAdConfig();
    // No configuration or no priority list means that every network is allowed; a list that is
    // present but empty allows none.
    if (!config || !config->adPriority) return true;
    return std::find(config->adPriority->begin(), config->adPriority->end(), network) != config->adPriority->end();
}

void AdvertisementManager::InitAdvertisement() {
    Breadcrumb("Init Advertisement Manager");
    Log("Advertisement init");
    // The map is rebuilt on each run, so the managers get the newest lists. From here on
    // adConfigDic has a value, which InitNativeAd and ShowNativeAd take as the sign that set-up
    // has begun.
    adConfigDic = GetAdConfigs();

    // The mock-up entry goes in only when no native item is configured. It stays in the map, so
    // ShowNativeAdRoutine later finds a list for the native format.
    if (IsNetworkEnabled(AdNetwork::MOCKUP) && H::showMockUpAd && !adConfigDic->contains(AdFormat::NATIVEAD)) {
        (*adConfigDic)[AdFormat::NATIVEAD] = {
            AdNetworkItem{true, AdNetwork::MOCKUP, AdFormat::NATIVEAD, Platform::ANDROID, {"mockup"}}};
        Breadcrumb("Init Mockup Ad");
        InitAdManagers(AdNetwork::MOCKUP);
    }

    if (IsNetworkEnabled(AdNetwork::ADMOB)) {
        try {
            engine::Ref<AdvertisementManager> self(this);
            // Holds everything that depends on a started AdMob. The first run hands it to
            // StartAdmob; later runs call it directly to pass new lists to the managers without
            // starting the network again.
            auto started = [self] {
                AdvertisementManager* facade = self.get();
                if (!facade) return;
                Log("Admob initialized");
                Breadcrumb("Init Admob Ad");
                facade->InitAdManagers(AdNetwork::ADMOB);
                ads::detail::UnmuteAdmob();
                // This step can run more than once, and a second subscription would report each
                // return to the foreground twice.
                if (!facade->appStateSubscribed_) {
                    facade->appStateSubscribed_ = true;
                    ads::detail::SubscribeAdmobAppState([self](bool foreground) {
                        if (AdvertisementManager* f = self.get()) f->OnAppStateChanged(foreground);
                    });
                }
            };
            if (!isNetworkInit["ADMOB"]) {
                isNetworkInit["ADMOB"] = true;
                ads::detail::StartAdmob(started);
            } else {
                started();
            }
        } catch (const std::exception& e) {
            Log(e.what());
            engine::log::Error(std::string("AdMob start failed: ") + e.what());
        }
    }

    if (IsNetworkEnabled(AdNetwork::LEVELPLAY)) {
        try {
            // The old mark is read before it is set, because the impression subscription below
            // must happen on the first run only.
            const bool first = !isNetworkInit["LEVELPLAY"];
            isNetworkInit["LEVELPLAY"] = true;
            ads::detail::SetLevelPlayUserId(Vantor::VDeviceInfoRepo::DeviceId());
            const AdNetworkConfig* record = H::adConfig ? H::adConfig->GetConfig(AdNetwork::LEVELPLAY) : nullptr;
            // Without a LevelPlay record in the remote configuration the key is an empty string,
            // and the start calls are made with it all the same.
            const std::string appKey = record ? record->key : std::string();
            Log("LevelPlay initialized");
            Breadcrumb("Init LevelPlay Ad");
            if (!first) Log("LevelPlay advertiser id " + ads::detail::LevelPlayAdvertiserId());
            ads::detail::StartAdQuality(appKey);
            // The managers are set up before the network is started, so they are in place when it
            // begins to work.
            InitAdManagers(AdNetwork::LEVELPLAY);
            ads::detail::StartLevelPlay(appKey);
            if (first) {
                engine::Ref<AdvertisementManager> self(this);
                ads::detail::SubscribeLevelPlayImpressions([self](const LevelPlayImpression& data) {
                    if (AdvertisementManager* facade = self.get()) facade->OnImpressionDataReadyEvent(&data);
                });
            }
        } catch (const std::exception& e) {
            Log(e.what());
            engine::log::Error(std::string("LevelPlay start failed: ") + e.what());
        }
    }
    Breadcrumb("Init Advertisement Manager Finished");
}

// Runs once per network, each time with the complete list of a format and not just that network's
// items; the network argument tells the manager which one has become ready. Native ads are missing
// here because their managers are made per parent object. Without a built map there is nothing to
// hand out.
void AdvertisementManager::InitAdManagers(AdNetwork network) {
    if (!adConfigDic) return;
    auto list = [this](AdFormat format) -> const std::vector<AdNetworkItem>* {
        auto it = adConfigDic->find(format);
        return it == adConfigDic->end() ? nullptr : &it->second;
    };
    if (auto* items = list(AdFormat::BANNER); items && H::bannerAd)
        BannerAdManager::Instance()->Init(*items, network, AdPosition::Bottom, true);
    // Interstitial and both rewarded formats are set up whatever the remote switches say; fullAd
    // and rewardedInterAd are checked at show time instead. Banner, app-open and rectangle need
    // their switch on already here.
    if (auto* items = list(AdFormat::INTERSTITIAL)) InterstitialAdManager::Instance()->Init(*items, network, true);
    if (auto* items = list(AdFormat::REWARDED)) RewardAdManager::Instance()->Init(*items, network, true);
    if (auto* items = list(AdFormat::REWARDED_INTERSTITIAL))
        RewardedInterstitialAdManager::Instance()->Init(*items, network, true);
    if (auto* items = list(AdFormat::OPENAD); items && H::appOpenAd)
        AppOpenAdManager::Instance()->Init(*items, network, true);
    if (auto* items = list(AdFormat::MREC); items && H::mrecAd)
        MrecAdManager::Instance()->Init(*items, network, AdPosition::Bottom, true);
    Log("Ad managers initialized, adNetwork: " + std::string(ToString(network)));
}

// ---- availability ----

bool AdvertisementManager::IsRewardedVideoAvailable() { return RewardAdManager::Instance()->Available(); }
bool AdvertisementManager::IsRewardedInterstitialAdAvailable() {
    return RewardedInterstitialAdManager::Instance()->Available();
}
bool AdvertisementManager::IsInterstitialAvailable() { return InterstitialAdManager::Instance()->Available(); }
bool AdvertisementManager::IsOpenAdAvailable() { return AppOpenAdManager::Instance()->Available(); }
bool AdvertisementManager::IsBannerAvailable() { return BannerAdManager::Instance()->Available(); }
// With no current player the answer is false, so a missing profile does not count as a no-ads
// player.
bool AdvertisementManager::IsNoAds() { return PlayerData::current && PlayerData::current->noAds; }
bool AdvertisementManager::IsBannerAdShowing() { return BannerAdManager::Instance()->IsShowing(); }

// ---- full-screen shows ----

void AdvertisementManager::ShowAppOpenAd(Callback onAdCloseEvent, Callback onAdFailEvent) {
    calls.emplace_back("ShowAppOpenAd");
    if (NotShowAds()) {
        HideOverlay();
        Call(onAdCloseEvent);
        return;
    }
    // A gate that is shut reports fail alone, while the test switch above reports close alone, so
    // in both cases the caller hears exactly one callback.
    if (!Qualifies() || !IsOpenAdAvailable() || !H::appShowAds || !H::appOpenAd || IsNoAds()) {
        HideOverlay();
        Call(onAdFailEvent);
        return;
    }
    auto outcome = std::make_shared<ShowOutcome>(ShowOutcome{std::move(onAdCloseEvent), {}, std::move(onAdFailEvent)});
    engine::Ref<AdvertisementManager> self(this);
    AppOpenAdManager* manager = AppOpenAdManager::Instance();
    // Assigning replaces the handler of the previous show, so the manager reports to the latest
    // caller only. The outcome is shared by pointer and stays alive as long as a handler still
    // holds it.
    manager->onAdClose = [self, outcome] {
        if (AdvertisementManager* facade = self.get()) facade->FullScreenAdGone();
        if (outcome->closed) return;
        outcome->closed = true;
        Call(outcome->close);
        AdButtonUtility::SaveShowAdTime();
    };
    try {
        ShowOverlay();
        Breadcrumb("Show App Open Ad");
        manager->Show();
        canShowOpenAds = false;
    } catch (const std::exception& e) {
        engine::log::Error(std::string("App-open ad show failed: ") + e.what());
        FullScreenAdGone();
        // If the close handler already ran inside Show, the caller has had its answer and hears
        // nothing more; otherwise it gets close and then fail.
        if (!outcome->closed) {
            outcome->closed = true;
            Call(outcome->close);
            Call(outcome->fail);
        }
    }
}

void AdvertisementManager::ShowInterstitialAdInHome(const std::string& placement, Callback onAdCloseEvent,
                                                    Callback onAdSuccessEvent, Callback onAdFailEvent) {
    calls.push_back("ShowInterstitialAdInHome:" + placement);
    // The cooldown is checked before the general gates. A blocked request still reports close and
    // then fail, so a caller that continues its flow on close is not left waiting.
    if (CoolingDown(H::interad_cooldown_home)) {
        HideOverlay();
        Call(onAdCloseEvent);
        Call(onAdFailEvent);
        return;
    }
    ShowInterstitialAd(placement, std::move(onAdCloseEvent), std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

void AdvertisementManager::ShowInterstitialAdInGamePlay(const std::string& placement, Callback onAdCloseEvent,
                                                        Callback onAdSuccessEvent, Callback onAdFailEvent) {
    calls.push_back("ShowInterstitialAdInGamePlay:" + placement);
    if (CoolingDown(H::interad_cooldown_gameplay)) {
        HideOverlay();
        Call(onAdCloseEvent);
        Call(onAdFailEvent);
        return;
    }
    ShowInterstitialAd(placement, std::move(onAdCloseEvent), std::move(onAdSuccessEvent), std::move(onAdFailEvent));
}

// Compares whole seconds since the stored stamp with the limit. With a limit of 30, 29.9 elapsed
// seconds are cut to 29 and still block, while 30 lets the ad through. Without a current player
// the stamp is 0, so the elapsed time is huge and ordinary limits do not hold an ad back.
bool AdvertisementManager::CoolingDown(int cooldownSeconds) const {
    const int64_t stamp = PlayerData::current ? PlayerData::current->tempData.lastTimeQDButonShowAd : 0;
    const int64_t elapsed = (Now().Ticks() - stamp) / DateTime::TicksPerSecond;
    return elapsed < cooldownSeconds;
}

void AdvertisementManager::ShowInterstitialAd(const std::string& placement, Callback onAdCloseEvent,
                                              Callback onAdSuccessEvent, Callback onAdFailEvent) {
    calls.push_back("ShowInterstitialAd:" + placement);
    // With the test switch on, the show counts as a completed one: close and success are both
    // reported, although no ad opens.
    if (NotShowAds()) {
        HideOverlay();
        Call(onAdCloseEvent);
        Call(onAdSuccessEvent);
        return;
    }
    MMPTracker::LogEvent("inters_show");
    // Logged just above this check, the "inters_show" event counts requests, including those a
    // gate then turns away. Such a request reports close, then fail.
    if (!Qualifies() || !IsInterstitialAvailable() || !H::appShowAds || !H::fullAd || IsNoAds()) {
        HideOverlay();
        Call(onAdCloseEvent);
        Call(onAdFailEvent);
        return;
    }
    auto outcome = std::make_shared<ShowOutcome>(
        ShowOutcome{std::move(onAdCloseEvent), std::move(onAdSuccessEvent), std::move(onAdFailEvent)});
    engine::Ref<AdvertisementManager> self(this);
    InterstitialAdManager* manager = InterstitialAdManager::Instance();
    // An ad that failed to present reports its close and then its failure: the caller hears close
    // at once, and success or fail once it is known (at the latest on the next frame).
    auto settle = [outcome] {
        // Both the failure handler and the delayed call can end up here; the first one decides the
        // result and the second finds the mark set.
        if (outcome->rewarded) return;  // settled already
        outcome->rewarded = true;
        if (outcome->failedToDisplay) {
            Call(outcome->fail);
        } else {
            Call(outcome->success);
            AdButtonUtility::SaveShowAdTime();
        }
    };
    // The two reports may come in either order. Close then failure: close is passed on, the
    // failure settles as fail, and the delayed settle finds nothing to do. Failure then close: the
    // failure is only noted, and the close handler passes on close and settles as fail.
    manager->onAdFailToDisplay = [outcome, settle] {
        outcome->failedToDisplay = true;
        if (outcome->closed) settle();
    };
    manager->onAdClose = [self, outcome, settle] {
        if (AdvertisementManager* facade = self.get()) facade->FullScreenAdGone();
        if (outcome->closed) return;
        outcome->closed = true;
        Call(outcome->close);
        if (outcome->failedToDisplay) {
            settle();
        } else if (AdvertisementManager* facade = self.get()) {
            // Success is not reported yet, because a failure report may still follow this close;
            // if none has come when the delayed call runs, settle reports success.
            facade->Invoke("SettleInterstitial", 0, settle);
        } else {
            settle();
        }
    };
    try {
        ShowOverlay();
        Breadcrumb("Show Interstitial Ad");
        showingPlacement = placement;
        manager->Show();
    } catch (const std::exception& e) {
        Log(e.what());
        engine::log::Error(std::string("Interstitial show failed: ") + e.what());
        FullScreenAdGone();
        if (!outcome->closed) {
            outcome->closed = true;
            // Marks the show as settled as well, so a report that arrives after the exception
            // cannot add a second success or fail.
            outcome->rewarded = true;
            Call(outcome->close);
            Call(outcome->fail);
        }
        return;
    }
    // Blocks the app-open ad that would otherwise follow when the player returns from this ad to
    // the game; FullScreenAdGone lifts the block again.
    canShowOpenAds = false;
}

void AdvertisementManager::ShowRewardedAd(const std::string& placement, Callback onAdSuccessEvent,
                                          Callback onAdFailEvent) {
    calls.push_back("ShowRewardedAd:" + placement);
    if (NotShowAds()) {
        HideOverlay();
        Call(onAdSuccessEvent);
        return;
    }
    // Checks neither noAds nor the remote switches, unlike the other full-screen shows: a rewarded
    // ad stays available to players without ads.
    if (!Qualifies() || !IsRewardedVideoAvailable()) {
        HideOverlay();
        // The popup is the answer for callers that passed no fail callback; the others are
        // expected to tell the player themselves.
        if (onAdFailEvent) {
            onAdFailEvent();
        } else {
            engine::log::Info("No rewarded ad for " + placement);
            PopupUtility::OpenPopupLiteMessage(CustomLocalization::Get("load_ads_fail"));
        }
        return;
    }
    auto outcome = std::make_shared<ShowOutcome>(ShowOutcome{{}, std::move(onAdSuccessEvent), std::move(onAdFailEvent)});
    engine::Ref<AdvertisementManager> self(this);
    RewardAdManager* manager = RewardAdManager::Instance();
    manager->onAdClose = [self, outcome] {
        outcome->closed = true;
        if (AdvertisementManager* facade = self.get()) facade->FullScreenAdGone();
    };
    manager->rewardToUser = [self, outcome] {
        // Networks may report a reward more than once, and without this mark the player would be
        // paid each time.
        if (outcome->rewarded) return;  // one reward per shown ad
        outcome->rewarded = true;
        if (AdvertisementManager* facade = self.get()) facade->HideOverlay();
        Call(outcome->success);
        Tracker::LogEvent("ads_reward_complete");
        AdButtonUtility::SaveShowAdTime();
    };
    try {
        ShowOverlay();
        Log("Show Rewarded Ad");
        Breadcrumb("Show Rewarded Ad");
        MMPTracker::LogEvent("rewarded_show");
        showingPlacement = placement;
        manager->Show();
    } catch (const std::exception& e) {
        engine::log::Error(std::string("Rewarded show failed: ") + e.what());
        FullScreenAdGone();
        // A reward granted before the exception stands: the caller then hears success alone and
        // not fail on top.
        if (!outcome->rewarded) {
            outcome->rewarded = true;
            Call(outcome->fail);
        }
        return;
    }
    canShowOpenAds = false;
}

void AdvertisementManager::ShowRewardedInterstitialAd(const std::string& placement, Callback onAdCloseEvent,
                                                      Callback onAdSuccessEvent, Callback onAdFailEvent) {
    calls.push_back("ShowRewardedInterstitialAd:" + placement);
    if (NotShowAds()) {
        HideOverlay();
        Call(onAdCloseEvent);
        Call(onAdSuccessEvent);
        return;
    }
    // A shut gate does not end the request but turns it into a plain interstitial, which checks
    // its own gates and reports the outcome. The record in calls then holds both requests. The
    // callbacks are moved, so they must not be used here afterwards.
    if (!Qualifies() || !IsRewardedInterstitialAdAvailable() || !H::appShowAds || !H::rewardedInterAd || IsNoAds()) {
        ShowInterstitialAd(placement, std::move(onAdCloseEvent), std::move(onAdSuccessEvent), std::move(onAdFailEvent));
        return;
    }
    auto outcome = std::make_shared<ShowOutcome>(
        ShowOutcome{std::move(onAdCloseEvent), std::move(onAdSuccessEvent), std::move(onAdFailEvent)});
    engine::Ref<AdvertisementManager> self(this);
    RewardedInterstitialAdManager* manager = RewardedInterstitialAdManager::Instance();
    manager->onAdClose = [self, outcome] {
        outcome->closed = true;
        if (AdvertisementManager* facade = self.get()) facade->FullScreenAdGone();
    };
    manager->rewardToUser = [self, outcome] {
        if (outcome->rewarded) return;
        outcome->rewarded = true;
        if (AdvertisementManager* facade = self.get()) facade->HideOverlay();
        // The caller hears close before success, the same order as in the interstitial show, so
        // one set of callbacks fits both paths.
        Call(outcome->close);
        Call(outcome->success);
        AdButtonUtility::SaveShowAdTime();
    };
    try {
        ShowOverlay();
        Breadcrumb("Show Rewarded Interstitial Ad");
        showingPlacement = placement;
        manager->Show();
    } catch (const std::exception& e) {
        engine::log::Error(std::string("Rewarded interstitial show failed: ") + e.what());
        FullScreenAdGone();
        if (!outcome->rewarded) {
            outcome->rewarded = true;
            Call(outcome->close);
            Call(outcome->fail);
        }
        return;
    }
    canShowOpenAds = false;
}

// ---- return to the game ----

void AdvertisementManager::OnAppStateChanged(bool foreground) {
    if (!foreground) return;
    Breadcrumb("App back from background");
    // Before its manager is initialised there is no app-open ad to offer, so the return to the
    // foreground is ignored.
    if (!Qualifies() || !AppOpenAdManager::Instance()->initialized) return;
    // canShowOpenAds is false while another full-screen ad is open, which keeps closing that ad
    // from being taken for a return to the game. App-open ads are also limited to the game scene.
    if (!H::appShowAds || !H::appOpenAd || !canShowOpenAds || IsNoAds() ||
        LoadSceneUtility::CurrentSceneName() != "GameScene")
        return;
    Breadcrumb("Trying Show App Open Ad");
    // The tracking is passed as the close callback, so it runs when the ad has closed and not when
    // it is requested.
    ShowAppOpenAd([] {
        Tracker::LogEvent("BackToGame");
        Tracker::TrackAdAppOpen("BackToGame");
    });
}

void AdvertisementManager::OnImpressionDataReadyEvent(const LevelPlayImpression* impressionData) {
    // Drops reports without revenue and repeats of the latest auction. Auctions A, A, B are
    // forwarded as A, B. The id is stored only after this check, so a first report of A without
    // revenue does not block a second one that has it.
    if (!impressionData || !impressionData->revenue || impressionData->auctionId == lastLevelPlayAuctionId) return;
    lastLevelPlayAuctionId = impressionData->auctionId;
    ImpressionData forwarded;
    forwarded.auctionId = impressionData->auctionId;
    forwarded.adUnit = impressionData->adUnit;
    forwarded.revenue = *impressionData->revenue;
    forwarded.allData = impressionData->text;
    MMPTracker::LogLevelPlayRevenue(&forwarded);
    // The texts come from the network and may be long, so the log gets excerpts while the tracker
    // above receives the full response.
    Logger::ErrorFormat("AdvertisementManager LevelPlay ad revenue paid, id = {0} with response {1}",
                        engine::TextExcerpt(impressionData->adUnit), engine::TextExcerpt(impressionData->text, 200));
}

// ---- banner and medium rectangle ----

void AdvertisementManager::ShowBannerAd() {
    calls.emplace_back("ShowBannerAd");
    if (NotShowAds() || !Qualifies()) return;
    // The device check, both remote switches, the noAds flag and the start level must all agree. A
    // refused banner is skipped silently, since there is no callback to answer.
    if (H::appShowAds && H::bannerAd && !IsNoAds() && PlayerLevel() >= H::levelStartAds) {
        Breadcrumb("Show Banner Ad");
        Log("Load banner ad");
        BannerAdManager::Instance()->Show();
    }
}

void AdvertisementManager::HideBannerAd() {
    calls.emplace_back("HideBannerAd");
    // The remote switch decides whether the view is kept for the next show or given up. No gate is
    // checked here, so a banner can be removed even after ads have been switched off.
    if (H::bannerHideInsteadOfDestroy) {
        Breadcrumb("Hide Banner Ad");
        Log("Hide banner ad");
        BannerAdManager::Instance()->Hide();
    } else {
        Breadcrumb("Destroy Banner Ad");
        Log("Destroy banner ad");
        BannerAdManager::Instance()->Destroy();
    }
}

void AdvertisementManager::ShowMrecAdOverBanner() {
    calls.emplace_back("ShowMrecAdOverBanner");
    // The second part of the margin, 80, is the distance from the bottom edge that leaves room for
    // the banner.
    ShowMrecAd(AdPosition::Bottom, engine::Vec2{0, 80});
}

void AdvertisementManager::ShowMrecAd(AdPosition adPosition, engine::Vec2 marginEdge) {
    if (NotShowAds() || !Qualifies()) return;
    if (H::appShowAds && H::mrecAd && !IsNoAds() && PlayerLevel() >= H::levelStartAds) {
        Breadcrumb("Show mrec Ad");
        Log("Load mrec ad");
        MrecAdManager::Instance()->Show(adPosition, marginEdge);
    }
}

// Placed by a point instead of an anchor and margin, but held to the same gates as the anchored
// form; a change to one set of conditions belongs in both.
void AdvertisementManager::ShowMrecAd(engine::Vec2 position) {
    if (NotShowAds() || !Qualifies()) return;
    if (H::appShowAds && H::mrecAd && !IsNoAds() && PlayerLevel() >= H::levelStartAds) {
        Breadcrumb("Show mrec Ad");
        Log("Load mrec ad");
        MrecAdManager::Instance()->Show(position);
    }
}

void AdvertisementManager::HideMrecAd() {
    calls.emplace_back("HideMrecAd");
    if (H::bannerHideInsteadOfDestroy) {
        Breadcrumb("Hide mrec Ad");
        Log("Hide mrec ad");
        MrecAdManager::Instance()->Hide();
    } else {
        Breadcrumb("Destroy mrec Ad");
        Log("Destroy mrec ad");
        MrecAdManager::Instance()->Destroy();
    }
}

// ---- native ads ----

NativeAdManager* AdvertisementManager::CreateNativeAdManager(engine::SceneObject* adParent) {
    // The placeholder goes up first, so the parent is not empty while the ad is still to come.
    NativeAdManager::ShowPlaceholder(adParent);
    Log("NativeAdManager create object and init");
    auto* object = engine::SceneObject::Create("NativeAdManager");
    auto* manager = object->AddComponent<NativeAdManager>();
    // Replaces an entry already kept for this parent. The map does not keep the manager alive, so
    // readers must expect an empty Ref.
    nativeAdManagers[adParent] = manager;
    return manager;
}

void AdvertisementManager::InitNativeAd(engine::SceneObject* adParent, NativeAdUIType) {
    if (!adParent) return;
    // Before set-up there are no lists to judge by, so the parent only gets a placeholder and no
    // manager; a later InitNativeAd or ShowNativeAd can still make one.
    if (!adConfigDic) {
        NativeAdManager::ShowPlaceholder(adParent);
        return;
    }
    if (GetNativeAdManager(adParent) || !adConfigDic->contains(AdFormat::NATIVEAD)) return;
    try {
        CreateNativeAdManager(adParent);
    } catch (const std::exception& e) {
        engine::log::Error(std::string("Native ad manager not made: ") + e.what());
    }
}

void AdvertisementManager::ShowNativeAd(engine::SceneObject* adParent, NativeAdUIType type, float delayTime) {
    calls.emplace_back("ShowNativeAd");
    if (!Qualifies() || !H::appShowAds || !H::nativeAd || !adConfigDic) return;
    try {
        // The parent travels as a Ref because the routine waits, and the parent may be destroyed
        // in the meantime.
        StartRoutine(ShowNativeAdRoutine(engine::Ref<engine::SceneObject>(adParent), type, delayTime));
    } catch (const std::exception& e) {
        engine::log::Error(std::string("Native ad show not started: ") + e.what());
    }
}

engine::Routine AdvertisementManager::ShowNativeAdRoutine(engine::Ref<engine::SceneObject> adParent,
                                                          NativeAdUIType type, float delayTime) {
    auto it = adConfigDic->find(AdFormat::NATIVEAD);
    if (it == adConfigDic->end() || it->second.empty()) {
        NativeAdManager::ShowPlaceholder(adParent.get());
        co_return;
    }
    // A copy, since InitAdvertisement can rebuild adConfigDic during the wait and leave the
    // iterator dangling.
    const std::vector<AdNetworkItem> list = it->second;
    co_await engine::Seconds(delayTime);
    engine::SceneObject* parent = adParent.get();
    if (!parent) co_return;
    // Covers parents that never went through InitNativeAd, as well as those whose entry
    // DestroyAllNativeAd has cleared.
    if (!nativeAdManagers.contains(parent)) CreateNativeAdManager(parent);
    engine::Ref<NativeAdManager> manager = nativeAdManagers[parent];
    if (!manager) co_return;
    // A manager is initialised only once, on its first show; later shows for the same parent reuse
    // it with the list it got then.
    if (!manager->initialized) manager->Init(list, AdNetwork::ADMOB, 300);
    co_await engine::Seconds(0.5);
    // Both objects are tested again after each wait, because either can be destroyed while the
    // routine is suspended.
    if (!manager || !adParent) co_return;
    const std::string line = "Show native ad " + std::string(ToString(type));
    Log(line);
    Breadcrumb(line);
    manager->Show(adParent.get(), type);
}

// Null means either that no manager was made for this parent or that it has since been destroyed.
NativeAdManager* AdvertisementManager::GetNativeAdManager(engine::SceneObject* adParent) {
    auto it = nativeAdManagers.find(adParent);
    return it == nativeAdManagers.end() ? nullptr : it->second.get();
}

void AdvertisementManager::HideAllNativeAd() {
    Breadcrumb("Hide all native ad");
    for (auto& [parent, manager] : nativeAdManagers) {
        // Each manager has its own try block, so one that throws does not leave the remaining ads
        // on the screen.
        try {
            if (NativeAdManager* m = manager.get()) m->Hide();
        } catch (const std::exception& e) {
            engine::log::Error(std::string("Native ad hide failed: ") + e.what());
        }
    }
}

void AdvertisementManager::DestroyAllNativeAd() {
    Breadcrumb("Destroy all native ad");
    for (auto& [parent, manager] : nativeAdManagers) {
        try {
            if (NativeAdManager* m = manager.get()) m->Destroy();
        } catch (const std::exception& e) {
            engine::log::Error(std::string("Native ad destroy failed: ") + e.what());
        }
    }
    // Emptying the map makes the next ShowNativeAd build a new manager instead of reusing a
    // destroyed one.
    nativeAdManagers.clear();
}
