// Native ads: the in-house mock-up ad over the shipped content, and the AdMob native ad filling and
// registering its view.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "ads/AdmobNativeAdAdapter.h"
#include "ads/AdvertisementRemoteConfigHandler.h"
#include "ads/MockUpNativeAdAdapter.h"
#include "ads/MockUpNativeAdSettings.h"
#include "ads/AdvertisementManager.h"
#include "ads/NativeAdManager.h"
#include "ads/NativeAdUI.h"
#include "ads/NativeAdUtility.h"
#include "ads/SharedAdAdapters.h"
#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Resources.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/ads/AdmobSdk.h"
#include "services/Tracker.h"

namespace {

using platform::admob::AdmobSdk;

// A component with no code of its own: the adapters' Init takes a host component, and the tests
// pass this one instead of a real NativeAdManager.
class NativeTestHost : public engine::Behaviour {
public:
    TH_COMPONENT(NativeTestHost)
};

// A native view as the templates make it: every element, the five stars under their holder.
struct ViewFixture {
    engine::SceneObject* root = nullptr;
    // Plain pointers to objects in the scene; the fixture has no destructor, so it destroys
    // nothing when it goes out of scope.
    NativeAdUI* view = nullptr;
    // The same five images as view->stars, in the same order, kept apart so that Fills reads them
    // even if a test alters the view.
    std::vector<engine::Image*> stars;

    explicit ViewFixture(const char* name) {
        root = engine::SceneObject::Create(name);
        root->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(root);
        view = root->AddComponent<NativeAdUI>();
        // Picture parts get a centred 300 by 300 rectangle; the text parts below are made without
        // placing one.
        auto raw = [this](const char* part) {
            auto* o = engine::SceneObject::Create(part, root);
            engine::RectTransform::Of(o)->Place({0.5f, 0.5f}, {0, 0}, {300, 300});
            return o->AddComponent<engine::RawImage>();
        };
        auto text = [this](const char* part) { return engine::SceneObject::Create(part, root)->AddComponent<engine::Text>(); };
        view->adIcon = raw("Icon");
        view->adChoices = raw("Choices");
        view->adImage = raw("Image");
        view->adImageBlur = raw("ImageBlur");
        view->adHeadline = text("Headline");
        view->adBody = text("Body");
        view->adCallToAction = text("CallToAction");
        view->adAdvertiser = text("Advertiser");
        auto* holder = engine::SceneObject::Create("Stars", root);
        view->starObject = holder;
        // Creation order, view->stars and stars share one index, so Fills()[4] is the star that
        // takes the fraction of a rating such as 4.5.
        for (int i = 0; i < 5; ++i) {
            auto* star = engine::SceneObject::Create("Star", holder)->AddComponent<engine::Image>();
            stars.push_back(star);
            view->stars.push_back(star);
        }
    }
    // Returns the fills as one vector, so a test compares all five stars in a single expectation.
    std::vector<float> Fills() const {
        std::vector<float> fills;
        for (auto* star : stars) fills.push_back(star->fillAmount);
        return fills;
    }
};

// Sets just the network, format and unit ids; the remaining fields keep the defaults of
// AdNetworkItem.
AdNetworkItem NativeItem(AdNetwork network, std::vector<std::string> ids) {
    AdNetworkItem item;
    item.adNetwork = network;
    item.adFormat = AdFormat::NATIVEAD;
    item.adUnitIds = std::move(ids);
    return item;
}

class NativeAdAdapterTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the world exists before the host
    // object is created in it. Scripted mode is set after Reset(), which also resets the SDK and
    // so must not come later.
    NativeAdAdapterTest() {
        engine::Resources::SetRoot(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets");
        Reset();
        AdmobSdk::Get().script.mode = platform::ads::Mode::Scripted;
        host = engine::SceneObject::Create("NativeAdManager")->AddComponent<NativeTestHost>();
    }
    // This body runs before the members are destroyed, so the shared adapters are reset while the
    // world still exists.
    ~NativeAdAdapterTest() override {
        Reset();
        engine::Resources::ResetRoot();
    }
    // Clears the state that outlives a single test: shared adapters, work queued for the main
    // thread, the SDK's script and the recorded tracker calls. It runs before and after each test,
    // so neither an earlier suite nor this one leaks into the next.
    static void Reset() {
        SharedAdAdapters::ResetAll();
        platform::MainThreadDispatcher::Clear();
        AdmobSdk::Get().Reset();
        Tracker::ClearCalls();
    }
    // Steps the world at 60 frames a second, so 30 frames make half a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
    }

