// The adapters over the simulated networks: the waterfall over ad unit ids with its retry passes,
// the load step's time-out and token, answers never inside the network's call, shows and their
// failures, and each network's own rules (app-open expiry, banner places and extras, LevelPlay's
// first ready event).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdPosition.h"
#include "ads/AdmobAppOpenAdAdapter.h"
#include "ads/AdmobBannerAdAdapter.h"
#include "ads/AdmobInterstitialAdAdapter.h"
#include "ads/AdmobMrecAdAdapter.h"
#include "ads/AdmobRewardedAdAdapter.h"
#include "ads/AdvertisementRemoteConfigHandler.h"
#include "ads/LevelPlayBannerAdAdapter.h"
#include "ads/LevelPlayRewardedAdAdapter.h"
#include "ads/SharedAdAdapters.h"
#include "core/DateTimeUtility.h"
#include "engine/runtime/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "platform/AttributionSdk.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/ads/AdmobSdk.h"
#include "platform/ads/LevelPlaySdk.h"
#include "services/MMPTracker.h"

namespace {

using platform::admob::AdmobSdk;
using platform::ads::AdKind;
using platform::ads::LoadAnswer;
using platform::ads::Mode;
using platform::ads::ShowAnswer;
using platform::levelplay::LevelPlaySdk;
using H = AdvertisementRemoteConfigHandler;

// The format manager's part for an adapter: it hosts the retry waits.
class TestAdHost : public engine::Behaviour {
public:
    TH_COMPONENT(TestAdHost)
};

AdNetworkItem Item(AdNetwork network, AdFormat format, std::vector<std::string> ids) {
    AdNetworkItem item;
    item.adNetwork = network;
    item.adFormat = format;
    item.adUnitIds = std::move(ids);
    return item;
}

// Runs the adapters against scripted networks, with time advanced by ticking the world at 60
// frames a second. Adapters and SDKs are process-wide singletons, so both the constructor and the
// destructor reset them; otherwise a loaded ad, a queued answer or a changed setting would reach
// the next test.
class AdAdapterTest : public ::testing::Test {
protected:
    AdAdapterTest() {
        Reset();
        // In this mode the queued answers are used in order. A load with nothing queued is filled,
        // so a test that wants plain fills queues nothing.
        AdmobSdk::Get().script.mode = Mode::Scripted;
        LevelPlaySdk::Get().script.mode = Mode::Scripted;
        host = engine::SceneObject::Create("Manager")->AddComponent<TestAdHost>();
    }
    ~AdAdapterTest() override { Reset(); }
    static void Reset() {
        SharedAdAdapters::ResetAll();
        platform::MainThreadDispatcher::Clear();
        AdmobSdk::Get().Reset();
        LevelPlaySdk::Get().Reset();
        H::ResetStatics();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
    }
    // Rounds to the nearest frame: 14.8 s is 888 frames. The added half keeps a product that falls
    // just short of a whole number from losing a frame in the cast.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Hands every callback of `adapter` to `heard`.
    void Listen(AdAdapterInterface& adapter) {
        // All callbacks write into one list, so a test can compare their order and not only
        // whether they came.
        adapter.SetOnAdLoaded([this](AdAdapterInterface*) { heard.push_back("loaded"); });
        adapter.SetOnAdFailToLoad([this] { heard.push_back("fail to load"); });
        adapter.SetOnAdShowed([this] { heard.push_back("showed"); });
        adapter.SetOnAdFailToDisplay([this] { heard.push_back("fail to display"); });
        adapter.SetOnAdClose([this] { heard.push_back("close"); });
        adapter.SetOnRewardToUser([this] { heard.push_back("reward"); });
    }
    std::vector<std::string> Requests() const { return AdmobSdk::Get().script.requests(); }

