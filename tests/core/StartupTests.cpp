// The start-up scene through the real frame loop at a fixed step: what creation sets up and loads,
// the loading bar's real-time steps, the full bar's second, the app-open ad choices, one load of
// "GameScene", and the overlay that covers every scene load.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/AppDisplaySettings.h"
#include "core/CustomLocalization.h"
#include "core/GameRemoteConfigHandler.h"
#include "core/GameScenes.h"
#include "core/GameStartController.h"
#include "core/LoadSceneManager.h"
#include "core/LoadSceneUtility.h"
#include "core/LoadingScreenController.h"
#include "core/RemoteConfig.h"
#include "core/StartupAdCalls.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/AnalyticsService.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/RemoteConfigService.h"
#include "platform/ConsentSdk.h"
#include "services/UMPManager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kEps = 1e-6;
// The bar starts at 0.1 and 0.1 + 99/110 = 1.0, so the 99th step fills it.
constexpr int kBarSteps = 99;  // from 0.1 by 1/110
// One step's interval is a hundredth of the loading time, although only 99 steps are taken. The
// first step comes at once, so the bar is full 98 intervals after it began.
constexpr double kStepSeconds = GameStartController::kLoadingTime / 100.0;

// Drives the start-up with counters and time stamps in place of the ad calls and the game scene's
// content. Tests call Start(), which only creates the scene, then advance time with Frame() or
// RunUntil().
class StartupTest : public CoreTest {
protected:
    StartupTest() {
        engine::Resources::SetRoot(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets");
        // Must come before the hooks below are installed, since it clears them.
        ResetGlobals();
        QDEventDispatcher::Register(QDEventId::UMPAgree, [this](const std::any&) { ++consentEvents_; });
        QDEventDispatcher::Register(QDEventId::RemoteConfig, [this](const std::any&) { ++remoteConfigEvents_; });
        StartupAdCalls::hideBannerAd = [this] { ++bannerHides_; };
        StartupAdCalls::showBannerAd = [this] { ++bannerShows_; };
        GameScenes::buildGameScene = [this](engine::Scene&) {
            ++gameSceneBuilds_;
            gameSceneAt_ = engine::time::RealNow();
        };
        GameScenes::Register(world_);
    }
    ~StartupTest() override {
        // The hooks capture this fixture, so they are dropped before it goes away.
        ResetGlobals();
        engine::Resources::ResetRoot();
    }
    static void ResetGlobals() {
        StartupAdCalls::Reset();
        GameScenes::buildGameScene = nullptr;
        AppDisplaySettings::Reset();
        CustomLocalization::Reset();
        GameRemoteConfigHandler::ResetStatics();
        RemoteConfig::ResetHandlerFactories();
        platform::RemoteConfigService::Instance().Reset();
        platform::AnalyticsService::Instance().Reset();
        // A player who consented on an earlier run: consent answers inside the first frame.
        platform::ConsentSdk::Instance().Reset();
        platform::ConsentSdk::Instance().SetMode(platform::ConsentSdk::Mode::Scripted);
        platform::ConsentSdk::Instance().ScriptCanRequestAds(true);
        platform::MainThreadDispatcher::Clear();
        // Resets the static handle itself, hence the dot and not an arrow; helpers below test that
        // handle before using the manager.
        LoadSceneManager::Instance.Reset();
        engine::Device::Reset();
    }

    void Start() {
        GameScenes::Start(world_);
        controller_ = world_.FindFirstActive<GameStartController>();
        // A failed ASSERT here returns from Start() only, so the calling test would carry on with
        // a null controller_.
        ASSERT_NE(controller_, nullptr);
    }
    // One frame; the first frame after the start-up records when the bar began.
    void Frame() {
        world_.Tick(kStep);
        // Each time stamp is written once, while its optional is still empty. That test also comes
        // first for a reason: after the start is recorded, controller_ is no longer read here,
        // even when the scene load has destroyed its object.
        if (!loadingStartedAt_ && controller_ && controller_->loadingStarted()) loadingStartedAt_ = engine::time::RealNow();
        if (!loadRequestedAt_ && LoadSceneManager::Instance && LoadSceneManager::Instance->loadRequests() > 0)
            loadRequestedAt_ = engine::time::RealNow();
    }
    // Frames until `done` holds; false when it did not within `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // Two seconds allow about 121 frames. The condition is checked before each frame, so one
        // that already holds costs no time, and a condition that is always false simply lets the
        // given time pass.
        for (int i = 0; i < static_cast<int>(seconds / kStep) + 1; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool InGameScene() const { return world_.activeScene() && world_.activeScene()->name() == LoadSceneUtility::GameSceneName; }
    // Zero before the service exists, so tests can ask at any point.
    int LoadRequests() const { return LoadSceneManager::Instance ? LoadSceneManager::Instance->loadRequests() : 0; }

    GameStartController* controller_ = nullptr;
    std::optional<double> loadingStartedAt_, loadRequestedAt_, gameSceneAt_;
    int consentEvents_ = 0, remoteConfigEvents_ = 0, bannerHides_ = 0, bannerShows_ = 0, gameSceneBuilds_ = 0;
};

TEST_F(StartupTest, CreationSetsTheEngineUpAndLoadsTableRecordAndStringsInOrder) {
    Start();
    EXPECT_EQ(AppDisplaySettings::vSyncCount, 0);
    EXPECT_EQ(AppDisplaySettings::targetFrameRate, 60);
    EXPECT_EQ(AppDisplaySettings::orientation, ScreenOrientation::Portrait);
    // Capacities are checked as lower bounds, since a larger pool is just as good.
    EXPECT_GE(engine::TweenManager::Get().tweenCapacity(), 3000);
    EXPECT_GE(engine::TweenManager::Get().sequenceCapacity(), 1000);

    ASSERT_NE(RoomDataTable::instance, nullptr);
    ASSERT_NE(PlayerData::current, nullptr);
    // The record was reconciled with the table, and the string table then chose its language.
    EXPECT_EQ(PlayerData::current->gameData.rooms.size(), RoomDataTable::instance->data.size());
    EXPECT_NE(PlayerData::current->languageType, -1);
    EXPECT_NE(CustomLocalization::currentLanguageData, nullptr);

    // The first frame has not run: no bar yet, no consent asked.
    EXPECT_EQ(controller_->barValue(), 0.0f);
    EXPECT_EQ(consentEvents_, 0);
    // The scene-load service and the saver survive the coming scene load.
    ASSERT_TRUE(LoadSceneManager::Instance);
    EXPECT_EQ(LoadSceneManager::Instance->gameObject()->scene(), world_.keptScene());
    // The overlay exists from the start but stays hidden until a load is requested.
    EXPECT_FALSE(LoadSceneManager::Instance->loadingScreenController->gameObject()->activeSelf());
}

TEST_F(StartupTest, BarStepsInRealTimeHoldsOneSecondThenGameSceneLoadsOnce) {
    Start();
    Frame();
    // Consent answered inside the first frame, so the bar already took its first step.
    EXPECT_EQ(consentEvents_, 1);
    EXPECT_EQ(UMPManager::Instance()->requestCount(), 1);
    ASSERT_TRUE(loadingStartedAt_);
    // One step has been taken: 0.1 + 1/110, about 0.109.
    EXPECT_NEAR(controller_->barValue(), 0.1 + 1.0 / 110, kEps);
    EXPECT_EQ(controller_->loading->value(), controller_->barValue()) << "the slider shows the bar";

    // Every frame the bar has taken exactly the steps that came due by then.
    double fullAt = 0;
    while (controller_->barValue() < 1.0f) {
        Frame();
        const double elapsed = engine::time::RealNow() - *loadingStartedAt_;
        // The 1 stands for the immediate first step. After 2.5 intervals, floor gives 2 and three
        // steps are due. kEps stops rounding from losing a step when the elapsed time falls just
        // short of a whole interval, and the cap holds the count at a full bar.
        const int due = std::min(kBarSteps, 1 + static_cast<int>(std::floor(elapsed / kStepSeconds + kEps)));
        ASSERT_NEAR(controller_->barValue(), std::min(1.0, 0.1 + due / 110.0), kEps) << "at " << elapsed << " s";
        // Overwritten on each pass, so after the loop it holds the time of the frame that filled
        // the bar.
        fullAt = engine::time::RealNow();
        // Ends the loop with a failure if the bar never fills.
        ASSERT_LT(elapsed, 3.0);
    }
    EXPECT_NEAR(fullAt - *loadingStartedAt_, (kBarSteps - 1) * kStepSeconds, kStep + kEps);
    EXPECT_EQ(LoadRequests(), 0);

    // The last step's wait, one second at full, then the load request; 0.75 s later the scene.
    ASSERT_TRUE(RunUntil([&] { return LoadRequests() > 0; }, 2));
    // 98 intervals fill the bar, the last step waits one more, and then comes the full second: 99
    // intervals plus 1 s, give or take a frame.
    EXPECT_NEAR(*loadRequestedAt_ - *loadingStartedAt_, kBarSteps * kStepSeconds + 1.0, kStep + kEps);
    EXPECT_EQ(LoadSceneUtility::CurrentSceneName(), "GameScene");
    EXPECT_EQ(bannerHides_, 2) << "when the overlay starts and in its routine";
    EXPECT_TRUE(LoadSceneManager::Instance->loadingScreenController->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return InGameScene(); }, 2));
    EXPECT_GE(*gameSceneAt_ - *loadRequestedAt_, LoadingScreenController::kCoverSeconds - kEps);
    // The swap may come a few frames after the cover time but, by the check above, not before it.
    EXPECT_LE(*gameSceneAt_ - *loadRequestedAt_, LoadingScreenController::kCoverSeconds + 5 * kStep);
    EXPECT_EQ(bannerShows_, 0);

