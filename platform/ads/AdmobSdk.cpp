/*
 * Imitates an ad SDK: loads and shows are recorded, answered by the next step of the shared
 * AdScript, and reported through events or callbacks posted to a later frame. The single AdmobSdk
 * holds the script, the test revenue and the app-wide settings that the ad objects use. Posted
 * calls hold shared pointers to their ad, so ads, banner views and loaders must be owned by a
 * shared_ptr before they are loaded or shown. Without a current world, the dispatcher refuses the
 * posted answers.
 */
#include "platform/ads/AdmobSdk.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "platform/DemoAdView.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/ads/DemoPlacedAdView.h"

namespace platform::admob {

using ads::AdKind;
using ads::LoadAnswer;
using ads::Mode;
using ads::ShowAnswer;

namespace {

// Reset does not put this back, so ids stay distinct for the whole run and a test cannot count on
// the first ad being test-response-1.
int nextResponse = 0;

std::string NewResponseId() { return "test-response-" + std::to_string(++nextResponse); }

const AdError kNoFill{3, "No fill."};
const AdError kInternalError{0, "Internal error."};
const AdError kAlreadyShown{1, "The ad has already been shown or was destroyed."};
const AdError kPresentFailed{2, "The ad could not be presented."};

void Post(std::function<void()> call, double delay = 0) { MainThreadDispatcher::Post(std::move(call), delay); }

// Forwards the app's pause and resume to the app-state notification.
class AdmobAppStateWatcher : public engine::Behaviour {
public:
    TH_COMPONENT(AdmobAppStateWatcher)
protected:
    void OnAppPause(bool paused) override {
        const AppState state = paused ? AppState::Background : AppState::Foreground;
        // The state is captured by value and raised on a later frame, so handlers do not run
        // inside the engine's pause notification.
        Post([state] { AdmobSdk::Get().SendAppState(state); });
    }
};

// The ad-unit load every full-screen kind shares.
template <class T>
void LoadFullScreen(AdKind kind, const std::string& adUnitId, LoadCallback<T> callback) {
    AdmobSdk& sdk = AdmobSdk::Get();
    sdk.script.Record(std::string("load ") + std::string(ads::ToString(kind)) + " " + adUnitId);
    const ads::LoadStep step = sdk.script.NextLoad(kind);
    if (step.answer == LoadAnswer::Throw) throw std::runtime_error("admob stand-in: load threw");
    if (step.answer == LoadAnswer::Silence || !callback) return;
    std::shared_ptr<T> ad;
    std::optional<AdError> error;
    // An empty unit id overrides the scripted answer: even a Fill step becomes this error.
    if (adUnitId.empty()) error = AdError{1, "Invalid request: the ad unit id is empty."};
    else if (step.answer == LoadAnswer::Fill) ad = std::make_shared<T>(adUnitId);
    else error = step.answer == LoadAnswer::NoFill ? kNoFill : kInternalError;
    auto answer = [callback, ad, error] { callback(ad, error); };
    Post(answer, step.delaySeconds);
    // The second call passes the same ad object, as a network that repeats its callback would; the
    // receiver ends up with two pointers to one ad.
    if (step.twice) Post(answer, step.delaySeconds);
}

std::string KindLabel(AdKind kind) {
    switch (kind) {
        case AdKind::AppOpen: return "App open";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::Rewarded: return "Rewarded video";
        case AdKind::RewardedInterstitial: return "Rewarded interstitial";
        case AdKind::Banner: return "Banner";
        case AdKind::Mrec: return "Medium rectangle";
        case AdKind::Native: return "Native";
    }
    return "Ad";
}

// The paid and impression events a shown ad raises.
void RaiseShown(const std::shared_ptr<AdEvents>& ad) {
    ad->OnAdImpressionRecorded.Raise();
    ad->OnAdPaid.Raise(AdmobSdk::Get().testRevenue);
}

}  // namespace

// ---- values -------------------------------------------------------------------------------------

std::string AdValue::ToJson() const {
    return nlohmann::json{{"Value", valueMicros}, {"CurrencyCode", currencyCode}, {"Precision", precision}}.dump();
}

std::string ResponseInfo::ToString() const {
    return "{\"responseId\":\"" + responseId + "\",\"adUnitId\":\"" + adUnitId.substr(0, 128) + "\"}";
}

// At density 3, a 1080 px screen is 360 dp wide and 360 * 0.15 gives a 54 dp banner. A 720 px
// screen (240 dp) would give 36 and is raised to 50; 2400 px (800 dp) would give 120 and is cut to
// 90. The width of at least 1 covers a screen that reports 0.
AdSize AdSize::AnchoredAdaptiveFullWidth() {
    const float density = ads::ScreenDensity();
    const float widthDp = static_cast<float>(std::max(1, engine::Device::ScreenWidth())) / density;
    // Adaptive banners grow with the width, between the classic 50 dp and 90 dp.
    const int height = static_cast<int>(std::clamp(std::lround(widthDp * 0.15f), 50L, 90L));
    return {kFullWidth, height};
}

// ---- start-up -----------------------------------------------------------------------------------

void MobileAds::Initialize(std::function<void()> onInitialized) {
    AdmobSdk& sdk = AdmobSdk::Get();
    ++sdk.initializeCalls_;
    sdk.script.Record("initialize");
    // The search keeps a repeated Initialize from adding a second watcher, which would raise each
    // state change twice. With no world, the watcher is left out.
    if (engine::World* world = engine::World::TryCurrent(); world && !world->FindFirstActive<AdmobAppStateWatcher>()) {
        auto* watcher = engine::SceneObject::Create("AdmobAppState");
        watcher->AddComponent<AdmobAppStateWatcher>();
        world->DontDestroyOnLoad(watcher);
    }
    Post([onInitialized = std::move(onInitialized)] {
        // Set on the callback's frame, not in Initialize itself, and before the callback so that
        // code run from it already sees the SDK as initialized.
        AdmobSdk::Get().initialized_ = true;
        if (onInitialized) onInitialized();
    });
}

// The choice is stored but does not affect delivery here: ad events go through Post whichever
// value it has.
void MobileAds::RaiseAdEventsOnMainThread(bool onMainThread) { AdmobSdk::Get().eventsOnMainThread_ = onMainThread; }
// Records that a configuration was given; its contents are not kept.
void MobileAds::SetRequestConfiguration(const RequestConfiguration&) { AdmobSdk::Get().script.Record("request configuration"); }
void MobileAds::SetApplicationMuted(bool muted) { AdmobSdk::Get().muted_ = muted; }
void MobileAds::SetApplicationVolume(float volume) { AdmobSdk::Get().volume_ = volume; }
AdEvent<AppState>& MobileAds::OnAppStateChanged() { return AdmobSdk::Get().appState_; }

// ---- full-screen ads ----------------------------------------------------------------------------

FullScreenAd::FullScreenAd(AdKind kind, std::string adUnitId) : kind_(kind), response_{NewResponseId(), std::move(adUnitId)} {}

// Shows the ad and posts its life as events: opened, impression and paid on the next frame, then
// reward and close when the script or the player ends it. An ad that cannot be shown fails before
// NextShow, so it does not use up a scripted step meant for the next real show.
void FullScreenAd::Present(std::function<void(Reward)> onReward) {
    AdmobSdk& sdk = AdmobSdk::Get();
    sdk.script.Record(std::string("show ") + std::string(ads::ToString(kind_)) + " " + response_.adUnitId);
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    if (!CanShowAd()) {
        Post([self] { self->OnAdFullScreenContentFailed.Raise(kAlreadyShown); });
        return;
    }
    const ads::ShowStep step = sdk.script.NextShow(kind_);
    if (step.answer == ShowAnswer::Throw) throw std::runtime_error("admob stand-in: show threw");
    // Set during the call rather than when the ad opens, so the state is already right for code
    // that runs before the next frame. It also stays set when presenting fails, but not when the
    // show throws.
    shown_ = true;
    if (step.answer == ShowAnswer::FailToPresent) {
        Post([self] { self->OnAdFullScreenContentFailed.Raise(kPresentFailed); });
        return;
    }
    // Posted before the closing call. The dispatcher runs due calls in posting order, so the
    // opened event comes first even when the step's delay is 0.
    Post([self] {
        if (self->destroyed_) return;
        self->OnAdFullScreenContentOpened.Raise();
        RaiseShown(self);
    });
    if (step.answer == ShowAnswer::Silence) return;
    const bool rewarded = kind_ == AdKind::Rewarded || kind_ == AdKind::RewardedInterstitial;
    const int times = step.twice ? 2 : 1;
    // Rewards come before closes: a doubled step gives reward, reward, closed, closed. An ad
    // closed early, or of a kind without rewards, raises just the closed event.
    auto finish = [self, onReward, rewarded, times](bool watched) {
        for (int i = 0; i < times; ++i)
            if (rewarded && watched && onReward) onReward(Reward{"coins", 1});
        for (int i = 0; i < times; ++i) self->OnAdFullScreenContentClosed.Raise();
    };
    if (sdk.script.mode == Mode::Demo) {
        // The player sees the test ad; the answers follow on the frame after it goes away.
        DemoAdView::Open(KindLabel(kind_), rewarded, response_.adUnitId, step.delaySeconds,
                         [finish](bool finished) { Post([finish, finished] { finish(finished); }); });
        return;
    }
    const bool watched = step.answer == ShowAnswer::Watched;
    Post([finish, watched] { finish(watched); }, step.delaySeconds);
}

// The request's contents are ignored for full-screen kinds; BannerView::LoadAd is the one that
// records its extras.
void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback<AppOpenAd> callback) {
    LoadFullScreen<AppOpenAd>(AdKind::AppOpen, adUnitId, std::move(callback));
}
void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback<InterstitialAd> callback) {
    LoadFullScreen<InterstitialAd>(AdKind::Interstitial, adUnitId, std::move(callback));
}
void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback<RewardedAd> callback) {
    LoadFullScreen<RewardedAd>(AdKind::Rewarded, adUnitId, std::move(callback));
}
void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest&,
                                  LoadCallback<RewardedInterstitialAd> callback) {
    LoadFullScreen<RewardedInterstitialAd>(AdKind::RewardedInterstitial, adUnitId, std::move(callback));
}