    engine::World world;
    TestAdHost* host = nullptr;
    std::vector<std::string> heard;
};

TEST_F(AdAdapterTest, TheWaterfallSkipsEmptyIdsTrimsIdsAndTakesTheFirstFill) {
    auto& adapter = AdmobInterstitialAdAdapter::Instance();
    Listen(adapter);
    // Only a1 is refused. Nothing is queued for a2, so it fills and a3 must never be asked.
    AdmobSdk::Get().script.QueueLoad(AdKind::Interstitial, {LoadAnswer::NoFill});
    adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::INTERSTITIAL, {"", " a1 ", "a2", "a3"}), std::nullopt);
    // The empty id is dropped here, but the blanks around a1 are kept; the trimming shows only in
    // the request.
    EXPECT_EQ(adapter.LoadSteps(), (std::vector<std::string>{" a1 ", "a2", "a3"}));
    adapter.LoadAd();
    EXPECT_TRUE(adapter.IsLoading());
    // The first request goes out inside LoadAd itself, before any frame has run; the next one
    // needs frames, because the answer to a1 has to arrive first.
    EXPECT_EQ(Requests(), std::vector<std::string>{"load interstitial a1"});
    Frames(5);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"load interstitial a1", "load interstitial a2"}));
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    EXPECT_FALSE(adapter.IsLoading());
    EXPECT_TRUE(adapter.Available());
    EXPECT_EQ(adapter.AdUnitId(), "a2");
    // Loaded, loading or waiting to retry: a new load does nothing.
    adapter.LoadAd();
    Frames(5);
    // Still the two requests from before: the second LoadAd found a loaded ad and asked for
    // nothing.
    EXPECT_EQ(Requests().size(), 2u);
}

// Every id fails: two passes retryDelay apart (real time), then exactly one fail-to-load.
TEST_F(AdAdapterTest, AFailedPassIsRetriedAfterTheDelayThenReportedOnce) {
    auto& adapter = AdmobRewardedAdAdapter::Instance();
    Listen(adapter);
    // Two ids in two passes use up exactly four errors, so the fresh load at the end of the test
    // finds an empty queue and fills.
    for (int i = 0; i < 4; ++i) AdmobSdk::Get().script.QueueLoad(AdKind::Rewarded, {LoadAnswer::Error});
    adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::REWARDED, {"a1", "a2"}), std::nullopt);
    adapter.LoadAd();
    Frames(5);
    EXPECT_EQ(Requests().size(), 2u);
    EXPECT_TRUE(adapter.IsLoading());  // waiting to retry
    adapter.LoadAd();                  // does nothing while waiting
    // With the five frames before it this reaches about 14.9 s after the load, and the 0.4 s
    // further down reaches about 15.3 s. The retry delay has to end between the two.
    Seconds(14.8);
    EXPECT_EQ(Requests().size(), 2u);
    EXPECT_TRUE(heard.empty());
    Seconds(0.4);
    Frames(5);
    EXPECT_EQ(Requests().size(), 4u);
    EXPECT_EQ(heard, std::vector<std::string>{"fail to load"});
    EXPECT_FALSE(adapter.IsLoading());
    // Long enough for two more delays, so a third pass or a second report would show up here.
    Seconds(40);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(Requests().size(), 4u);
    // The next request of the manager starts afresh (and the network now fills).
    adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::REWARDED, {"a1", "a2"}), std::nullopt);
    EXPECT_EQ(adapter.RetryCount(), 0);
    adapter.LoadAd();
    Frames(5);
    EXPECT_EQ(heard.back(), "loaded");
}

// A network that answers inside the load call (here: at once, synchronously) must not have the
// manager hear of it inside that call.
class SynchronousAdapter : public BaseAdAdapter<std::shared_ptr<int>, SynchronousAdapter> {
public:
    std::string_view ClassName() const override { return "SynchronousAdapter"; }
    bool fill = true;

protected:
    void LoadAdInternal(const std::string& adId) override {
        // Answers while the base class is still inside its call to this method, using the token of
        // the step that is running.
        CompleteLoadStep(CurrentLoadToken(),
                         fill ? std::optional(AdResponse<std::shared_ptr<int>>(adId, std::make_shared<int>(1))) : std::nullopt);
    }
    void InitInternal() override {}
    // Stands for a network whose show call fails outright. The tests call Show without a try, so
    // the exception must be caught on the way up.
    void ShowInternal() override { throw std::runtime_error("the network could not show"); }
    void HideInternal() override {}
    void DestroyInternal() override {}
};

