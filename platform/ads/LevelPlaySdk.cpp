/*
 * Plays the part of an ad network: each load or show call is recorded, takes its next step from
 * the script, and answers through events posted to the main-thread dispatcher. Successful loads
 * set the ready or loaded flags; a full-screen show uses its flag up, while a banner keeps its own
 * until it is destroyed. Banners are drawn with DemoPlacedAdView, and full-screen ads open
 * DemoAdView in demo mode only. State and subscribers live in one shared instance, which Reset
 * returns to its starting values.
 */
#include "platform/ads/LevelPlaySdk.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/runtime/World.h"
#include "platform/DemoAdView.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/ads/DemoPlacedAdView.h"

namespace platform::levelplay {

using ads::AdKind;
using ads::LoadAnswer;
using ads::Mode;
using ads::ShowAnswer;

namespace {

void Post(std::function<void()> call, double delay = 0) { MainThreadDispatcher::Post(std::move(call), delay); }

const Error kNoFill{509, "No ads to show"};
const Error kLoadError{510, "Load failed: server error"};
const Error kNotReady{520, "Show failed: no ad is ready"};
const Error kShowError{1022, "Show failed"};
constexpr double kTestRevenue = 0.0015;
constexpr int kBannerHeightDp = 50;

// A missing revenue is written as JSON null rather than 0, so the log tells unknown from free.
nlohmann::json RevenueJson(const std::optional<double>& revenue) {
    return revenue ? nlohmann::json(*revenue) : nlohmann::json(nullptr);
}

}  // namespace

std::string AdInfo::ToString() const {
    return nlohmann::json{{"adUnit", adUnit}, {"auctionId", auctionId}, {"adNetwork", adNetwork},
                          {"revenue", RevenueJson(revenue)}}
        .dump();
}

std::string ImpressionData::ToString() const {
    return nlohmann::json{{"auctionId", auctionId}, {"adUnit", adUnit}, {"adNetwork", adNetwork},
                          {"revenue", RevenueJson(revenue)}}
        .dump();
}

LevelPlaySdk& LevelPlaySdk::Get() {
    static LevelPlaySdk instance;
    return instance;
}

// The counter rises before use, so the first id is test-auction-1. Each call makes a new auction,
// so events about the same ad must share one AdInfo.
AdInfo LevelPlaySdk::NewAdInfo(const char* adUnit) {
    return {adUnit, "test-auction-" + std::to_string(++auctions_), "test_network", kTestRevenue};
}

// Only notes the call and raises no event. Rewarded video plus interstitial is recorded as "init
// rewarded_video interstitial", in the caller's order; the app key is stored but left out of that
// line.
void LevelPlaySdk::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
    ++initCalls_;
    appKey_ = appKey;
    std::string line = "init";
    for (AdUnit unit : adUnits)
        line += unit == AdUnit::RewardedVideo ? " rewarded_video" : unit == AdUnit::Interstitial ? " interstitial" : " banner";
    script.Record(line);
}

// ---- banner -------------------------------------------------------------------------------------

void LevelPlaySdk::LoadBanner(const BannerSize&, BannerPosition position) {
    // Recorded before the script is asked, so a load that throws or stays silent still appears in
    // the record.
    script.Record(std::string("load banner ") + (position == BannerPosition::Top ? "top" : "bottom"));
    const ads::LoadStep step = script.NextLoad(AdKind::Banner);
    if (step.answer == LoadAnswer::Throw) throw std::runtime_error("levelplay stand-in: banner load threw");
    if (step.answer == LoadAnswer::Silence) return;
    const LoadAnswer answer = step.answer;
    // State changes when the answer arrives, not when the load is requested. A failed load leaves
    // a banner that is already loaded as it was.
    auto deliver = [this, answer, position] {
        if (answer != LoadAnswer::Fill) {
            bannerEvents.loadFailed.Raise(answer == LoadAnswer::NoFill ? kNoFill : kLoadError);
            return;
        }
        // A loaded banner shows at once, at the position of its load.
        bannerLoaded_ = true;
        bannerShown_ = true;
        bannerPosition_ = position;
        bannerInfo_ = NewAdInfo("banner");
        // Drawn before the events go out, so a handler that hides or destroys the banner acts last
        // and its change stands.
        RedrawBanner();
        bannerEvents.loaded.Raise(bannerInfo_);
        ImpressionDataReadyEvent.Raise({bannerInfo_.auctionId, bannerInfo_.adUnit, bannerInfo_.adNetwork, kTestRevenue});
    };
    Post(deliver, step.delaySeconds);
    // A doubled step runs the whole delivery again, so a filled load raises its events twice, each
    // time with a new auction id.
    if (step.twice) Post(deliver, step.delaySeconds);
}