    // Half a second after the swap the banner returns and the overlay hides.
    ASSERT_TRUE(RunUntil([&] { return bannerShows_ > 0; }, 1));
    EXPECT_NEAR(engine::time::RealNow() - *gameSceneAt_, LoadingScreenController::kSettleSeconds, 2 * kStep);
    EXPECT_FALSE(LoadSceneManager::Instance->loadingScreenController->gameObject()->activeSelf());

    // Nothing loads again; remote configuration ended once (offline here) in the meantime.
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(gameSceneBuilds_, 1);
    EXPECT_EQ(LoadRequests(), 1);
    EXPECT_EQ(remoteConfigEvents_, 1);
    EXPECT_EQ(consentEvents_, 1);
    // Searched for afresh because controller_ points at an object that went with the old scene.
    EXPECT_EQ(world_.FindFirstActive<GameStartController>(), nullptr) << "the start-up scene is gone";
    EXPECT_NE(world_.FindFirstActive<RemoteConfig>(), nullptr) << "remote configuration stays";
}

enum class Ad { Off, FailsAtOnce, Throws, ShownThenClosed };

// GoogleTest finds this function through the enum's namespace and uses it to print the parameter,
// for example "Ad 2" for Throws.
void PrintTo(Ad ad, std::ostream* out) { *out << "Ad " << static_cast<int>(ad); }

// StartupTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class StartupAdTest : public StartupTest, public ::testing::WithParamInterface<Ad> {};

TEST_P(StartupAdTest, GameSceneLoadsOnceAtTheRightMoment) {
    const Ad ad = GetParam();
    int adShows = 0;
    // Keep the callbacks handed to the ad call, so the test can answer after the call has
    // returned.
    StartupAdCalls::Action close, fail;
    StartupAdCalls::showOpenAdAtStart = [&] { return ad != Ad::Off; };
    StartupAdCalls::showAppOpenAd = [&](StartupAdCalls::Action onClose, StartupAdCalls::Action onFail) {
        // Counted before the throw, so the throwing ad also counts as one attempt. In that case
        // close and fail stay empty, and the test does not call them.
        ++adShows;
        if (ad == Ad::Throws) throw std::runtime_error("app-open ad exploded");
        close = std::move(onClose);
        fail = std::move(onFail);
        // Answers while the show call is still running, the earliest moment at which a failure can
        // arrive.
        if (ad == Ad::FailsAtOnce) fail();
    };

    Start();
    Frame();
    // Waits for whichever comes first: with the flag off no ad is attempted and only a load
    // request can end the wait.
    ASSERT_TRUE(RunUntil([&] { return LoadRequests() > 0 || adShows > 0; }, 4));
    EXPECT_NEAR(engine::time::RealNow() - *loadingStartedAt_, kBarSteps * kStepSeconds + 1.0, kStep + kEps);
    EXPECT_EQ(adShows, ad == Ad::Off ? 0 : 1);

    if (ad == Ad::ShownThenClosed) {
        RunUntil([] { return false; }, 2);  // the player watches the ad
        EXPECT_EQ(LoadRequests(), 0) << "the scene waits for the ad to close";
        close();
        // No frame runs between close() and this check, so the request must be made inside the
        // callback itself.
        EXPECT_EQ(LoadRequests(), 1);
        fail();  // a late second answer of the facade changes nothing
        close();
    } else {
        EXPECT_EQ(LoadRequests(), 1) << "loads right after the full bar's second";
    }
    ASSERT_TRUE(RunUntil([&] { return InGameScene(); }, 2));
    // One more second, in which a second load would show up in the counts below.
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(LoadRequests(), 1);
    EXPECT_EQ(gameSceneBuilds_, 1);
}

