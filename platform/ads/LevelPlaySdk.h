#pragma once
// Stand-in for the LevelPlay mediation SDK: exactly the operations and event streams the ad facade
// and the LevelPlay adapters use. The SDK runs its own waterfall per format, so a load names no ad
// unit; the ad unit comes back in the ad info. Events are raised on a later main-thread frame, never
// inside the call; how it answers is LevelPlaySdk::script (demo or scripted, AdScript.h).
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdScript.h"

namespace platform::ads {
class DemoPlacedAdView;
}

namespace platform::levelplay {

using platform::ads::AdEvent;

struct AdInfo {
    std::string adUnit;  // "rewarded_video", "interstitial", "banner"
    std::string auctionId;
    std::string adNetwork;
    std::optional<double> revenue;
    std::string ToString() const;
};

struct Error {
    int code = 0;
    std::string description;
};

struct Placement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

struct ImpressionData {
    std::string auctionId;
    std::string adUnit;
    std::string adNetwork;
    std::optional<double> revenue;
    std::string ToString() const;
};

enum class AdUnit { RewardedVideo, Interstitial, Banner };
enum class BannerPosition { Top, Bottom };

struct BannerSize {
    std::string description = "SMART";  // adaptive: 50 dp high on phones
    static BannerSize Smart() { return {}; }
};

class LevelPlaySdk {
public:
    static LevelPlaySdk& Get();

    ads::AdScript script;

    // ---- start-up and app life ----
    void SetUserId(const std::string& userId) { userId_ = userId; }
    void ShouldTrackNetworkState(bool track) { trackNetworkState_ = track; }
    void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits);
    std::string GetAdvertiserId() const { return "00000000-0000-0000-0000-000000000000"; }
    void OnApplicationPause(bool paused) { pauses_.push_back(paused); }
    AdEvent<ImpressionData> ImpressionDataReadyEvent;

    // ---- banner ----
    void LoadBanner(const BannerSize& size, BannerPosition position);
    void DisplayBanner();
    void HideBanner();
    void DestroyBanner();
    struct BannerEvents {
        AdEvent<AdInfo> loaded;
        AdEvent<Error> loadFailed;
        AdEvent<AdInfo> clicked;
        AdEvent<AdInfo> screenPresented;
        AdEvent<AdInfo> screenDismissed;
        AdEvent<AdInfo> leftApplication;
    } bannerEvents;

    // ---- interstitial ----
    void LoadInterstitial();
    void ShowInterstitial();
    bool IsInterstitialReady() const { return interstitialReady_; }
    struct InterstitialEvents {
        AdEvent<AdInfo> ready;
        AdEvent<Error> loadFailed;
        AdEvent<AdInfo> opened;
        AdEvent<AdInfo> clicked;
        AdEvent<AdInfo> closed;
        AdEvent<Error, AdInfo> showFailed;
    } interstitialEvents;

    // ---- rewarded video ----
    void LoadRewardedVideo();
    void ShowRewardedVideo();
    bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
    struct RewardedEvents {
        AdEvent<AdInfo> ready;
        AdEvent<AdInfo> available;
        AdEvent<Error> loadFailed;
        AdEvent<> unavailable;
        AdEvent<AdInfo> opened;
        AdEvent<Placement, AdInfo> clicked;
        AdEvent<AdInfo> closed;
        AdEvent<Error, AdInfo> showFailed;
        AdEvent<Placement, AdInfo> rewarded;
    } rewardedEvents;

    // ---- what the stand-in shows and was told (tests) ----
    const std::string& appKey() const { return appKey_; }
    const std::string& userId() const { return userId_; }
    int initCalls() const { return initCalls_; }
    bool trackingNetworkState() const { return trackNetworkState_; }
    const std::vector<bool>& pauses() const { return pauses_; }
    bool bannerVisible() const { return bannerLoaded_ && bannerShown_; }
    std::optional<BannerPosition> bannerPosition() const { return bannerPosition_; }
    engine::Rect BannerScreenRect() const;
    // The SDK's own readiness, as an outside event would change it (tests).
    void SetRewardedAvailable(bool available) { rewardedAvailable_ = available; }
    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }

    // Demo mode, nothing started, loaded or queued; subscribers dropped (tests).
    void Reset();

private:
    AdInfo NewAdInfo(const char* adUnit);
    void RedrawBanner();
    void PresentFullScreen(bool rewarded);

    std::string appKey_, userId_;
    int initCalls_ = 0;
    bool trackNetworkState_ = false;
    std::vector<bool> pauses_;
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    std::optional<BannerPosition> bannerPosition_;
    AdInfo bannerInfo_;
    engine::Ref<ads::DemoPlacedAdView> bannerView_;
    int auctions_ = 0;
};

// Stand-in for the ad-quality SDK that LevelPlay runs beside it: started with the app key only.
class AdQualitySdk {
public:
    static AdQualitySdk& Get();
    void Initialize(const std::string& appKey);
    int initializeCalls() const { return initializeCalls_; }
    const std::string& appKey() const { return appKey_; }
    void Reset();

private:
    int initializeCalls_ = 0;
    std::string appKey_;
};

}  // namespace platform::levelplay
