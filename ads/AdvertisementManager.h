#pragma once
// The one object through which the game asks for ads. It starts the two ad networks once both the
// remote configuration and the consent have arrived (in either order), builds each format's network
// list from the ad configuration, initialises the format managers, and offers the show and hide
// operations with their gates, cool-downs, callbacks and analytics. It also shows an app-open ad
// when the player comes back to the game scene, forwards LevelPlay impression revenue (once per
// auction), and places native ads into UI placements.
//
// Gates: Q the device qualifies; A the remote switch appShowAds; N the saved no-ads flag is off;
// L the format's manager has an ad loaded. Every show names its placement ("GamePlay_Hint").
//
// Promises to callers:
// - Interstitials: close, then success, when an ad was shown (also when it failed to present);
//   close, then fail, when none could be; an exception while showing reports close and fail.
// - Rewarded: success once per shown ad when the reward was earned (a network reporting the
//   reward twice still rewards once); fail when none could be shown, or the "load_ads_fail"
//   toast without a fail callback; nothing when the player closed the ad before the reward.
// - The loading overlay is hidden before any callback runs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdConfigTable.h"
#include "ads/AdPosition.h"
#include "ads/AdsLoading.h"
#include "ads/NativeAdSettings.h"
#include "ads/NativeAdUIType.h"
#include "core/QDEventDispatcher.h"
#include "core/SceneSingleton.h"
#include "engine/scene/Math.h"

class NativeAdManager;

// What LevelPlay reports for one impression, as the facade reads it.
struct LevelPlayImpression {
    std::string auctionId;
    std::string adUnit;
    std::optional<double> revenue;
    std::string text;  // the whole record, for the log line (cut there)
};

class AdvertisementManager : public popup::SceneSingleton<AdvertisementManager> {
public:
    using Callback = std::function<void()>;
    using AdConfigDictionary = std::map<AdFormat, std::vector<AdNetworkItem>>;

    std::string_view TypeName() const override { return "AdvertisementManager"; }

    // The overlay shown while a full-screen ad opens; made on the first frame, may be absent.
    engine::Ref<AdsLoading> adsLoading;
    std::shared_ptr<const AdConfigTable> adConfigTable;
    std::shared_ptr<const NativeAdSettings> nativeAdSettings;
    // The overlay hides itself after its 4 s instead of offering its close button, so a full-screen
    // ad that never reports a close cannot leave the game covered.
    bool autoDismissAdLoading = true;
    bool enableLog = false;
#ifndef NDEBUG
    // Debug builds only: full-screen shows report as if watched, banners do nothing.
    bool HACK_NotShowAds = false;
#endif
    bool canShowOpenAds = true;
    std::optional<AdConfigDictionary> adConfigDic;
    int shouldInit = 0;  // 1: consent arrived, remote configuration awaited; 2: the other way round
    std::string lastLevelPlayAuctionId;
    std::map<engine::SceneObject*, engine::Ref<NativeAdManager>> nativeAdManagers;
    std::map<std::string, bool> isNetworkInit{{"ADMOB", false}, {"MAX", false}, {"LEVELPLAY", false}};
    // The placement of the latest interstitial or rewarded show ("GamePlay_Hint").
    std::string showingPlacement;

    // ---- full-screen ads ----
    void ShowAppOpenAd(Callback onAdCloseEvent, Callback onAdFailEvent = {});
    void ShowInterstitialAd(const std::string& placement, Callback onAdCloseEvent, Callback onAdSuccessEvent = {},
                            Callback onAdFailEvent = {});
    // The same behind the home (resp. gameplay) cool-down: refused with close, then fail, while the
    // last full-screen ad is fewer than interad_cooldown_home (resp. _gameplay) seconds ago.
    void ShowInterstitialAdInHome(const std::string& placement, Callback onAdCloseEvent,
                                  Callback onAdSuccessEvent = {}, Callback onAdFailEvent = {});
    void ShowInterstitialAdInGamePlay(const std::string& placement, Callback onAdCloseEvent,
                                      Callback onAdSuccessEvent = {}, Callback onAdFailEvent = {});
    void ShowRewardedAd(const std::string& placement, Callback onAdSuccessEvent, Callback onAdFailEvent = {});
    void ShowRewardedInterstitialAd(const std::string& placement, Callback onAdCloseEvent,
                                    Callback onAdSuccessEvent = {}, Callback onAdFailEvent = {});

    // ---- banner and medium rectangle ----
    void ShowBannerAd();
    void HideBannerAd();
    void ShowMrecAdOverBanner();
    void ShowMrecAd(AdPosition adPosition, engine::Vec2 marginEdge);
    void ShowMrecAd(engine::Vec2 position);
    void HideMrecAd();
    bool IsBannerAdShowing();

    // ---- native ads ----
    void InitNativeAd(engine::SceneObject* adParent, NativeAdUIType type);
    void ShowNativeAd(engine::SceneObject* adParent, NativeAdUIType type, float delayTime);
    NativeAdManager* GetNativeAdManager(engine::SceneObject* adParent);
    void HideAllNativeAd();
    void DestroyAllNativeAd();

    // ---- availability and configuration ----
    static bool IsRewardedVideoAvailable();
    static bool IsRewardedInterstitialAdAvailable();
    static bool IsInterstitialAvailable();
    static bool IsOpenAdAvailable();
    static bool IsBannerAvailable();
    static bool IsNoAds();
    const AdConfig* GetAdConfig() const;
    AdConfigDictionary GetAdConfigs() const;
    bool IsNetworkEnabled(AdNetwork network) const;
    void InitAdvertisement();
    void InitAdManagers(AdNetwork network);

    // ---- network notifications ----
    void OnAppStateChanged(bool foreground);
    void OnImpressionDataReadyEvent(const LevelPlayImpression* impressionData);

    // False: the first frame skips the start-up (device check, event handlers, reachability), as
    // for screen tests whose ads come from a stand-in with the formats made ready by hand.
    static inline bool runStartUp = true;

    // Names of the operations called so far ("ShowBannerAd", "ShowRewardedAd:GamePlay_Hint"), oldest first.
    std::vector<std::string> calls;
    size_t CallCount(std::string_view name) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    bool NotShowAds() const;
    void ShowOverlay();
    void HideOverlay();
    // A full-screen ad is off the screen (closed, or its show threw): the overlay goes and the app-open
    // ad on return is allowed again.
    void FullScreenAdGone();
    bool CoolingDown(int cooldownSeconds) const;
    void OnRemoteConfig();
    void OnConsent();
    void OnReachability(int status);
    NativeAdManager* CreateNativeAdManager(engine::SceneObject* adParent);
    engine::Routine ShowNativeAdRoutine(engine::Ref<engine::SceneObject> adParent, NativeAdUIType type, float delayTime);
    static void Log(const std::string& line);
    static void Breadcrumb(const std::string& line);

    QDEventDispatcher::Callback remoteConfigHandler_;
    QDEventDispatcher::Callback consentHandler_;
    int reachabilitySubscription_ = 0;
    bool appStateSubscribed_ = false;
};
