// The simulated ad networks: answers on a later frame, scripted loads and shows, demo ads on screen,
// banners drawn where placed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "platform/DemoAdView.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/ads/AdmobSdk.h"
#include "platform/ads/DemoPlacedAdView.h"
#include "platform/ads/LevelPlaySdk.h"

namespace {

using namespace platform::admob;
using platform::ads::AdKind;
using platform::ads::LoadAnswer;
using platform::ads::LoadStep;
using platform::ads::Mode;
using platform::ads::ShowAnswer;
using platform::ads::ShowStep;
using platform::levelplay::LevelPlaySdk;

// Drives the simulated AdMob and LevelPlay singletons through a world ticked by hand and compares
// the callbacks that arrive with an expected list. A scripted test queues the answer first, makes
// the call, checks that nothing was heard yet, then ticks frames until the answer is due. The demo
// test queues nothing and relies on the built-in timings instead. Both SDKs, the dispatcher and
// the screen are shared by the whole process, so the fixture puts them back around each test.
class AdNetworkStandInTest : public ::testing::Test {
protected:
    AdNetworkStandInTest() {
        AdmobSdk::Get().Reset();
        LevelPlaySdk::Get().Reset();
        // The pixel numbers in the banner tests rest on this: 320 dpi is twice Android's 160 dpi
        // baseline, so 50 dp becomes 100 px.
        engine::Device::SetScreen(1080, 1920, 320);  // density 2
    }
    ~AdNetworkStandInTest() override {
        // The test's locals are already gone here. A callback still queued would hold references
        // to them, so the queue is emptied before anything can run it.
        platform::MainThreadDispatcher::Clear();
        AdmobSdk::Get().Reset();
        LevelPlaySdk::Get().Reset();
        engine::Device::SetScreen(1080, 1920, 96);
    }
    void Frames(int n) {
        // The step is fixed, so delays turn into frame counts: 60 frames are one second, 30 frames
        // half a second.
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
    }
    void Scripted() {
        // Each SDK owns a separate script, so switching one would leave the other on demo timings.
        AdmobSdk::Get().script.mode = Mode::Scripted;
        LevelPlaySdk::Get().script.mode = Mode::Scripted;
    }
    // Subscribes to every event of a full-screen ad, writing what it hears to `heard`.
    void Listen(FullScreenAd& ad) {
        // All handlers write to the same list, so one comparison checks the order of events as
        // well as how often each came. The paid entry carries the amount in micros, as in "paid
        // 1500".
        ad.OnAdFullScreenContentOpened += [this] { heard.push_back("opened"); };
        ad.OnAdFullScreenContentClosed += [this] { heard.push_back("closed"); };
        ad.OnAdFullScreenContentFailed += [this](const AdError&) { heard.push_back("failed"); };
        ad.OnAdImpressionRecorded += [this] { heard.push_back("impression"); };
        ad.OnAdPaid += [this](const AdValue& v) { heard.push_back("paid " + std::to_string(v.valueMicros)); };
    }