// ---- banner views -------------------------------------------------------------------------------

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : response_{NewResponseId(), std::move(adUnitId)}, size_(size), anchor_(position) {
    ++AdmobSdk::Get().liveBannerViews_;
}

BannerView::BannerView(std::string adUnitId, AdSize size, int x, int y)
    : response_{NewResponseId(), std::move(adUnitId)}, size_(size), x_(x), y_(y) {
    ++AdmobSdk::Get().liveBannerViews_;
}

// Destruction does not lower liveBannerViews_; Destroy does. A view released without Destroy
// therefore stays in the count until the SDK is reset.
BannerView::~BannerView() = default;

// Both sides must match the medium rectangle; every other size counts as a banner. The answer
// picks the script queue that LoadAd draws from, so steps queued for Banner do not reach a medium
// rectangle.
AdKind BannerView::kind() const {
    return size_.width == AdSize::MediumRectangle().width && size_.height == AdSize::MediumRectangle().height
               ? AdKind::Mrec
               : AdKind::Banner;
}

void BannerView::LoadAd(const AdRequest& request) {
    AdmobSdk& sdk = AdmobSdk::Get();
    std::string line = std::string("load ") + std::string(ads::ToString(kind())) + " " + response_.adUnitId;
    for (const auto& [key, value] : request.extras) line += " " + key + "=" + value;
    sdk.script.Record(line);
    lastRequest_ = request;
    const ads::LoadStep step = sdk.script.NextLoad(kind());
    if (step.answer == LoadAnswer::Throw) throw std::runtime_error("admob stand-in: banner load threw");
    if (step.answer == LoadAnswer::Silence) return;
    std::shared_ptr<BannerView> self = shared_from_this();
    const LoadAnswer answer = step.answer;
    // destroyed_ is tested on delivery because the view may be destroyed while the answer waits.
    // loaded_ must be set before Redraw, which does nothing without it. A failed reload leaves
    // loaded_ as it was, so an ad already drawn stays.
    auto deliver = [self, answer] {
        if (self->destroyed_) return;
        if (answer == LoadAnswer::Fill) {
            self->loaded_ = true;
            self->Redraw();
            self->OnBannerAdLoaded.Raise();
            self->OnAdImpressionRecorded.Raise();
            self->OnAdPaid.Raise(AdmobSdk::Get().testRevenue);
        } else {
            self->OnBannerAdLoadFailed.Raise(answer == LoadAnswer::NoFill ? kNoFill : kInternalError);
        }
    };
    Post(deliver, step.delaySeconds);
    if (step.twice) Post(deliver, step.delaySeconds);
}

