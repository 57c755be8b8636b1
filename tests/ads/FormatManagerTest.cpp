// The format managers over scripted adapters, through the real frame loop: loading and showing in
// priority order, reload on close, the banner's re-show and delayed hide, positions, native views.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ads/AdsLoading.h"
#include "ads/AdvertisementManager.h"
#include "ads/detail/AdCoordinates.h"
#include "engine/device/Device.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Resources.h"
#include "engine/storage/ScopedDataFolder.h"
#include "platform/AnalyticsService.h"
#include "services/Tracker.h"
#include "tests/support/AdsTestSupport.h"

using ads_test::ScriptedAdapter;

namespace {

AdNetworkItem Item(AdNetwork network, AdFormat format) {
    return AdNetworkItem{true, network, format, Platform::ANDROID, {"unit-" + std::string(ToString(network))}};
}

class FormatManagerTest : public ::testing::Test {
protected:
    FormatManagerTest() {
        engine::Resources::SetRoot(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets");
        platform::AnalyticsService::Instance().Reset();
        platform::AnalyticsService::Instance().SetMode(platform::AnalyticsService::Mode::Scripted);
        Tracker::ClearCalls();
        ads_test::ClearAdOverrides();
        auto provide = [this](AdNetwork network) -> AdAdapterInterface* {
            if (network == AdNetwork::MAX) return nullptr;  // a network without an adapter
            return &adapters_[network];
        };
        InterstitialAdManager::adapterOverride = provide;
        BannerAdManager::adapterOverride = provide;
        MrecAdManager::adapterOverride = provide;
        NativeAdManager::adapterOverride = provide;
    }
    ~FormatManagerTest() override {
        ads_test::ClearAdOverrides();
        engine::Resources::ResetRoot();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.Tick(1.0 / 60.0);
    }
    ScriptedAdapter& Adapter(AdNetwork network) { return adapters_[network]; }

    engine::ScopedDataFolder folder_;
    engine::World world_;
    std::map<AdNetwork, ScriptedAdapter> adapters_;
};

TEST_F(FormatManagerTest, ShowWithNothingLoadedAsksEveryAdapterToLoadThenReportsTheClose) {
    InterstitialAdManager* manager = InterstitialAdManager::Instance();
    std::string order;
    manager->onAdClose = [&] { order += "close;"; };
    manager->Show();  // before Init
    EXPECT_EQ(order, "close;");

    // Only the given network's adapters load at Init; the others are configured.
    manager->Init({Item(AdNetwork::MAX, AdFormat::INTERSTITIAL), Item(AdNetwork::LEVELPLAY, AdFormat::INTERSTITIAL),
                   Item(AdNetwork::ADMOB, AdFormat::INTERSTITIAL)},
                  AdNetwork::ADMOB, true);
    EXPECT_EQ(Adapter(AdNetwork::LEVELPLAY).asked, std::vector<std::string>{"Init"});
    EXPECT_EQ(Adapter(AdNetwork::ADMOB).asked, (std::vector<std::string>{"Init", "LoadAd"}));
    EXPECT_EQ(Adapter(AdNetwork::ADMOB).item.adUnitIds, std::vector<std::string>{"unit-ADMOB"});
    EXPECT_FALSE(manager->Available());

    order.clear();
    manager->onAdClose = [&] {
        order += "close(levelplay " + std::to_string(Adapter(AdNetwork::LEVELPLAY).Count("LoadAd")) + ");";
    };
    manager->Show();  // nothing ready: LevelPlay starts loading (AdMob still loads), then the close
    EXPECT_EQ(order, "close(levelplay 1);");
    EXPECT_EQ(Adapter(AdNetwork::ADMOB).Count("LoadAd"), 1u) << "a loading adapter is not asked again";
    EXPECT_EQ(Adapter(AdNetwork::ADMOB).Count("Show") + Adapter(AdNetwork::LEVELPLAY).Count("Show"), 0u);

    // An empty list changes nothing.
    manager->Init({}, AdNetwork::ADMOB, true);
    EXPECT_EQ(manager->networkItems.size(), 3u);
}

TEST_F(FormatManagerTest, AShownAdReloadsBeforeTheCloseReachesTheCallerAndPriorityPicksTheAdapter) {
    InterstitialAdManager* manager = InterstitialAdManager::Instance();
    manager->Init({Item(AdNetwork::LEVELPLAY, AdFormat::INTERSTITIAL), Item(AdNetwork::ADMOB, AdFormat::INTERSTITIAL)},
                  AdNetwork::ALL, true);
    Adapter(AdNetwork::ADMOB).FinishLoad();
    Adapter(AdNetwork::LEVELPLAY).FinishLoad();
    EXPECT_EQ(Tracker::CallCount("LogEvent"), 2u);  // "ad_inter_load_success" for each load
    EXPECT_TRUE(manager->Available());

    std::string order;
    manager->onAdClose = [&] { order += "close;"; };
    manager->Show();
    EXPECT_EQ(Adapter(AdNetwork::LEVELPLAY).Count("Show"), 1u) << "the first ready item in list order";
    EXPECT_EQ(Adapter(AdNetwork::ADMOB).Count("Show"), 0u);
    EXPECT_EQ(order, "") << "no close while the ad shows";

    // Asked again while showing: the close comes at once, nothing more is shown.
    manager->Show();
    EXPECT_EQ(order, "close;");
    EXPECT_EQ(Adapter(AdNetwork::LEVELPLAY).Count("Show"), 1u);

    // The close handler installed after the show is the one that hears the close, after the reload.
    order.clear();
    manager->onAdClose = [&] { order += "close(loads " + std::to_string(Adapter(AdNetwork::LEVELPLAY).Count("LoadAd")) + ");"; };
    Adapter(AdNetwork::LEVELPLAY).Close();
    EXPECT_EQ(order, "close(loads 2);");
    EXPECT_EQ(Adapter(AdNetwork::ADMOB).Count("LoadAd"), 1u) << "a loaded adapter is not reloaded";
}

TEST_F(FormatManagerTest, BannerShowsOnEveryLoadAndAHideDuringTheLoadHidesItAgainHalfASecondLater) {
    BannerAdManager* banner = BannerAdManager::Instance();
    banner->Init({Item(AdNetwork::ADMOB, AdFormat::BANNER)}, AdNetwork::ADMOB, AdPosition::Bottom, true);
    ScriptedAdapter& admob = Adapter(AdNetwork::ADMOB);
    EXPECT_EQ(admob.Count("LoadAd"), 0u) << "banners are not preloaded";
    ASSERT_TRUE(admob.lastExtra);
    EXPECT_EQ(std::any_cast<AdPosition>(admob.lastExtra->at("adPosition")), AdPosition::Bottom);

    banner->Show();  // nothing loaded: the first show starts the load
    EXPECT_EQ(admob.Count("LoadAd"), 1u);
    admob.FinishLoad();
    EXPECT_EQ(admob.Count("Show"), 1u) << "a completed load shows the banner";

    // A new position reaches the adapter at its next load only.
    banner->Show(AdPosition::TopLeft, engine::Vec2{10, 20});
    EXPECT_EQ(std::any_cast<AdPosition>(admob.lastExtra->at("adPosition")), AdPosition::Bottom);

    banner->Hide();
    EXPECT_EQ(admob.Count("Hide"), 1u);
    admob.available = false;
    banner->Show();  // starts a new load (with the new coordinate), then hidden while it runs
    banner->Hide();
    EXPECT_EQ(std::any_cast<engine::Vec2>(admob.lastExtra->at("coordinatePosition")), (engine::Vec2{10, 20}));
    admob.FinishLoad();
    EXPECT_EQ(admob.Count("Show"), 2u) << "the re-show handler shows what loaded";
    Frames(20);
    EXPECT_EQ(admob.Count("Hide"), 1u) << "not before half a second";
    Frames(20);
    EXPECT_EQ(admob.Count("Hide"), 2u);
    EXPECT_FALSE(admob.showing);
}

TEST_F(FormatManagerTest, AnchorAndMarginGiveTheCoordinateWithoutOverflowOnAnyScreen) {
    using ads::detail::CoordinateFromAnchor;
    const engine::Vec2 mrec{300, 250};
    struct Case {
        int position;
        engine::Vec2 margin;
        double width, height;
        engine::Vec2 expected;
    } cases[] = {
        {static_cast<int>(AdPosition::Bottom), {0, 80}, 360, 640, {30, 310}},
        {static_cast<int>(AdPosition::TopLeft), {10, 20}, 360, 640, {10, 20}},
        {static_cast<int>(AdPosition::Top), {5, 7}, 361, 640, {25, 7}},  // (361 - 300) / 2 = 30, minus 5
        {static_cast<int>(AdPosition::TopRight), {10, 0}, 360, 640, {50, 0}},
        {static_cast<int>(AdPosition::BottomRight), {0, 0}, 360, 640, {60, 390}},
        {static_cast<int>(AdPosition::Center), {0, 0}, 360, 641, {30, 195}},
        {99, {10, 20}, 360, 640, {0, 0}},  // outside the enumeration
        {static_cast<int>(AdPosition::Bottom), {0, 0}, 1e30, std::numeric_limits<double>::infinity(),
         {static_cast<float>(std::numeric_limits<int>::max() / 2), static_cast<float>(std::numeric_limits<int>::max() - 250)}},
        {static_cast<int>(AdPosition::Center), {0, 0}, std::nan(""), std::nan(""), {0, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 at = CoordinateFromAnchor(static_cast<AdPosition>(c.position), c.margin, mrec, c.width, c.height);
        EXPECT_EQ(at.x, c.expected.x) << c.position << " " << c.width;
        EXPECT_EQ(at.y, c.expected.y) << c.position << " " << c.height;
    }
    // A density of 0 or below (or none) counts as 160 dpi.
    for (double dpi : {0.0, -3.0, std::nan("")}) EXPECT_EQ(ads::detail::PixelsToDp(720, dpi), 720) << dpi;
    EXPECT_EQ(ads::detail::PixelsToDp(720, 320), 360);

    // Through the manager on a screen that reports no density.
    engine::Device::SetScreen(720, 1280, 0);
    MrecAdManager* mrecManager = MrecAdManager::Instance();
    mrecManager->Init({Item(AdNetwork::ADMOB, AdFormat::MREC)}, AdNetwork::ADMOB, AdPosition::Bottom, true);
    mrecManager->Show(AdPosition::Bottom, engine::Vec2{0, 80});
    EXPECT_EQ(std::any_cast<engine::Vec2>(mrecManager->extraParameters.at("coordinatePosition")), (engine::Vec2{210, 950}));
}

TEST_F(FormatManagerTest, OverlayTimerBelongsToOneShow) {
    AdsLoading* overlay = AdsLoading::Create();
    auto run = [this](double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); };

    // Left shown, it unlocks its close button after 4 s; the button hides it.
    overlay->Show(false);
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_FALSE(overlay->btnClose->interactable);
    run(3.9);
    EXPECT_FALSE(overlay->btnClose->interactable);
    run(0.2);
    EXPECT_TRUE(overlay->btnClose->interactable);
    EXPECT_TRUE(overlay->IsShown());

    // Shown, hidden at 1 s, shown again at 3 s: the first show's timer ends with its hide, so the
    // second overlay stays until 4 s after its own show.
    overlay->Hide();
    overlay->Show(true);
    run(1);
    overlay->HideLoadingAds();
    run(2);
    overlay->Show(true);
    run(1.5);
    EXPECT_TRUE(overlay->IsShown()) << "hidden by the earlier show's timer";
    run(2.6);
    EXPECT_FALSE(overlay->IsShown());
}

}  // namespace