    engine::World world;
    NativeTestHost* host = nullptr;
};

// The in-house ad over the shipped content: loaded half a second after it starts, as "mockup".
TEST_F(NativeAdAdapterTest, TheMockUpAdLoadsTheShippedContentAndReportsItsShow) {
    // The expectations below compare with these loaded settings and not with literal texts, so the
    // shipped content can change without breaking the test.
    std::shared_ptr<const MockUpNativeAdSettings> settings = MockUpNativeAdSettings::Instance();
    ASSERT_TRUE(settings) << "the shipped mock-up native ad settings must load";
    MockUpNativeAdAdapter adapter;
    int loaded = 0;
    adapter.SetOnAdLoaded([&loaded](AdAdapterInterface*) { ++loaded; });
    adapter.Init(host, NativeItem(AdNetwork::MOCKUP, {"mockup"}), std::nullopt);
    adapter.LoadAd();
    // 27 frames are 0.45 s, just short of the half second; the 6 after them bring the total to 33
    // frames, 0.55 s. The three frames of margin on each side absorb rounding in the summed time
    // steps.
    Frames(27);
    EXPECT_EQ(loaded, 0);
    Frames(6);
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(adapter.AdUnitId(), "mockup");
    ViewFixture fixture("HomeNativeView");
    // The view must be handed over before Show, which fills whichever view was set last.
    adapter.SetNativeAdUI(fixture.view);
    adapter.Show();
    EXPECT_TRUE(adapter.IsShowing());
    EXPECT_EQ(fixture.view->adHeadline.get()->text, settings->mockUpNativeAd.headline);
    EXPECT_EQ(fixture.view->adCallToAction.get()->text, settings->mockUpNativeAd.cta);
    // Stars and advertiser take turns: the star holder is active exactly when the content names no
    // advertiser. Written this way, the check holds for either kind of shipped content.
    EXPECT_EQ(fixture.view->starObject.get()->activeSelf(), settings->mockUpNativeAd.advertiser.empty());
    std::vector<nlohmann::json> events;
    // Other tracker calls are skipped, so only the logged events and their order count.
    for (const Tracker::Call& call : Tracker::Calls())
        if (call.name == "LogEvent") events.push_back(call.args);
    ASSERT_EQ(events.size(), 2u);
    // The "showed" parameter carries the name of the view's root object, here the one given to
    // ViewFixture.
    EXPECT_EQ(events[0], (nlohmann::json{{"event", "in_house_ad"}, {"parameters", {{"showed", "HomeNativeView"}}}}));
    EXPECT_EQ(events[1], (nlohmann::json{{"event", "in_house_ad_showed"}}));

    // A view without its call-to-action text cannot be filled: the show ends as failed.
    ViewFixture broken("BrokenView");
    broken.view->adCallToAction = nullptr;
    adapter.SetNativeAdUI(broken.view);
    adapter.Show();
    // The same adapter was showing in the first view, so a failed show must also end that earlier
    // state.
    EXPECT_FALSE(adapter.IsShowing());
}