void BannerView::SetPosition(AdPosition position) {
    anchor_ = position;
    Redraw();
}

void BannerView::SetPosition(int x, int y) {
    // ScreenRect prefers the anchor whenever there is one, so x and y would have no effect without
    // this reset.
    anchor_.reset();
    x_ = x;
    y_ = y;
    Redraw();
}

void BannerView::Show() {
    shown_ = true;
    Redraw();
}

void BannerView::Hide() {
    shown_ = false;
    Redraw();
}

// The guard keeps a repeated call from lowering the live count twice. Setting destroyed_ also
// stops later redraws and a load answer still waiting.
void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    --AdmobSdk::Get().liveBannerViews_;
    if (ads::DemoPlacedAdView* view = view_.get()) view->Close();
}

// Turns the dp size and position into pixels, then into logical units with one factor for both
// axes, which keeps proportions. On a 720 x 1600 px screen at density 2, a 320 x 50 banner
// anchored bottom centre is 640 x 100 px at (40, 1500); times 1080 / 720 = 1.5 this gives 960 x
// 150 at (60, 2250).
engine::Rect BannerView::ScreenRect() const {
    const float density = ads::ScreenDensity();
    const float screenW = static_cast<float>(std::max(1, engine::Device::ScreenWidth()));
    const float screenH = static_cast<float>(std::max(1, engine::Device::ScreenHeight()));
    const float w = size_.width == AdSize::kFullWidth ? screenW : static_cast<float>(size_.width) * density;
    const float h = static_cast<float>(size_.height) * density;
    float x = static_cast<float>(x_) * density;
    float y = static_cast<float>(y_) * density;
    if (anchor_) {
        // The tests use the enumerators' numbers: 0 is top, 1 bottom, 2 and 3 the top left and
        // right corners, 4 and 5 the bottom ones, 6 the centre. Reordering AdPosition would move
        // banners without a compile error.
        const int a = static_cast<int>(*anchor_);
        const bool left = a == 2 || a == 4, right = a == 3 || a == 5;
        const bool top = a == 0 || a == 2 || a == 3, center = a == 6;
        x = left ? 0 : right ? screenW - w : (screenW - w) / 2;
        y = top ? 0 : center ? (screenH - h) / 2 : screenH - h;
    }
    // Device pixels to the logical 1080-wide screen the game draws on.
    const float toLogical = 1080.0f / screenW;
    return {x * toLogical, y * toLogical, w * toLogical, h * toLogical};
}

