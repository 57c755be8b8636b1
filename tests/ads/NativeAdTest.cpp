// Native ads over the shipped settings, templates and mock-up content: the placeholder where no ad
// shows, the view made from the layout's template and handed to the adapter, and the inactive
// placement. Runs on the built assets (TIDYHOME_ASSETS), where the templates' pictures are.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ads/AdvertisementManager.h"
#include "ads/MockUpNativeAdSettings.h"
#include "ads/NativeAdManager.h"
#include "ads/NativeAdSettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/ui/RectTransform.h"
#include "platform/AnalyticsService.h"
#include "tests/support/AdsTestSupport.h"

using ads_test::ScriptedAdapter;

namespace {

class NativeAdTest : public ::testing::Test {
protected:
    NativeAdTest() {
        platform::AnalyticsService::Instance().Reset();
        platform::AnalyticsService::Instance().SetMode(platform::AnalyticsService::Mode::Scripted);
        ads_test::ClearAdOverrides();
        // Only these two networks have an adapter. The returned pointers stay valid while other
        // entries are added, because std::map does not move its elements.
        NativeAdManager::adapterOverride = [this](AdNetwork network) -> AdAdapterInterface* {
            return network == AdNetwork::ADMOB || network == AdNetwork::MOCKUP ? &adapters_[network] : nullptr;
        };
    }
    // The override captures this, so it has to be cleared before adapters_ is destroyed; a
    // destructor body runs ahead of the members' own destruction.
    ~NativeAdTest() override { ads_test::ClearAdOverrides(); }
    static engine::SceneObject* Placement() {
        auto* object = engine::SceneObject::Create("NativeAd");
        engine::RectTransform::Of(object)->Place({0.5f, 0}, {150, 130}, {640, 200});
        return object;
    }
    // Joins the names of the living children, each followed by a semicolon. An exact match
    // therefore also proves the count: a view beside a leftover placeholder would give two names,
    // not "NativeAdView;". Destroyed children can still be listed, so they are skipped.
    static std::string ChildName(engine::SceneObject* placement) {
        std::string names;
        for (engine::SceneObject* child : placement->children())
            if (!child->IsDestroyed()) names += child->name() + ";";
        return names;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world_.Tick(1.0 / 60.0);
    }

    // Declared before the world, so the data folder is still in place while the world is torn
    // down.
    engine::ScopedDataFolder folder_;
    engine::World world_;
    std::map<AdNetwork, ScriptedAdapter> adapters_;
};

TEST_F(NativeAdTest, ShippedSettingsGiveEveryLayoutAViewWithFiveStarsAndTheMockUpHasContent) {
    auto settings = NativeAdSettings::Load();
    ASSERT_TRUE(settings);
    ASSERT_FALSE(settings->placeholderUI.empty());
    // Check returns the problems it finds, so an empty result means the template is valid.
    EXPECT_TRUE(engine::Template::Check(settings->placeholderUI.path()).empty());
    // The layouts are listed by hand; a new NativeAdUIType is covered only once it is added here.
    for (NativeAdUIType type : {NativeAdUIType::Big, NativeAdUIType::Small, NativeAdUIType::Home, NativeAdUIType::Room}) {
        SCOPED_TRACE(std::string(ToString(type)));
        const engine::TemplateRef* view = settings->GetTemplate(type);
        ASSERT_TRUE(view);
        auto made = view->Instantiate();
        ASSERT_TRUE(made) << made.ErrorText();
        NativeAdUI* ui = made.object->GetComponent<NativeAdUI>();
        ASSERT_TRUE(ui);
        EXPECT_EQ(ui->stars.size(), 5u);
        EXPECT_TRUE(ui->adHeadline && ui->adBody && ui->adCallToAction && ui->adIcon && ui->starObject);
    }
    auto mockUp = MockUpNativeAdSettings::Load();
    ASSERT_TRUE(mockUp);
    EXPECT_FALSE(mockUp->mockUpNativeAd.headline.empty());
    EXPECT_FALSE(mockUp->mockUpNativeAd.images.empty());

    // The first item of a type wins; a type without an item has no template.
    std::string error;
    // Both items have type Home, so a lookup that let the last one win would return ads/b. The
    // path comes back with ".json" added to the name in the settings.
    auto two = NativeAdSettings::Parse(R"({"nativeAdItems": [{"type": "Home", "template": "ads/a"},
        {"type": "Home", "template": "ads/b"}]})", "settings", error);
    ASSERT_TRUE(two) << error;
    EXPECT_EQ(two->GetTemplate(NativeAdUIType::Home)->path(), "ads/a.json");
    EXPECT_EQ(two->GetTemplate(NativeAdUIType::Room), nullptr);
    // One unknown type name rejects the whole settings text, and the error locates it by the
    // source name passed in plus the item's index, counted from 0.
    EXPECT_FALSE(NativeAdSettings::Parse(R"({"nativeAdItems": [{"type": "Huge", "template": "a"}]})", "settings", error));
    EXPECT_NE(error.find("settings.nativeAdItems[0]"), std::string::npos) << error;
}