// Before a load has filled, this draws nothing because RedrawBanner returns early.
void LevelPlaySdk::DisplayBanner() {
    script.Record("display banner");
    bannerShown_ = true;
    RedrawBanner();
}

// The banner stays loaded, so DisplayBanner can bring it back without another load.
void LevelPlaySdk::HideBanner() {
    script.Record("hide banner");
    bannerShown_ = false;
    RedrawBanner();
}

void LevelPlaySdk::DestroyBanner() {
    script.Record("destroy banner");
    bannerLoaded_ = false;
    bannerShown_ = false;
    if (ads::DemoPlacedAdView* view = bannerView_.get()) view->Close();
    // Close removes the view only at the end of the frame. Dropping the reference now makes the
    // next filled load create a new view instead of reusing the closing one.
    bannerView_ = nullptr;
}

engine::Rect LevelPlaySdk::BannerScreenRect() const {
    const float screenW = static_cast<float>(std::max(1, engine::Device::ScreenWidth()));
    const float screenH = static_cast<float>(std::max(1, engine::Device::ScreenHeight()));
    const float toLogical = 1080.0f / screenW;
    const float h = kBannerHeightDp * ads::ScreenDensity();
    const float y = bannerPosition_ == BannerPosition::Top ? 0 : screenH - h;
    return {0, y * toLogical, 1080.0f, h * toLogical};
}

void LevelPlaySdk::RedrawBanner() {
    if (!bannerLoaded_) return;
    ads::DemoPlacedAdView* view = bannerView_.get();
    if (!view) {
        // Without a world there is nowhere to draw. The flags are kept, so a later redraw can
        // still create the view.
        if (!engine::World::TryCurrent()) return;
        view = ads::DemoPlacedAdView::Create("LevelPlay banner");
        bannerView_ = view;
    }
    view->Place(BannerScreenRect());
    view->SetVisible(bannerVisible());
}

// ---- interstitial and rewarded video ------------------------------------------------------------

void LevelPlaySdk::LoadInterstitial() {
    script.Record("load interstitial");
    const ads::LoadStep step = script.NextLoad(AdKind::Interstitial);
    if (step.answer == LoadAnswer::Throw) throw std::runtime_error("levelplay stand-in: interstitial load threw");
    if (step.answer == LoadAnswer::Silence) return;
    const LoadAnswer answer = step.answer;
    auto deliver = [this, answer] {
        if (answer != LoadAnswer::Fill) {
            interstitialEvents.loadFailed.Raise(answer == LoadAnswer::NoFill ? kNoFill : kLoadError);
            return;
        }
        // Set before the event, so a handler may show the ad straight away. A failed load does not
        // clear this flag, so an interstitial that was already ready stays ready.
        interstitialReady_ = true;
        interstitialEvents.ready.Raise(NewAdInfo("interstitial"));
    };
    Post(deliver, step.delaySeconds);
    if (step.twice) Post(deliver, step.delaySeconds);
}

void LevelPlaySdk::LoadRewardedVideo() {
    script.Record("load rewarded_video");
    const ads::LoadStep step = script.NextLoad(AdKind::Rewarded);
    if (step.answer == LoadAnswer::Throw) throw std::runtime_error("levelplay stand-in: rewarded load threw");
    if (step.answer == LoadAnswer::Silence) return;
    const LoadAnswer answer = step.answer;
    auto deliver = [this, answer] {
        if (answer != LoadAnswer::Fill) {
            // Unlike an interstitial, a failed rewarded load also withdraws a video that was
            // available, and raises unavailable after the failure.
            rewardedAvailable_ = false;
            rewardedEvents.loadFailed.Raise(answer == LoadAnswer::NoFill ? kNoFill : kLoadError);
            rewardedEvents.unavailable.Raise();
            return;
        }
        // The network announces a filled video twice: available, then ready.
        rewardedAvailable_ = true;
        const AdInfo info = NewAdInfo("rewarded_video");
        rewardedEvents.available.Raise(info);
        rewardedEvents.ready.Raise(info);
    };
    Post(deliver, step.delaySeconds);
    if (step.twice) Post(deliver, step.delaySeconds);
}