TEST_F(AdAdapterTest, CallbacksNeverRunInsideTheNetworksCall) {
    // A single pass, so that the no-fill case reports its failure within the three frames below
    // and does not wait for the retry delay.
    H::retryMax = 1;
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "fill" : "no fill");
        SharedAdAdapters::ResetAll();
        heard.clear();
        SynchronousAdapter& adapter = SynchronousAdapter::Instance();
        adapter.fill = fill;
        Listen(adapter);
        adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::INTERSTITIAL, {"a1", "a2"}), std::nullopt);
        std::shared_ptr<const AdLoadTask> task = adapter.LoadAd();
        // The network has already answered when LoadAd returns, yet neither the callbacks nor the
        // task may tell so until a frame has run.
        EXPECT_TRUE(heard.empty());
        EXPECT_FALSE(task->done);
        Frames(3);
        EXPECT_EQ(heard, std::vector<std::string>{fill ? "loaded" : "fail to load"});
        EXPECT_TRUE(task->done);
        EXPECT_EQ(task->loaded, fill);
    }
}

// A show that throws is over: the adapter is not showing, and close then fail-to-display follow on a
// later frame.
TEST_F(AdAdapterTest, AShowThatThrowsClearsShowingAndReportsCloseAndFail) {
    SynchronousAdapter& adapter = SynchronousAdapter::Instance();
    Listen(adapter);
    adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::INTERSTITIAL, {"a1"}), std::nullopt);
    adapter.LoadAd();
    Frames(2);
    // Drops the "loaded" of the set-up, so that the comparison below holds the callbacks of the
    // show alone.
    heard.clear();
    adapter.Show();
    EXPECT_FALSE(adapter.IsShowing());
    EXPECT_TRUE(heard.empty());
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"close", "fail to display"}));

    // The same through a network whose show call throws.
    auto& interstitial = AdmobInterstitialAdAdapter::Instance();
    Listen(interstitial);
    interstitial.Init(host, Item(AdNetwork::ADMOB, AdFormat::INTERSTITIAL, {"a1"}), std::nullopt);
    interstitial.LoadAd();
    Frames(3);
    heard.clear();
    // Here the exception starts in the simulated SDK, one level below the adapter's own
    // ShowInternal, and has to end in the same two callbacks.
    AdmobSdk::Get().script.QueueShow(AdKind::Interstitial, {ShowAnswer::Throw});
    interstitial.Show();
    EXPECT_FALSE(interstitial.IsShowing());
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"close", "fail to display"}));
}

// A network that never answers: after 30 s the step gives up and the next id is asked; the first
// id's late answer must not complete the second step, and the adapter does not stay loading.
TEST_F(AdAdapterTest, ALoadStepTimesOutAndALateAnswerIsIgnored) {
    // With one pass the time-out of a2 ends the load; with a second pass the failure would be
    // reported later than this test looks.
    H::retryMax = 1;
    auto& adapter = AdmobInterstitialAdAdapter::Instance();
    Listen(adapter);
    // a1 fills only after 40 s, ten seconds after its step has given up, and a2 never answers at
    // all.
    AdmobSdk::Get().script.QueueLoad(AdKind::Interstitial, {LoadAnswer::Fill, 40});
    AdmobSdk::Get().script.QueueLoad(AdKind::Interstitial, {LoadAnswer::Silence});
    adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::INTERSTITIAL, {"a1", "a2"}), std::nullopt);
    adapter.LoadAd();
    // The checks fall at 29.9 s, 30.1 s, 45.1 s and 65.1 s: just before and after the first
    // time-out at 30 s, after the late answer at 40 s, and after the second time-out at about 60
    // s.
    Seconds(29.9);
    EXPECT_EQ(Requests().size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(Requests().back(), "load interstitial a2");
    Seconds(15);  // a1's answer arrives while a2 waits
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(adapter.IsLoading());
    // The late fill must not be stored either: it belongs to a step that is over, and the adapter
    // would offer an ad while still loading.
    EXPECT_FALSE(adapter.Available());
    Seconds(20);
    EXPECT_EQ(heard, std::vector<std::string>{"fail to load"});
    EXPECT_FALSE(adapter.IsLoading());
    EXPECT_TRUE(adapter.AdUnitId().empty());
}