TEST_F(NativeAdTest, ALoadedAdReplacesThePlaceholderWithAViewTheAdapterFills) {
    AdvertisementManager::Instance();
    engine::SceneObject* placement = Placement();
    auto* manager = engine::SceneObject::Create("NativeAdManager")->AddComponent<NativeAdManager>();
    const AdNetworkItem admob{true, AdNetwork::ADMOB, AdFormat::NATIVEAD, Platform::ANDROID, {"n"}};

    manager->Show(placement, NativeAdUIType::Home);  // not initialised: the placeholder stays
    Frames();
    EXPECT_EQ(ChildName(placement), "NativeAdPlaceholder;");

    manager->Init({admob}, AdNetwork::ADMOB, 300);
    // Init itself starts the load for the chosen network, without waiting for a Show.
    EXPECT_EQ(adapters_[AdNetwork::ADMOB].Count("LoadAd"), 1u);
    // With nothing loaded, this call leaves the placement and layout with the manager, and the
    // load that finishes next shows there.
    manager->Show(placement, NativeAdUIType::Home);
    EXPECT_EQ(adapters_[AdNetwork::ADMOB].Count("Show"), 0u) << "nothing loaded yet";
    adapters_[AdNetwork::ADMOB].FinishLoad();  // every load shows
    Frames();
    EXPECT_EQ(adapters_[AdNetwork::ADMOB].Count("Show"), 1u);
    // The exact name shows that the placeholder has gone, not merely been covered.
    EXPECT_EQ(ChildName(placement), "NativeAdView;");
    ASSERT_TRUE(manager->currentAdUI);
    // The adapter must hold the very view the manager tracks, or it would fill one that is not on
    // screen.
    EXPECT_EQ(adapters_[AdNetwork::ADMOB].nativeView, manager->currentAdUI.get());

    manager->Destroy();
    Frames();
    // Destroy takes the view away and puts no placeholder in its place.
    EXPECT_EQ(ChildName(placement), "");
    EXPECT_FALSE(manager->currentAdUI);
}

TEST_F(NativeAdTest, AnInactivePlacementKeepsThePlaceholderAndTheMockUpNeverCountsAsShowing) {
    AdvertisementManager::Instance();
    engine::SceneObject* placement = Placement();
    auto* manager = engine::SceneObject::Create("NativeAdManager")->AddComponent<NativeAdManager>();
    manager->Init({{true, AdNetwork::MOCKUP, AdFormat::NATIVEAD, Platform::ANDROID, {"mockup"}}}, AdNetwork::MOCKUP, 300);
    // A reference into the map, so the calls below act on the same adapter the manager was given.
    ScriptedAdapter& mockUp = adapters_[AdNetwork::MOCKUP];
    manager->Show(placement, NativeAdUIType::Home);
    mockUp.FinishLoad();
    Frames();
    EXPECT_EQ(ChildName(placement), "NativeAdView;");
    // Set by hand so that the adapter itself claims to be showing; the manager must still answer
    // false because the network is MOCKUP.
    mockUp.showing = true;
    EXPECT_FALSE(manager->IsShowing()) << "a shown in-house ad does not count";

    // The next load shows again, replacing the view; with the placement inactive, the placeholder.
    placement->SetActive(false);
    // No new Show is needed: the manager reuses the placement and layout of the last one. It looks
    // at the placement's active state on each load, so the view from the first load gives way to
    // the placeholder and currentAdUI is empty again.
    mockUp.FinishLoad();
    Frames();
    EXPECT_EQ(ChildName(placement), "NativeAdPlaceholder;");
    EXPECT_FALSE(manager->currentAdUI);
}

}  // namespace