void LevelPlaySdk::ShowInterstitial() { PresentFullScreen(false); }
void LevelPlaySdk::ShowRewardedVideo() { PresentFullScreen(true); }

// Both kinds share this path, with references picking the flag and events of the kind shown. The
// posted lambdas keep those references, which stay valid because they point into the static
// instance.
void LevelPlaySdk::PresentFullScreen(bool rewarded) {
    const AdKind kind = rewarded ? AdKind::Rewarded : AdKind::Interstitial;
    script.Record(rewarded ? "show rewarded_video" : "show interstitial");
    bool& ready = rewarded ? rewardedAvailable_ : interstitialReady_;
    auto& opened = rewarded ? rewardedEvents.opened : interstitialEvents.opened;
    auto& closed = rewarded ? rewardedEvents.closed : interstitialEvents.closed;
    auto& showFailed = rewarded ? rewardedEvents.showFailed : interstitialEvents.showFailed;
    // Answered before the script is asked, so a show with no ad ready uses up no show step.
    if (!ready) {
        Post([&showFailed] { showFailed.Raise(kNotReady, AdInfo{}); });
        return;
    }
    const ads::ShowStep step = script.NextShow(kind);
    // Thrown before the flag is cleared, so the ad stays ready for another show. A failure to
    // present comes after that point and uses the ad up.
    if (step.answer == ShowAnswer::Throw) throw std::runtime_error("levelplay stand-in: show threw");
    ready = false;  // one ad, one show
    const AdInfo info = NewAdInfo(rewarded ? "rewarded_video" : "interstitial");
    if (step.answer == ShowAnswer::FailToPresent) {
        Post([&showFailed, info] { showFailed.Raise(kShowError, info); });
        return;
    }
    // A doubled step repeats the impression, reward and closed events, but opened is raised once.
    const int times = step.twice ? 2 : 1;
    Post([this, &opened, info, times] {
        opened.Raise(info);
        for (int i = 0; i < times; ++i) ImpressionDataReadyEvent.Raise({info.auctionId, info.adUnit, info.adNetwork, info.revenue});
    });
    // The ad has opened and reported its impression by now; silence means that neither reward nor
    // closed follows.
    if (step.answer == ShowAnswer::Silence) return;
    // Rewards come before closed, so a listener knows the outcome by the time the ad closes. An ad
    // left early, or an interstitial, raises closed alone.
    auto finish = [this, &closed, info, rewarded, times](bool watched) {
        for (int i = 0; i < times; ++i)
            if (rewarded && watched) rewardedEvents.rewarded.Raise(Placement{"DefaultRewardedVideo", "coins", 1}, info);
        for (int i = 0; i < times; ++i) closed.Raise(info);
    };
    // In demo mode the view's own result decides the reward, and it is posted again so that the
    // events are not raised from inside the view's callback. In scripted mode the step's answer
    // decides, after its delay.
    if (script.mode == Mode::Demo) {
        DemoAdView::Open(rewarded ? "LevelPlay rewarded video" : "LevelPlay interstitial", rewarded, info.adUnit,
                         step.delaySeconds, [finish](bool finished) { Post([finish, finished] { finish(finished); }); });
        return;
    }
    const bool watched = step.answer == ShowAnswer::Watched;
    Post([finish, watched] { finish(watched); }, step.delaySeconds);
}

void LevelPlaySdk::Reset() {
    script.Reset();
    appKey_.clear();
    userId_.clear();
    initCalls_ = 0;
    trackNetworkState_ = false;
    pauses_.clear();
    interstitialReady_ = false;
    rewardedAvailable_ = false;
    bannerLoaded_ = false;
    bannerShown_ = false;
    bannerPosition_.reset();
    bannerInfo_ = {};
    bannerView_ = nullptr;
    auctions_ = 0;
    ImpressionDataReadyEvent.Clear();
    // Assigning empty event sets drops the subscribers but keeps the members in place, so
    // references held by queued calls still point at them.
    bannerEvents = {};
    interstitialEvents = {};
    rewardedEvents = {};
}

// ---- ad quality ---------------------------------------------------------------------------------

AdQualitySdk& AdQualitySdk::Get() {
    static AdQualitySdk instance;
    return instance;
}

void AdQualitySdk::Initialize(const std::string& appKey) {
    ++initializeCalls_;
    appKey_ = appKey;
}

void AdQualitySdk::Reset() {
    initializeCalls_ = 0;
    appKey_.clear();
}

}  // namespace platform::levelplay