TEST_F(AdAdapterTest, FullScreenShowsReportTheirEnd) {
    struct Case {
        const char* name;
        platform::ads::ShowStep step;
        std::vector<std::string> expected;
    };
    // The queued answer decides the callbacks. A reward comes only for an ad watched to its end,
    // and before the close. An ad that never reached the screen has no "showed" but still reports
    // "close", ahead of the failure.
    const std::vector<Case> cases = {
        {"watched", {ShowAnswer::Watched}, {"showed", "reward", "close"}},
        {"closed early", {ShowAnswer::ClosedEarly}, {"showed", "close"}},
        {"fail to present", {ShowAnswer::FailToPresent}, {"close", "fail to display"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& adapter = AdmobRewardedAdAdapter::Instance();
        Listen(adapter);
        adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::REWARDED, {"r1"}), std::nullopt);
        adapter.LoadAd();
        Frames(3);
        // An assertion and not an expectation: without an ad the show below would test nothing.
        ASSERT_TRUE(adapter.Available());
        heard.clear();
        AdmobSdk::Get().script.QueueShow(AdKind::Rewarded, c.step);
        adapter.Show();
        // Holds for the failing case too: a show counts as showing until a later frame brings the
        // network's answer.
        EXPECT_TRUE(adapter.IsShowing());
        Frames(3);
        EXPECT_EQ(heard, c.expected);
        EXPECT_FALSE(adapter.IsShowing());
        EXPECT_FALSE(adapter.Available());  // a shown ad is used up
    }
}

TEST_F(AdAdapterTest, AnAppOpenAdExpiresFourHoursAfterItsLoad) {
    // Ages the loaded ad as a clock would.
    struct AgedAppOpen : AdmobAppOpenAdAdapter {
        void LoadedAgo(int64_t seconds) {
            // Moves the load time into the past instead of waiting: 3600 gives an ad loaded one
            // hour ago.
            loadTime = DateTime(DateTimeUtility::GetUtcNow().Ticks() - seconds * DateTime::TicksPerSecond);
        }
    };
    // A local object and not the shared instance, because loadTime is reached through the derived
    // type.
    AgedAppOpen adapter;
    adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::OPENAD, {"o1"}), std::nullopt);
    adapter.LoadAd();
    Frames(3);
    ASSERT_TRUE(adapter.Available());
    // 3 h 59 min is 14340 s and still good. The next step, exactly 4 h or 14400 s, is already
    // expired, so the limit itself counts as too old.
    adapter.LoadedAgo(3 * 3600 + 59 * 60);
    EXPECT_TRUE(adapter.Available());
    adapter.LoadedAgo(4 * 3600);
    EXPECT_FALSE(adapter.Available());
}

TEST_F(AdAdapterTest, BannersArePlacedFromTheExtraParametersWithTheCollapsibleExtra) {
    H::collapsibleBannerAd = true;
    struct Case {
        const char* name;
        AdExtraParameters extra;
        std::string expectedRequest;
        std::optional<engine::Vec2> topLeft;  // on the screen, at the default density 0.6
    };
    // The collapsible extra names the edge the banner opens from: "bottom" for the bottom anchors
    // and for an unknown position, "top" for the center and for free coordinates.
    const std::vector<Case> cases = {
        {"bottom left", {{"adPosition", AdPosition::BottomLeft}}, "load banner b1 collapsible=bottom", std::nullopt},
        {"center", {{"adPosition", AdPosition::Center}}, "load banner b1 collapsible=top", std::nullopt},
        // Whole dp: (10, 20) dp is (6, 12) px.
        {"coordinate", {{"coordinatePosition", engine::Vec2{10.7f, 20.2f}}}, "load banner b1 collapsible=top",
         engine::Vec2{6, 12}},
        // Out of the anchors: the bottom edge.
        {"out of range", {{"adPosition", static_cast<AdPosition>(9)}}, "load banner b1 collapsible=bottom",
         engine::Vec2{0, 1920 - 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedAdAdapters::ResetAll();
        // The check below wants exactly one request, so the list of the case before must go. The
        // mode is set again after this reset of the script.
        AdmobSdk::Get().script.Reset();
        AdmobSdk::Get().script.mode = Mode::Scripted;
        auto& adapter = AdmobBannerAdAdapter::Instance();
        adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::BANNER, {"b1"}), c.extra);
        adapter.LoadAd();
        Frames(3);
        ASSERT_EQ(Requests().size(), 1u);
        EXPECT_EQ(Requests()[0], c.expectedRequest);
        ASSERT_TRUE(adapter.Ad());
        EXPECT_TRUE(adapter.IsShowing());  // a loaded banner view is on the screen
        // Cases without a corner check the request only.
        if (c.topLeft) {
            // Compared with a tolerance because the density 0.6 has no exact binary form, so 10 dp
            // need not come out as exactly 6 px.
            EXPECT_NEAR(adapter.Ad()->ScreenRect().x, c.topLeft->x, 1e-3);
            EXPECT_NEAR(adapter.Ad()->ScreenRect().y, c.topLeft->y, 1e-3);
        }
        // Gives the view back in each case, so that the live count after the loop can be zero.
        adapter.Destroy();
    }
    EXPECT_EQ(AdmobSdk::Get().liveBannerViews(), 0);
    // With the setting off, the request carries no collapsible extra although a position is given.
    H::collapsibleBannerAd = false;
    auto& adapter = AdmobBannerAdAdapter::Instance();
    adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::BANNER, {"b1"}), AdExtraParameters{{"adPosition", AdPosition::Top}});
    adapter.LoadAd();
    Frames(3);
    EXPECT_EQ(Requests().back(), "load banner b1");
}

