// The sample start-up controller in a scene of its own, built from its shipped template (the built
// assets, whose pictures the template names), through the
// real frame loop: what its creation sets up, the bar on the first frame, the buttons popping in where
// the bar was, and the filled bar loading the game scene.
#include <gtest/gtest.h>

#include <memory>

#include "CoreTestSupport.h"
#include "core/AppDisplaySettings.h"
#include "core/CustomLocalization.h"
#include "core/GameScenes.h"
#include "core/GameStartController.h"
#include "core/GameStartControllerSample.h"
#include "core/LoadSceneManager.h"
#include "core/LoadSceneUtility.h"
#include "core/LoadingScreenController.h"
#include "core/StartupAdCalls.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr const char* kSampleScene = "GameStartSample";

// Registers two scenes but loads neither, so sample_ stays null until a test loads the sample
// scene. Each test must do that before it touches the sample.
class GameStartControllerSampleTest : public CoreTest {
protected:
    GameStartControllerSampleTest() : ui_(&engine::UiSystem::Install(world_)) {
        Reset();
        // Counts builds in place of building the real game scene, so a finished load can be seen
        // as a number. This has to follow Reset(), which clears the hook.
        GameScenes::buildGameScene = [this](engine::Scene&) { ++gameSceneBuilds_; };
        world_.RegisterScene(LoadSceneUtility::GameSceneName, GameScenes::BuildGameScene);
        // The sample and the scene-load service it loads through.
        world_.RegisterScene(kSampleScene, [this](engine::Scene&) {
            auto* service = engine::SceneObject::Create("LoadSceneManager");
            auto* overlay = engine::SceneObject::Create("LoadingScreen", service);
            engine::RectTransform::Of(overlay);
            overlay->AddComponent<engine::Canvas>();
            auto* manager = service->AddComponent<LoadSceneManager>();
            manager->loadingScreenController = overlay->AddComponent<LoadingScreenController>();
            engine::TemplateResult built = engine::Template::Instantiate("scenes/GameStartSample");
            // A failed assertion returns from this lambda only, not from the test, and leaves
            // sample_ null.
            ASSERT_TRUE(built) << built.ErrorText();
            sample_ = built.object->GetComponent<GameStartControllerSample>();
        });
    }
    ~GameStartControllerSampleTest() override { Reset(); }
    // All of this is static state that outlives a test. It is reset before each test as well as
    // after, so leftovers from other fixtures do no harm either.
    static void Reset() {
        GameScenes::buildGameScene = nullptr;
        AppDisplaySettings::Reset();
        CustomLocalization::Reset();
        StartupAdCalls::Reset();
        LoadSceneManager::Instance.Reset();
        engine::Device::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.Tick(kStep);
    }
    // Frames until `done` holds, at most `seconds` of them.
    template <class Pred>
    bool RunUntil(Pred done, double seconds) {
        // The condition is checked before each tick, so one that already holds costs no frame. The
        // extra frame covers a quotient that the cast cuts just below a whole number. The last
        // call tells success from running out of time.
        for (int i = 0; i < static_cast<int>(seconds / kStep) + 1 && !done(); ++i) world_.Tick(kStep);
        return done();
    }

    engine::UiSystem* ui_ = nullptr;
    GameStartControllerSample* sample_ = nullptr;
    int gameSceneBuilds_ = 0;
};

