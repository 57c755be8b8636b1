#pragma once
// Stand-in for the AdMob network SDK: exactly the operations and events the ad facade and the AdMob
// adapters use. Every answer and event is raised on a later main-thread frame
// (MainThreadDispatcher), never inside the call that caused it; how it answers is AdmobSdk::script
// (demo or scripted, AdScript.h). A load or show step queued as Throw makes that call throw.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdScript.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

namespace platform::ads {
class DemoPlacedAdView;
}

namespace platform::admob {

using platform::ads::AdEvent;

struct AdError {
    int code = 0;
    std::string message;
};

// Revenue of one paid event: micros of the currency (1,000,000 = one unit).
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    int precision = 0;  // 0 unknown, 1 estimated, 2 publisher provided, 3 precise
    std::string ToJson() const;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// What the network says about the ad it served (written into log lines).
struct ResponseInfo {
    std::string responseId;
    std::string adUnitId;
    std::string ToString() const;
};

struct AdRequest {
    std::map<std::string, std::string> extras;
};

// Anchors of banner views: the numbers are the SDK's own.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = 320;   // dp, or kFullWidth
    int height = 50;   // dp
    static AdSize MediumRectangle() { return {300, 250}; }
    // The anchored adaptive size for the current orientation at the screen's full width.
    static AdSize AnchoredAdaptiveFullWidth();
};

enum class AppState { Foreground, Background };

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// Start-up and app-wide switches.
class MobileAds {
public:
    // Starts the SDK; `onInitialized` runs on a later frame.
    static void Initialize(std::function<void()> onInitialized);
    static void RaiseAdEventsOnMainThread(bool onMainThread);
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static void SetApplicationMuted(bool muted);
    static void SetApplicationVolume(float volume);
    // Foreground / background notifications of the app, raised after the app pauses or resumes.
    static AdEvent<AppState>& OnAppStateChanged();
};

// The events every ad object raises.
class AdEvents {
public:
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<AdError> OnAdFullScreenContentFailed;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<AdValue> OnAdPaid;
};

// App-open, interstitial, rewarded and rewarded-interstitial ads: loaded once, shown once.
class FullScreenAd : public AdEvents, public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(ads::AdKind kind, std::string adUnitId);
    virtual ~FullScreenAd() = default;
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Destroy() { destroyed_ = true; }
    bool IsDestroyed() const { return destroyed_; }
    ResponseInfo GetResponseInfo() const { return response_; }
    const std::string& adUnitId() const { return response_.adUnitId; }

protected:
    void Present(std::function<void(Reward)> onReward);

private:
    ads::AdKind kind_;
    ResponseInfo response_;
    bool shown_ = false;
    bool destroyed_ = false;
};

template <class T>
using LoadCallback = std::function<void(std::shared_ptr<T> ad, std::optional<AdError> error)>;

class AppOpenAd : public FullScreenAd {
public:
    explicit AppOpenAd(std::string adUnitId) : FullScreenAd(ads::AdKind::AppOpen, std::move(adUnitId)) {}
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<AppOpenAd> callback);
    void Show() { Present({}); }
};

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(ads::AdKind::Interstitial, std::move(adUnitId)) {}
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> callback);
    void Show() { Present({}); }
};

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(ads::AdKind::Rewarded, std::move(adUnitId)) {}
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> callback);
    void Show(std::function<void(Reward)> onReward) { Present(std::move(onReward)); }
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    explicit RewardedInterstitialAd(std::string adUnitId)
        : FullScreenAd(ads::AdKind::RewardedInterstitial, std::move(adUnitId)) {}
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     LoadCallback<RewardedInterstitialAd> callback);
    void Show(std::function<void(Reward)> onReward) { Present(std::move(onReward)); }
};

// A banner or medium-rectangle view: placed at creation, loaded by LoadAd, visible once loaded until
// hidden. A view dropped without Destroy stays on the screen, as the network's own would.
class BannerView : public AdEvents, public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(std::string adUnitId, AdSize size, int x, int y);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;

    void LoadAd(const AdRequest& request);
    void SetPosition(AdPosition position);
    void SetPosition(int x, int y);
    void Show();
    void Hide();
    void Destroy();
    ResponseInfo GetResponseInfo() const { return response_; }

    // What the stand-in shows (tests): on screen, where (logical pixels, y down from the top-left).
    bool IsVisible() const { return loaded_ && shown_ && !destroyed_; }
    bool IsDestroyed() const { return destroyed_; }
    engine::Rect ScreenRect() const;
    const AdRequest& lastRequest() const { return lastRequest_; }
    const AdSize& size() const { return size_; }