// A view that fails, or that a new load replaces, is destroyed: nothing stays on the screen.
TEST_F(AdAdapterTest, FailedAndReplacedBannerViewsAreDestroyed) {
    struct Case {
        const char* name;
        AdFormat format;
    };
    for (const Case& c : {Case{"banner", AdFormat::BANNER}, Case{"medium rectangle", AdFormat::MREC}}) {
        SCOPED_TRACE(c.name);
        SharedAdAdapters::ResetAll();
        AdmobSdk::Get().Reset();
        AdmobSdk::Get().script.mode = Mode::Scripted;
        const AdKind kind = c.format == AdFormat::BANNER ? AdKind::Banner : AdKind::Mrec;
        // v1 is refused and v2 stays silent. Nothing is queued for v3, so it fills once the step
        // of v2 has timed out.
        AdmobSdk::Get().script.QueueLoad(kind, {LoadAnswer::NoFill});
        AdmobSdk::Get().script.QueueLoad(kind, {LoadAnswer::Silence});
        // The cast gives both branches a common type, as the two adapter classes are not
        // convertible to each other. The result is a reference to the shared instance, not a copy.
        AdAdapterInterface& adapter = c.format == AdFormat::BANNER
                                          ? static_cast<AdAdapterInterface&>(AdmobBannerAdAdapter::Instance())
                                          : AdmobMrecAdAdapter::Instance();
        Listen(adapter);
        adapter.Init(host, Item(AdNetwork::ADMOB, c.format, {"v1", "v2", "v3"}),
                     AdExtraParameters{{"adPosition", AdPosition::Bottom}});
        adapter.LoadAd();
        Frames(3);  // v1 failed and went; v2 is silent
        // The one live view belongs to v2, which is still waiting; a view left over from v1 would
        // make it two.
        EXPECT_EQ(AdmobSdk::Get().liveBannerViews(), 1);
        Seconds(31);  // v2 gave up; v3 filled
        // The wait passes the 30 s limit of v2. The count is one again because the view of v3
        // takes the place of v2's and does not join it.
        EXPECT_EQ(AdmobSdk::Get().liveBannerViews(), 1);
        EXPECT_TRUE(adapter.IsShowing());
        adapter.Destroy();
        EXPECT_EQ(AdmobSdk::Get().liveBannerViews(), 0);
    }
}

TEST_F(AdAdapterTest, AdmobPaidEventsReportRevenueWithTheAdType) {
    // The fixture's own reset does not name the attribution SDK, so this test clears it before and
    // after; calls left by another test would be counted below.
    platform::AttributionSdk::Instance().Reset();
    platform::AttributionSdk::Instance().SetMode(platform::AttributionSdk::Mode::Scripted);
    auto& adapter = AdmobInterstitialAdAdapter::Instance();
    adapter.Init(host, Item(AdNetwork::ADMOB, AdFormat::INTERSTITIAL, {"i1"}), std::nullopt);
    adapter.LoadAd();
    Frames(3);
    // Must send nothing, so that the single revenue call counted below comes from the show.
    adapter.HandlePaidEvent(std::nullopt);  // an absent value is ignored
    adapter.Show();
    Frames(3);
    std::vector<std::vector<std::string>> revenues;
    for (const auto& call : platform::AttributionSdk::Instance().Calls())
        if (call.name == "logAdRevenue") revenues.push_back(call.args);
    ASSERT_EQ(revenues.size(), 1u);
    // The arguments are joined into one text, so the checks look for the id and the ad type
    // without relying on their place in the call.
    const std::string all = [&] {
        std::string text;
        for (const std::string& arg : revenues[0]) text += arg + " ";
        return text;
    }();
    EXPECT_NE(all.find("i1"), std::string::npos) << all;
    EXPECT_NE(all.find("INTERSTITIAL"), std::string::npos) << all;
    platform::AttributionSdk::Instance().Reset();
}