    engine::World world;
    std::vector<std::string> heard;
};

TEST_F(AdNetworkStandInTest, ScriptedLoadsAnswerLaterAsQueued) {
    Scripted();
    struct Case {
        const char* name;
        LoadStep step;
        int framesBeforeAnswer;  // frames with no answer yet
        std::vector<std::string> expected;
    };
    // A step holds the answer, then a delay in seconds, then whether to answer twice. The slow
    // case waits 0.5 s, which is 30 frames, so 25 frames must still be silent.
    const std::vector<Case> cases = {
        {"fill", {LoadAnswer::Fill}, 0, {"ad unit-1"}},
        {"no fill", {LoadAnswer::NoFill}, 0, {"error 3"}},
        {"error", {LoadAnswer::Error}, 0, {"error 0"}},
        {"slow", {LoadAnswer::Fill, 0.5}, 25, {"ad unit-1"}},
        {"twice", {LoadAnswer::Fill, 0, true}, 0, {"ad unit-1", "ad unit-1"}},
        {"silence", {LoadAnswer::Silence}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Queued before the load, because the load that follows takes the step.
        AdmobSdk::Get().script.QueueLoad(AdKind::Interstitial, c.step);
        // The error is read only when there is no ad, since a filled load need not carry one.
        InterstitialAd::Load("unit-1", {}, [this](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            heard.push_back(ad ? "ad " + ad->adUnitId() : "error " + std::to_string(error->code));
        });
        EXPECT_TRUE(heard.empty());  // never inside the call
        Frames(c.framesBeforeAnswer);
        EXPECT_TRUE(heard.empty());
        // A whole second covers the slow answer with room to spare, and gives the silent case time
        // to prove that nothing comes.
        Frames(60);
        EXPECT_EQ(heard, c.expected);
    }
    // A throw is the one scripted answer that surfaces inside the call itself, so no callback is
    // needed and no frame is ticked.
    AdmobSdk::Get().script.QueueLoad(AdKind::Interstitial, {LoadAnswer::Throw});
    EXPECT_THROW(InterstitialAd::Load("unit-1", {}, {}), std::runtime_error);
    // Nothing queued: the load fills.
    bool filled = false;
    RewardedAd::Load("unit-2", {}, [&filled](auto ad, auto) { filled = ad != nullptr; });
    Frames(2);
    EXPECT_TRUE(filled);
}

TEST_F(AdNetworkStandInTest, ScriptedShowsReportAsQueuedAndAnAdShowsOnce) {
    Scripted();
    struct Case {
        const char* name;
        ShowStep step;
        std::vector<std::string> expected;
    };
    // The repeat flag doubles only the reward and the close; opened, impression and paid still
    // come once. A failure to present reports "failed" alone, without an "opened" before it.
    const std::vector<Case> cases = {
        {"watched", {ShowAnswer::Watched}, {"opened", "impression", "paid 1500", "reward", "closed"}},
        {"closed early", {ShowAnswer::ClosedEarly}, {"opened", "impression", "paid 1500", "closed"}},
        {"fail to present", {ShowAnswer::FailToPresent}, {"failed"}},
        {"silence", {ShowAnswer::Silence}, {"opened", "impression", "paid 1500"}},
        {"twice", {ShowAnswer::Watched, 0, true},
         {"opened", "impression", "paid 1500", "reward", "reward", "closed", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Each case loads its own ad, because the previous one is used up after a single show.
        std::shared_ptr<RewardedAd> ad;
        RewardedAd::Load("unit-1", {}, [&ad](auto loaded, auto) { ad = loaded; });
        Frames(2);
        ASSERT_TRUE(ad);
        // The handlers go on before the show, so that no event of it can be missed.
        Listen(*ad);
        AdmobSdk::Get().script.QueueShow(AdKind::Rewarded, c.step);
        ad->Show([this](Reward) { heard.push_back("reward"); });
        EXPECT_TRUE(heard.empty());
        // The ad counts as used from the moment Show returns, before any event has been delivered.
        EXPECT_FALSE(ad->CanShowAd());
        Frames(3);
        EXPECT_EQ(heard, c.expected);
        heard.clear();
        // The refusal comes as a failed event on a later frame. It neither throws nor calls the
        // reward callback.
        ad->Show([this](Reward) { heard.push_back("reward"); });  // a used ad cannot show again
        Frames(2);
        EXPECT_EQ(heard, std::vector<std::string>{"failed"});
    }
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("unit-1", {}, [&ad](auto loaded, auto) { ad = loaded; });
    Frames(2);
    ASSERT_TRUE(ad);
    AdmobSdk::Get().script.QueueShow(AdKind::Interstitial, {ShowAnswer::Throw});
    EXPECT_THROW(ad->Show(), std::runtime_error);
    // The request is recorded before the scripted throw leaves Show, so a failed call still
    // appears in the log.
    EXPECT_EQ(AdmobSdk::Get().script.requests().back(), "show interstitial unit-1");
}

// What a player sees: the load fills after about a second, the full-screen test ad counts down and
// rewards only at its end; its close button (a real tap) ends it early, without the reward.
TEST_F(AdNetworkStandInTest, DemoAdsFillAfterASecondAndShowTheTestAd) {
    // The test ad is a view in this world, and the tap below can reach its close button only
    // through the UI system.
    engine::UiSystem::Install(world);
    for (bool closeEarly : {false, true}) {
        SCOPED_TRACE(closeEarly ? "closed early" : "watched");
        heard.clear();
        std::shared_ptr<RewardedAd> ad;
        RewardedAd::Load("unit-1", {}, [&ad](auto loaded, auto) { ad = loaded; });
        // 50 frames are 0.83 s, just short of the one-second fill. The 15 frames that follow bring
        // it to 1.08 s.
        Frames(50);
        EXPECT_FALSE(ad);
        Frames(15);
        ASSERT_TRUE(ad);
        Listen(*ad);
        ad->Show([this](Reward) { heard.push_back("reward"); });
        Frames(2);
        auto* view = world.FindFirstActive<platform::DemoAdView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->secondsShown(), 2);
        if (closeEarly) {
            // The button's centre area lies 110 px in from the right and top edges, at (970, 110).
            // Press and release fall on different frames so that the UI sees a real tap.
            world.input().InjectPointerDown({1080 - 110, 110});
            Frames(1);
            world.input().InjectPointerUp({1080 - 110, 110});
        }
        // 125 frames are 2.08 s, enough to outlast the two-second countdown. After the tap, three
        // frames suffice to close. The view pointer must not be used past this line.
        Frames(closeEarly ? 3 : 125);
        EXPECT_EQ(world.FindFirstActive<platform::DemoAdView>(), nullptr);
        std::vector<std::string> expected = {"opened", "impression", "paid 1500"};
        if (!closeEarly) expected.push_back("reward");
        expected.push_back("closed");
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(AdNetworkStandInTest, BannerViewsDrawWhereTheyArePlaced) {
    // Density 2 on a 1080 x 1920 screen: a 320 x 50 dp banner is 640 x 100 px.
    struct Case {
        AdPosition position;
        engine::Rect expected;
    };
    // A 640 px wide banner centres at (1080 - 640) / 2 = 220 and sits flush right at 1080 - 640 =
    // 440. Its bottom position is 1920 - 100 = 1820, its middle one (1920 - 100) / 2 = 910.
    for (const Case& c : {Case{AdPosition::Top, {220, 0, 640, 100}}, Case{AdPosition::Bottom, {220, 1820, 640, 100}},
                          Case{AdPosition::TopLeft, {0, 0, 640, 100}}, Case{AdPosition::BottomRight, {440, 1820, 640, 100}},
                          Case{AdPosition::Center, {220, 910, 640, 100}}}) {
        SCOPED_TRACE(static_cast<int>(c.position));
        auto view = std::make_shared<BannerView>("unit-1", AdSize{}, c.position);
        // The rectangle is known from size and position alone; nothing has been loaded yet.
        EXPECT_EQ(view->ScreenRect(), c.expected);
        // The count of two live views further down relies on these being destroyed.
        view->Destroy();
    }
    // The offsets are in dp like the size: (30, 310) becomes (60, 620) px, and 300 x 250 dp
    // becomes 600 x 500 px.
    auto mrec = std::make_shared<BannerView>("unit-2", AdSize::MediumRectangle(), 30, 310);
    EXPECT_EQ(mrec->ScreenRect(), (engine::Rect{60, 620, 600, 500}));

    engine::UiSystem::Install(world);
    // With an empty script a load fills within two frames, where demo mode would take about a
    // second.
    Scripted();
    auto banner = std::make_shared<BannerView>("unit-1", AdSize::AnchoredAdaptiveFullWidth(), AdPosition::Bottom);
    bool loaded = false;
    banner->OnBannerAdLoaded += [&loaded] { loaded = true; };
    banner->LoadAd({{{"collapsible", "bottom"}}});
    EXPECT_FALSE(banner->IsVisible());
    Frames(2);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(banner->IsVisible());  // a loaded view shows itself
    auto* drawn = world.FindFirstActive<platform::ads::DemoPlacedAdView>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->screenRect().width, 1080);
    EXPECT_EQ(drawn->screenRect().y + drawn->screenRect().height, 1920);
    // Hiding and showing take effect at once, without a frame in between and without a new load.
    banner->Hide();
    EXPECT_EQ(world.FindFirstActive<platform::ads::DemoPlacedAdView>(), nullptr);
    banner->Show();
    EXPECT_NE(world.FindFirstActive<platform::ads::DemoPlacedAdView>(), nullptr);
    // The load is still the last request, so Hide and Show left no entry. The extra parameter is
    // written after the unit name.
    EXPECT_EQ(AdmobSdk::Get().script.requests().back(), "load banner unit-1 collapsible=bottom");
    // The medium rectangle counts although it was never loaded: a view is live from construction
    // until Destroy.
    EXPECT_EQ(AdmobSdk::Get().liveBannerViews(), 2);  // this one and the medium rectangle
    banner->Destroy();
    mrec->Destroy();
    Frames(1);
    EXPECT_EQ(world.FindFirstActive<platform::ads::DemoPlacedAdView>(), nullptr);
    EXPECT_EQ(AdmobSdk::Get().liveBannerViews(), 0);
}

TEST_F(AdNetworkStandInTest, NativeLoadsServeTheScriptedContent) {
    Scripted();
    AdmobSdk::Get().nativeContent.body = "";
    AdmobSdk::Get().nativeContent.hasIcon = false;
    // The content is set before the load, and the ad that arrives reflects it: no icon gives a
    // null texture, and a count of two gives two images.
    AdmobSdk::Get().nativeContent.imageCount = 2;
    auto loader = std::make_shared<AdLoader>("native-1");
    std::shared_ptr<NativeAd> ad;
    loader->OnNativeAdLoaded += [&ad](std::shared_ptr<NativeAd> loaded) { ad = loaded; };
    loader->LoadAd({});
    Frames(2);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->GetBodyText(), "");
    EXPECT_EQ(ad->GetIconTexture(), nullptr);
    EXPECT_EQ(ad->GetImageTextures().size(), 2u);
    int paid = 0;
    ad->OnPaidEvent += [&paid](const AdValue&) { ++paid; };
    Frames(2);
    EXPECT_EQ(paid, 0);  // loaded is not shown
    // Registering reports success for a real object and false for a null one. Two objects are
    // registered, yet the ad is paid once.
    EXPECT_TRUE(ad->RegisterHeadlineTextGameObject(engine::SceneObject::Create("Headline")));
    EXPECT_TRUE(ad->RegisterBodyTextGameObject(engine::SceneObject::Create("Body")));
    EXPECT_FALSE(ad->RegisterIconImageGameObject(nullptr));
    EXPECT_EQ(paid, 0);  // never inside the call
    Frames(2);
    EXPECT_EQ(paid, 1);  // once its view is registered
}

TEST_F(AdNetworkStandInTest, LevelPlayRunsItsOwnWaterfallAndReportsEachShow) {
    Scripted();
    LevelPlaySdk& sdk = LevelPlaySdk::Get();
    std::vector<std::string> events;
    auto& rv = sdk.rewardedEvents;
    rv.available += [&events](const auto& info) { events.push_back("available " + info.adUnit); };
    rv.ready += [&events](const auto&) { events.push_back("ready"); };
    rv.loadFailed += [&events](const auto& e) { events.push_back("load failed " + std::to_string(e.code)); };
    rv.opened += [&events](const auto&) { events.push_back("opened"); };
    rv.rewarded += [&events](const auto&, const auto&) { events.push_back("rewarded"); };
    rv.closed += [&events](const auto&) { events.push_back("closed"); };
    rv.showFailed += [&events](const auto& e, const auto&) { events.push_back("show failed " + std::to_string(e.code)); };
    sdk.ImpressionDataReadyEvent += [&events](const auto& data) { events.push_back("impression " + data.auctionId); };

    // One answer is queued for two loads. The first load takes the no-fill and reports 509; the
    // second finds the queue empty and fills, which raises both "available" and "ready".
    sdk.script.QueueLoad(AdKind::Rewarded, {LoadAnswer::NoFill});
    sdk.LoadRewardedVideo();
    sdk.LoadRewardedVideo();
    EXPECT_TRUE(events.empty());
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"load failed 509", "available rewarded_video", "ready"}));
    EXPECT_TRUE(sdk.IsRewardedVideoAvailable());
    events.clear();
    // Here the repeat flag also doubles the impression, unlike the AdMob shows, while "opened"
    // stays single.
    sdk.script.QueueShow(AdKind::Rewarded, {ShowAnswer::Watched, 0, true});
    sdk.ShowRewardedVideo();
    // Availability drops inside the show call, ahead of the events, so a second show cannot use
    // the same ad.
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression test-auction-2", "impression test-auction-2",
                                                "rewarded", "rewarded", "closed", "closed"}));
    events.clear();
    sdk.ShowRewardedVideo();  // nothing ready
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"show failed 520"});

    // The smart banner spans the full 1080 px and is 100 px high, so the bottom one starts at 1920
    // - 100 = 1820.
    for (auto [position, y] : {std::pair{platform::levelplay::BannerPosition::Top, 0.0f},
                               std::pair{platform::levelplay::BannerPosition::Bottom, 1820.0f}}) {
        sdk.LoadBanner(platform::levelplay::BannerSize::Smart(), position);
        Frames(2);
        EXPECT_TRUE(sdk.bannerVisible());
        EXPECT_EQ(sdk.BannerScreenRect(), (engine::Rect{0, y, 1080, 100}));
        sdk.HideBanner();
        EXPECT_FALSE(sdk.bannerVisible());
        // The banner is destroyed before the next round loads one at the other position.
        sdk.DestroyBanner();
    }
}

TEST_F(AdNetworkStandInTest, SettingsChooseTheModeAndTimings) {
    platform::ads::AdScript& script = AdmobSdk::Get().script;
    std::string why;
    ASSERT_TRUE(script.ApplySettings(nlohmann::json{{"mode", "scripted"}, {"fillSeconds", 0.25}, {"adSeconds", 5}}, why));
    EXPECT_EQ(script.mode, Mode::Scripted);
    EXPECT_EQ(script.fillSeconds, 0.25);
    EXPECT_EQ(script.adSeconds, 5);
    // The refused inputs are, in turn, an unknown mode, a negative time, text where a number
    // belongs, an unknown key, and an array in place of an object.
    for (const char* bad : {R"({"mode": "live"})", R"({"fillSeconds": -1})", R"({"adSeconds": "2"})", R"({"sdkKey": 1})",
                            R"([1])"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(script.ApplySettings(nlohmann::json::parse(bad), why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(script.mode, Mode::Scripted);  // a refused setting changes nothing
        EXPECT_EQ(script.adSeconds, 5);
    }
}

}  // namespace