private:
    void Redraw();
    ads::AdKind kind() const;

    ResponseInfo response_;
    AdSize size_;
    std::optional<AdPosition> anchor_;
    int x_ = 0, y_ = 0;
    bool loaded_ = false;
    bool shown_ = true;
    bool destroyed_ = false;
    AdRequest lastRequest_;
    engine::Ref<ads::DemoPlacedAdView> view_;
};

// What a native ad carries; the script's `nativeContent` is what the next loads serve.
struct NativeAdContent {
    std::string headline = "Tidy Test Ad";
    std::string body = "A test native ad.";
    std::string callToAction = "Install";
    std::string advertiser = "Test Ads";
    double starRating = 4.5;
    bool hasIcon = true;
    bool hasAdChoicesLogo = true;
    int imageCount = 1;
    bool acceptRegistration = true;  // the network accepts the view parts registered with it
};

class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    explicit NativeAd(std::string adUnitId, const NativeAdContent& content);
    std::shared_ptr<engine::Texture> GetIconTexture() const { return icon_; }
    std::shared_ptr<engine::Texture> GetAdChoicesLogoTexture() const { return adChoices_; }
    std::vector<std::shared_ptr<engine::Texture>> GetImageTextures() const { return images_; }
    std::string GetHeadlineText() const { return content_.headline; }
    std::string GetBodyText() const { return content_.body; }
    std::string GetCallToActionText() const { return content_.callToAction; }
    std::string GetAdvertiserText() const { return content_.advertiser; }
    double GetStarRating() const { return content_.starRating; }
    ResponseInfo GetResponseInfo() const { return response_; }
    AdEvent<AdValue> OnPaidEvent;
    void Destroy() { destroyed_ = true; }
    bool IsDestroyed() const { return destroyed_; }

    // Each answers whether the network took the part.
    bool RegisterAdChoicesLogoGameObject(engine::SceneObject* object);
    bool RegisterCallToActionGameObject(engine::SceneObject* object);
    bool RegisterHeadlineTextGameObject(engine::SceneObject* object);
    bool RegisterAdvertiserTextGameObject(engine::SceneObject* object);
    bool RegisterIconImageGameObject(engine::SceneObject* object);
    bool RegisterImageGameObjects(const std::vector<engine::SceneObject*>& objects);
    bool RegisterBodyTextGameObject(engine::SceneObject* object);
    // Names of the parts registered so far ("headline", ...), oldest first (tests).
    const std::vector<std::string>& registered() const { return registered_; }

private:
    bool Register(const char* part, bool present);

    ResponseInfo response_;
    NativeAdContent content_;
    std::shared_ptr<engine::Texture> icon_, adChoices_;
    std::vector<std::shared_ptr<engine::Texture>> images_;
    std::vector<std::string> registered_;
    bool destroyed_ = false;
    bool impressed_ = false;
};

// Loads native ads for one ad unit.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
public:
    explicit AdLoader(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    AdEvent<std::shared_ptr<NativeAd>> OnNativeAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnNativeAdClosed;
    AdEvent<> OnNativeAdClicked;
    AdEvent<> OnNativeAdImpression;
    AdEvent<> OnNativeAdOpening;
    void LoadAd(const AdRequest& request);

private:
    std::string adUnitId_;
};

// The stand-in itself: its script, what was asked of it, and its start-up state.
class AdmobSdk {
public:
    static AdmobSdk& Get();

    ads::AdScript script;
    NativeAdContent nativeContent;
    // The revenue every paid event reports.
    AdValue testRevenue{1500, "USD", 1};

    bool initialized() const { return initialized_; }
    int initializeCalls() const { return initializeCalls_; }
    bool muted() const { return muted_; }
    float volume() const { return volume_; }
    bool eventsOnMainThread() const { return eventsOnMainThread_; }
    // Banner views created and not destroyed, whether or not anybody still holds them.
    int liveBannerViews() const { return liveBannerViews_; }

    // Raises the app-state notification as the app goes to the background or comes back (tests).
    void SendAppState(AppState state);

    // Demo mode, nothing started, recorded or queued; subscribers dropped (tests).
    void Reset();

private:
    friend class MobileAds;
    friend class BannerView;
    bool initialized_ = false;
    int initializeCalls_ = 0;
    bool muted_ = false;
    float volume_ = 1.0f;
    bool eventsOnMainThread_ = false;
    int liveBannerViews_ = 0;
    AdEvent<AppState> appState_;
};

}  // namespace platform::admob