// Called after every change of position or visibility, and on load. Before the first fill it does
// nothing, but the changed fields are kept and used once the ad is there. The placed view is
// created on first need, which takes a world.
void BannerView::Redraw() {
    if (destroyed_ || !loaded_) return;
    ads::DemoPlacedAdView* view = view_.get();
    if (!view) {
        if (!engine::World::TryCurrent()) return;
        view = ads::DemoPlacedAdView::Create(KindLabel(kind()));
        view_ = view;
    }
    view->Place(ScreenRect());
    view->SetVisible(IsVisible());
}

// ---- native ads ---------------------------------------------------------------------------------

NativeAd::NativeAd(std::string adUnitId, const NativeAdContent& content)
    : response_{NewResponseId(), std::move(adUnitId)}, content_(content) {
    if (content_.hasIcon) icon_ = engine::Texture::Create(64, 64, {70, 140, 220, 255});
    if (content_.hasAdChoicesLogo) adChoices_ = engine::Texture::Create(16, 16, {40, 40, 40, 255});
    // The count is held to 0 to 8. The red value sets the images apart and wraps at 256: image 4
    // gets 250, while image 5 gets 290 - 256 = 34.
    for (int i = 0; i < std::clamp(content_.imageCount, 0, 8); ++i)
        images_.push_back(engine::Texture::Create(1200, 628, {static_cast<uint8_t>(90 + 40 * i), 180, 120, 255}));
}