// The last argument turns each value into a readable test name. GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ads, StartupAdTest, ::testing::Values(Ad::Off, Ad::FailsAtOnce, Ad::Throws, Ad::ShownThenClosed),
                         [](const ::testing::TestParamInfo<Ad>& info) {
                             switch (info.param) {
                                 case Ad::Off: return "FlagOff";
                                 case Ad::FailsAtOnce: return "NoAdCanBeShown";
                                 case Ad::Throws: return "FacadeThrows";
                                 case Ad::ShownThenClosed: return "ShownThenClosed";
                             }
                             return "Unknown";
                         });

TEST_F(StartupTest, TheUiPassDrawsTheBarAsItFills) {
    engine::UiSystem::Install(world_);
    Start();
    // Thirty frames are half a second, enough for the bar to be well past its starting 0.1 but not
    // yet full.
    for (int i = 0; i < 30; ++i) Frame();
    engine::Slider* bar = controller_->loading.get();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->fillRect);
    EXPECT_GT(bar->value(), 0.3f);
    // The fill's right anchor is a fraction of its parent's width, so it should equal the slider's
    // value.
    EXPECT_NEAR(bar->fillRect->anchorMax().x, bar->value(), 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return InGameScene(); }, 5));
}

TEST_F(StartupTest, TheStartupSceneShowsTheGamesNameAndPictureAboveTheBar) {
    const char* built = std::getenv("TIDYHOME_ASSETS");  // the rendered pictures live there
    if (!built) GTEST_SKIP() << "TIDYHOME_ASSETS is not set";
    // Replaces the source assets folder set by the fixture, and must happen before Start() loads
    // the pictures.
    engine::Resources::SetRoot(built);
    engine::UiSystem::Install(world_);
    Start();
    Frame();
    engine::SceneObject* canvas = controller_->gameObject();
    auto screenRect = [](engine::SceneObject* o) { return engine::RectTransform::Of(o)->ScreenRect(); };
    engine::SceneObject* title = canvas->Find("Title");
    engine::SceneObject* logo = canvas->Find("Logo");
    engine::SceneObject* bar = controller_->loading->gameObject();
    // Both pointers are used below, so a missing object has to end the test here.
    ASSERT_TRUE(title && logo);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, GameScenes::kGameTitle);
    for (const char* name : {"Background", "Logo", "LoadingBar"}) {
        SCOPED_TRACE(name);
        auto* image = canvas->Find(name)->GetComponent<engine::Image>();
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->sprite) << "its picture is loaded";
    }
    // Top to bottom (screen y down): the name, the picture, the bar, without overlaps.
    const engine::Rect t = screenRect(title), l = screenRect(logo), b = screenRect(bar);
    EXPECT_LE(t.y + t.height, l.y);
    EXPECT_LE(l.y + l.height, b.y);
    // The bar's lower edge lies in the bottom 30% of the screen: at a height of 1920, at 1344 or
    // below.
    EXPECT_GE(b.y + b.height, 0.7f * engine::UiSystem::ScreenSize().y);
}