TEST_F(GameStartControllerSampleTest, CreationSetsUpTheEngineAndTheStringsAndTheFirstFrameShowsTheBar) {
    // Set before the load, because the canvas rule is applied and logged during creation, before
    // any frame runs.
    engine::Device::SetScreen(1080, 1920, 320);
    engine::log::ScopedCapture capture;
    world_.LoadScene(kSampleScene);
    ASSERT_TRUE(sample_);
    EXPECT_EQ(AppDisplaySettings::vSyncCount, 0);
    EXPECT_EQ(AppDisplaySettings::targetFrameRate, 60);
    EXPECT_GE(engine::TweenManager::Get().tweenCapacity(), 3000);
    EXPECT_GE(engine::TweenManager::Get().sequenceCapacity(), 1000);
    EXPECT_NE(CustomLocalization::currentLanguageData, nullptr);
    // The game scene's canvas rule: a 16:9 screen matches width, and the size is logged.
    EXPECT_EQ(sample_->gameObject()->GetComponent<engine::Canvas>()->matchWidthOrHeight, 0.0f);
    EXPECT_TRUE(capture.Contains("width="));
    ASSERT_TRUE(sample_->btnPlay && sample_->btnPolicy && sample_->loading && sample_->nativeAdParent && sample_->animLogo());
    // Creation leaves the bar empty; it jumps to its starting value only in the first frame.
    EXPECT_EQ(sample_->barValue(), 0.0f);

    Frames(1);
    EXPECT_FLOAT_EQ(sample_->barValue(), GameStartController::kBarStart);
    EXPECT_FLOAT_EQ(sample_->loading->value(), GameStartController::kBarStart);
    EXPECT_FALSE(sample_->btnPlay->gameObject()->activeSelf());
    // 300 frames are five seconds, ample time for a load that started without DoLoading to show
    // up.
    Frames(300);
    EXPECT_EQ(LoadSceneManager::Instance->loadRequests(), 0) << "nothing loads by itself";
}

TEST_F(GameStartControllerSampleTest, ActiveButtonsTradesTheBarForTheButtonsThatPopIn) {
    world_.LoadScene(kSampleScene);
    // Lets the first frame do its set-up, which hides the buttons and starts the bar, before the
    // two are swapped.
    Frames(1);
    sample_->ActiveButtons();
    engine::SceneObject* play = sample_->btnPlay->gameObject();
    engine::SceneObject* policy = sample_->btnPolicy->gameObject();
    EXPECT_FALSE(sample_->loading->gameObject()->activeSelf());
    EXPECT_TRUE(play->activeSelf() && policy->activeSelf());
    // Checked before another frame runs: the buttons are active at once but grow from nothing.
    EXPECT_EQ(play->localScale().x, 0.0f);
    // The cast drops a part frame, so two more are added to be sure the tween has reached its end.
    Frames(static_cast<int>(GameStartControllerSample::kButtonShowSeconds / kStep) + 2);
    EXPECT_FLOAT_EQ(play->localScale().x, GameStartControllerSample::kPlayButtonScale);
    EXPECT_FLOAT_EQ(policy->localScale().y, GameStartControllerSample::kPolicyButtonScale);
}

TEST_F(GameStartControllerSampleTest, DoLoadingFillsTheBarAndLoadsTheGameSceneWithoutAnAd) {
    int adShows = 0;
    StartupAdCalls::showOpenAdAtStart = [] { return true; };  // the sample never asks for one
    // Only counts; neither callback is called, so a load that waited for an ad to close would
    // never start and the test would fail.
    StartupAdCalls::showAppOpenAd = [&](std::function<void()>, std::function<void()>) { ++adShows; };
    world_.LoadScene(kSampleScene);
    Frames(1);
    sample_->StartRoutine(sample_->DoLoading(GameStartController::kLoadingTime));
    // Stops in the very frame the bar becomes full, which is why the next check can still find no
    // load request.
    ASSERT_TRUE(RunUntil([&] { return sample_->barValue() >= 1.0f; }, 4));
    EXPECT_EQ(LoadSceneManager::Instance->loadRequests(), 0) << "the full bar holds a second first";
    ASSERT_TRUE(RunUntil([&] { return gameSceneBuilds_ > 0; }, 4));
    // Exactly one request, so the routine does not ask again while the scene is loading.
    EXPECT_EQ(LoadSceneManager::Instance->loadRequests(), 1);
    EXPECT_EQ(adShows, 0);
}

}  // namespace