// Notes an accepted part and, on the first one, posts the paid event; impressed_ keeps later parts
// from earning again. A refused part leaves no trace, so the event waits for the first accepted
// one. The post needs the ad to be owned by a shared_ptr, as AdLoader makes it.
bool NativeAd::Register(const char* part, bool present) {
    if (!present || !content_.acceptRegistration) return false;
    registered_.emplace_back(part);
    // A native ad earns when its view is on the screen, that is once its parts are registered.
    if (!impressed_) {
        impressed_ = true;
        std::shared_ptr<NativeAd> self = shared_from_this();
        Post([self] {
            if (!self->destroyed_) self->OnPaidEvent.Raise(AdmobSdk::Get().testRevenue);
        });
    }
    return true;
}

// The pointer serves just as a presence test: null refuses the part, and the object itself is not
// kept.
bool NativeAd::RegisterAdChoicesLogoGameObject(engine::SceneObject* object) { return Register("adChoices", object); }
bool NativeAd::RegisterCallToActionGameObject(engine::SceneObject* object) { return Register("callToAction", object); }
bool NativeAd::RegisterHeadlineTextGameObject(engine::SceneObject* object) { return Register("headline", object); }
bool NativeAd::RegisterAdvertiserTextGameObject(engine::SceneObject* object) { return Register("advertiser", object); }
bool NativeAd::RegisterIconImageGameObject(engine::SceneObject* object) { return Register("icon", object); }
bool NativeAd::RegisterImageGameObjects(const std::vector<engine::SceneObject*>& objects) {
    // all_of is true for an empty list, hence the separate test. One null among the objects
    // refuses the whole set.
    return Register("image", !objects.empty() && std::all_of(objects.begin(), objects.end(), [](auto* o) { return o; }));
}
bool NativeAd::RegisterBodyTextGameObject(engine::SceneObject* object) { return Register("body", object); }

void AdLoader::LoadAd(const AdRequest&) {
    AdmobSdk& sdk = AdmobSdk::Get();
    sdk.script.Record("load native " + adUnitId_);
    const ads::LoadStep step = sdk.script.NextLoad(AdKind::Native);
    if (step.answer == LoadAnswer::Throw) throw std::runtime_error("admob stand-in: native load threw");
    if (step.answer == LoadAnswer::Silence) return;
    std::shared_ptr<AdLoader> self = shared_from_this();
    std::shared_ptr<NativeAd> ad;
    // Built from nativeContent as it is at the call, so changing the content while the answer
    // waits does not affect this ad. A null ad is what tells `deliver` to report a failure.
    if (step.answer == LoadAnswer::Fill) ad = std::make_shared<NativeAd>(adUnitId_, sdk.nativeContent);
    const LoadAnswer answer = step.answer;
    auto deliver = [self, ad, answer] {
        if (ad) {
            self->OnNativeAdLoaded.Raise(ad);
        } else {
            self->OnAdFailedToLoad.Raise(answer == LoadAnswer::NoFill ? kNoFill : kInternalError);
        }
    };
    Post(deliver, step.delaySeconds);
    // Both deliveries raise the event with the same NativeAd, so a handler that keeps its ads
    // meets one object twice.
    if (step.twice) Post(deliver, step.delaySeconds);
}

// ---- the stand-in -------------------------------------------------------------------------------

AdmobSdk& AdmobSdk::Get() {
    static AdmobSdk instance;
    return instance;
}

void AdmobSdk::SendAppState(AppState state) { appState_.Raise(state); }

// Restores the shared state but does not withdraw calls already posted;
// MainThreadDispatcher::Clear drops those. App-state handlers are removed, so anyone still
// interested must subscribe again.
void AdmobSdk::Reset() {
    script.Reset();
    nativeContent = {};
    testRevenue = {1500, "USD", 1};
    initialized_ = false;
    initializeCalls_ = 0;
    muted_ = false;
    volume_ = 1.0f;
    eventsOnMainThread_ = false;
    liveBannerViews_ = 0;
    appState_.Clear();
}

}  // namespace platform::admob