TEST_F(AdAdapterTest, LevelPlaysFirstReadyEventWins) {
    auto& adapter = LevelPlayRewardedAdAdapter::Instance();
    int loaded = 0;
    adapter.SetOnAdLoaded([&loaded](AdAdapterInterface*) { ++loaded; });
    adapter.Init(host, Item(AdNetwork::LEVELPLAY, AdFormat::REWARDED, {"ignored-1", "ignored-2"}), std::nullopt);
    EXPECT_FALSE(adapter.Available());
    adapter.LoadAd();
    Frames(3);  // the SDK raises available, then ready
    // The first of the two events ends the load step. The second finds no step to complete;
    // otherwise the count would be 2.
    EXPECT_EQ(loaded, 1);
    // The ids of the item play no part: one request goes out for both, and the adapter reports the
    // network's own name for the placement.
    EXPECT_EQ(adapter.AdUnitId(), "rewarded_video");
    EXPECT_EQ(LevelPlaySdk::Get().script.requests(), std::vector<std::string>{"load rewarded_video"});
    // A ready event with no step waiting only logs.
    LevelPlaySdk::Get().rewardedEvents.ready.Raise({"rewarded_video", "late", "net", 0.1});
    Frames(2);
    EXPECT_EQ(loaded, 1);
    // After one success, availability is the SDK's own.
    LevelPlaySdk::Get().SetRewardedAvailable(false);
    EXPECT_FALSE(adapter.Available());
    LevelPlaySdk::Get().SetRewardedAvailable(true);
    EXPECT_TRUE(adapter.Available());
}

TEST_F(AdAdapterTest, LevelPlayBannersGoToTheTopOrBottomEdge) {
    struct Case {
        const char* name;
        std::optional<AdExtraParameters> extra;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"no position: bottom at first", std::nullopt, "load banner bottom"},
        {"center", AdExtraParameters{{"adPosition", AdPosition::Center}}, "load banner bottom"},
        {"top right", AdExtraParameters{{"adPosition", AdPosition::TopRight}}, "load banner top"},
        {"no position: the last one", std::nullopt, "load banner top"},
    };
    // One adapter serves the whole table with no reset between cases, so their order matters: the
    // last case gives no position and gets the top edge only because the case before it asked for
    // top right.
    auto& adapter = LevelPlayBannerAdAdapter::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adapter.Init(host, Item(AdNetwork::LEVELPLAY, AdFormat::BANNER, {"b"}), c.extra);
        adapter.LoadAd();
        Frames(3);
        EXPECT_EQ(LevelPlaySdk::Get().script.requests().back(), c.expected);
        EXPECT_TRUE(adapter.IsShowing());
        adapter.Destroy();
        // Asks the SDK and not the adapter, since a banner could stay on the screen after the
        // adapter has forgotten it.
        EXPECT_FALSE(LevelPlaySdk::Get().bannerVisible());
    }
    // Hidden on the frame its load answered, before the load step ended: the SDK's banner goes too.
    adapter.Init(host, Item(AdNetwork::LEVELPLAY, AdFormat::BANNER, {"b"}), std::nullopt);
    adapter.LoadAd();
    // One frame brings the SDK's answer but does not yet end the load step; the cases above run
    // three to get past both.
    Frames(1);
    ASSERT_TRUE(LevelPlaySdk::Get().bannerVisible());
    // The SDK already draws the banner while the adapter's load is still open, so Hide has to
    // reach the SDK even in this state.
    adapter.Hide();
    EXPECT_FALSE(LevelPlaySdk::Get().bannerVisible());
}

}  // namespace