TEST_F(StartupTest, CanvasMatchesHeightOnTallScreensAndWidthOnWideOnes) {
    struct Case {
        int width, height;
        float match;
    };
    // 1080 x 1920 has a height-to-width ratio of about 1.78 and already counts as tall, while 1080
    // x 1800, about 1.67, counts as wide.
    const Case cases[] = {{1080, 1920, 1}, {1080, 2340, 1}, {1440, 2560, 1}, {1080, 1800, 0}, {1536, 2048, 0}};
    Start();
    auto* canvas = controller_->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    for (const Case& c : cases) {
        // Labels a failure with both sizes in one number: 1080 x 1920 gives 10801920.
        SCOPED_TRACE(c.width * 10000 + c.height);
        engine::Device::SetScreen(c.width, c.height, 320);
        // Neither possible answer, so a ResetUI() that left the value alone would fail, as would
        // one relying on the previous case's result.
        canvas->matchWidthOrHeight = 0.5f;
        controller_->ResetUI();
        EXPECT_EQ(canvas->matchWidthOrHeight, c.match);
    }
}

TEST_F(StartupTest, EveryLoadPausesTweensAndRunsItsActionsAroundTheCover) {
    Start();
    // Waiting for the banner as well lets the first load finish completely, so its late calls
    // cannot mix with those of the reload.
    ASSERT_TRUE(RunUntil([&] { return InGameScene() && bannerShows_ > 0; }, 6));
    const int hidesBefore = bannerHides_, showsBefore = bannerShows_;

    // A running tween on a kept object, then a reload of the game scene with both actions.
    auto* kept = engine::SceneObject::Create("kept");
    // Keeps the object out of the scene being replaced, so its tween is stopped by the pause and
    // not by its object's destruction.
    world_.DontDestroyOnLoad(kept);
    engine::Tween::Move(kept, {5, 0, 0}, 10);
    EXPECT_EQ(engine::TweenManager::Get().PlayingCount(), 1);
    std::vector<std::string> journal;
    // "pre?" would mean that the action ran with no game scene active. The second action reads the
    // build count when it runs, so its text shows whether the new scene had been built by then.
    LoadSceneUtility::LoadScene(
        LoadSceneUtility::GameSceneName, [&] { journal.push_back(InGameScene() ? "pre" : "pre?"); },
        [&] { journal.push_back(engine::Str("post after ", gameSceneBuilds_, " builds")); });
    EXPECT_EQ(engine::TweenManager::Get().PlayingCount(), 0) << "a scene load pauses every running tween";
    EXPECT_EQ(journal, (std::vector<std::string>{"pre"})) << "the pre-load action runs at once";
    // No frame has run since the request, so both hides happen within the LoadScene call.
    EXPECT_EQ(bannerHides_, hidesBefore + 2);
    ASSERT_TRUE(RunUntil([&] { return bannerShows_ > showsBefore; }, 3));
    // The start-up load was the first build and the reload the second, which places the post-load
    // action after the new scene's build.
    EXPECT_EQ(journal, (std::vector<std::string>{"pre", "post after 2 builds"}));
    EXPECT_FALSE(LoadSceneManager::Instance->loadingScreenController->gameObject()->activeSelf());
}

}  // namespace