TEST_F(NativeAdAdapterTest, AdmobNativeAdsFillAndRegisterTheirView) {
    // One run of the loop: the ad's body and whether the SDK accepts the registered parts, then
    // what the view should look like afterwards.
    struct Case {
        const char* name;
        std::string body;
        bool acceptRegistration;
        bool starsShown;
        bool headlineShown;
    };
    for (const Case& c : {Case{"with a body", "Body text", true, false, true},
                          Case{"without a body", "", true, true, true},
                          Case{"refused parts", "Body text", false, false, false}}) {
        SCOPED_TRACE(c.name);
        // The content is set before LoadAd, and all three fields are written in each round because
        // the SDK object is shared between rounds.
        AdmobSdk::Get().nativeContent.body = c.body;
        AdmobSdk::Get().nativeContent.starRating = 4.5;
        AdmobSdk::Get().nativeContent.acceptRegistration = c.acceptRegistration;
        AdmobNativeAdAdapter adapter;
        int showed = 0;
        adapter.SetOnAdShowed([&showed] { ++showed; });
        adapter.Init(host, NativeItem(AdNetwork::ADMOB, {"n1"}), std::nullopt);
        adapter.LoadAd();
        Frames(3);
        ASSERT_TRUE(adapter.Available());
        ViewFixture fixture("View");
        // The holder starts active, so finding it inactive later is the adapter's doing.
        fixture.view->starObject.get()->SetActive(true);
        EXPECT_FALSE(adapter.IsShowing());  // no view yet
        adapter.SetNativeAdUI(fixture.view);
        adapter.Show();
        // Refused parts do not fail the show: the adapter still counts as showing and reports it
        // once, and the refusal is seen only in the hidden headline and the empty registration.
        EXPECT_TRUE(adapter.IsShowing());
        EXPECT_EQ(showed, 1);
        EXPECT_EQ(fixture.view->adHeadline.get()->sceneObject()->activeSelf(), c.headlineShown);
        // The text is written in the refused case too; hiding a part does not clear it.
        EXPECT_EQ(fixture.view->adBody.get()->text, c.body);
        EXPECT_EQ(fixture.view->starObject.get()->activeSelf(), c.starsShown);
        // A rating of 4.5 fills four stars and half of the fifth. With a body the stars stay
        // hidden, and a fifth fill of 1 instead of 0.5 shows that the rating was not applied.
        if (c.starsShown) EXPECT_EQ(fixture.Fills(), (std::vector<float>{1, 1, 1, 1, 0.5f}));
        else EXPECT_EQ(fixture.Fills(), (std::vector<float>{1, 1, 1, 1, 1}));
        EXPECT_EQ(adapter.Ad()->registered().empty(), !c.acceptRegistration);
        adapter.Destroy();
        EXPECT_FALSE(adapter.IsShowing());
    }
}

// The home screen's road: a placement's manager over its own mock-up adapter fills the shipped view
// template with the shipped content (the built assets, where the templates' pictures are).
TEST(NativeAdManagerAdapters, TheMockUpAdFillsTheShippedViewUnderItsPlacement) {
    // This test uses no fixture, so it makes its own world first and clears the shared state
    // itself.
    engine::World world;
    SharedAdAdapters::ResetAll();
    Tracker::ClearCalls();
    // Called for its effect alone: the instance has to exist before the native manager runs.
    AdvertisementManager::Instance();
    auto* placement = engine::SceneObject::Create("NativeAd");
    engine::RectTransform::Of(placement)->Place({0.5f, 0}, {150, 130}, {640, 200});
    auto* manager = engine::SceneObject::Create("NativeAdManager")->AddComponent<NativeAdManager>();
    manager->Init({{true, AdNetwork::MOCKUP, AdFormat::NATIVEAD, Platform::ANDROID, {"mockup"}}}, AdNetwork::MOCKUP, 300);
    // Show comes before the ad has loaded. The mock-up finishes after half a second and its load
    // then fills the placement; 40 frames, about 0.67 s, leave room for that.
    manager->Show(placement, NativeAdUIType::Home);
    for (int i = 0; i < 40; ++i) world.Tick(1.0 / 60.0);
    ASSERT_TRUE(manager->currentAdUI) << "no view under the placement";
    std::shared_ptr<const MockUpNativeAdSettings> settings = MockUpNativeAdSettings::Instance();
    ASSERT_TRUE(settings);
    NativeAdUI* view = manager->currentAdUI.get();
    ASSERT_TRUE(view->adHeadline.get());
    EXPECT_EQ(view->adHeadline.get()->text, settings->mockUpNativeAd.headline);
    ASSERT_TRUE(view->adCallToAction.get());
    EXPECT_EQ(view->adCallToAction.get()->text, settings->mockUpNativeAd.cta);
    EXPECT_EQ(Tracker::CallCount("LogEvent"), 2u);  // "in_house_ad", "in_house_ad_showed"
    // No fixture destructor runs here, so work still queued is dropped by hand before the next
    // test.
    platform::MainThreadDispatcher::Clear();
}

}  // namespace
