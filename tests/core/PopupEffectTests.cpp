// The background effects, the toast and the delayed-action utility, through the real frame loop.
#include <gtest/gtest.h>

#include <functional>

#include "PopupTestSupport.h"
#include "core/ExecuteUtility.h"
#include "core/PopupBlurEffect.h"
#include "core/PopupDarkEffect.h"
#include "core/PopupLiteMessage.h"
#include "core/PopupUtility.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"

namespace {

class PopupEffectTest : public PopupTest {
protected:
    // Gives null when the system has no background effect or one of another type, which the test
    // checks before use.
    PopupDarkEffect* Dark() { return dynamic_cast<PopupDarkEffect*>(system_->bgEffect.get()); }
    engine::SceneObject* ToastLayer() { return system_->addOnTransform.get(); }
    PopupLiteMessage* Toast() { return PopupUtility::GetPopupLiteMessage(); }
};

TEST_F(PopupEffectTest, DarkEffectReEnabledDuringItsFadeOutStaysAndFadesInFromClear) {
    ASSERT_TRUE(BuildStandardSystem());
    PopupDarkEffect* dark = Dark();
    ASSERT_NE(dark, nullptr);
    engine::RawImage* image = dark->image.get();
    EXPECT_FALSE(dark->IsActive());

    dark->SetActive(true);
    EXPECT_TRUE(dark->IsActive());
    EXPECT_FLOAT_EQ(image->color.a, 0);
    Run(0.3);
    EXPECT_FLOAT_EQ(image->color.a, dark->enabledColor.a);

    dark->SetActive(false);
    // Stops in the middle of the fade-out, where the alpha lies strictly between clear and full.
    Run(0.1);
    EXPECT_GT(image->color.a, 0);
    EXPECT_LT(image->color.a, dark->enabledColor.a);
    dark->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.a, 0) << "restarts from transparent";
    // Long enough for the old fade-out to reach its end as well. Had it kept running, it would
    // have hidden the image by now.
    Run(0.3);
    EXPECT_TRUE(dark->IsActive()) << "the stopped fade-out does not hide the image";
    EXPECT_FLOAT_EQ(image->color.a, dark->enabledColor.a);

    dark->SetActive(false);
    Run(0.3);
    EXPECT_FALSE(dark->IsActive());
    // Immediate: the colour changes, the visibility does not.
    dark->SetActiveImmediately(true);
    EXPECT_FLOAT_EQ(image->color.a, dark->enabledColor.a);
    EXPECT_FALSE(dark->IsActive());
}

TEST_F(PopupEffectTest, SecondToastDuringTheHoldReplacesTheTextAndRestartsTheHold) {
    ASSERT_TRUE(BuildStandardSystem());
    PopupUtility::OpenPopupLiteMessage("Saved");
    ASSERT_NE(Toast(), nullptr);
    EXPECT_TRUE(LayerActive());
    EXPECT_TRUE(ToastLayer()->activeSelf());
    Run(0.4);
    EXPECT_FLOAT_EQ(Toast()->canvasGroup()->alpha, 1);

    // With the 0.4 s before, the second call comes 1.0 s after the first, inside the hold.
    Run(0.6);
    PopupUtility::OpenPopupLiteMessage("Copied");
    EXPECT_EQ(Toast()->messageText->text, "Copied");
    EXPECT_FLOAT_EQ(Toast()->canvasGroup()->alpha, 1) << "no new fade-in during the hold";
    // That is 3.4 s after the first call, when the first toast's own time would be long over. The
    // alpha below 1 shows that the second fade-out has begun.
    Run(2.4);
    EXPECT_TRUE(ToastLayer()->activeSelf()) << "2.5 s after the second call, not after the first";
    EXPECT_LT(Toast()->canvasGroup()->alpha, 1);
    Run(0.15);
    EXPECT_FALSE(ToastLayer()->activeSelf());
    EXPECT_FLOAT_EQ(Toast()->canvasGroup()->alpha, 0);

    // During a fade-out: fades in again from where it is, then holds again.
    PopupUtility::OpenPopupLiteMessage("One");
    // Lands in the fade-out, before the toast hides at 2.5 s.
    Run(2.25);
    const float fading = Toast()->canvasGroup()->alpha;
    EXPECT_LT(fading, 1);
    PopupUtility::OpenPopupLiteMessage("Two");
    // A single frame must already raise the alpha above the remembered value; a restart from 0
    // would fall below it.
    Frame();
    EXPECT_GT(Toast()->canvasGroup()->alpha, fading);
    // More than 4.2 s after "One", so the layer can be visible only because "Two" started a new
    // hold.
    Run(2.0);
    EXPECT_TRUE(ToastLayer()->activeSelf());

    PopupUtility::ForceClosePopupLiteMessage();
    EXPECT_FALSE(ToastLayer()->activeSelf());
    // Longer than a toast's whole life, so a fade or timer left behind would have had time to show
    // itself.
    Run(3);
    EXPECT_FALSE(ToastLayer()->activeSelf()) << "forgotten fades do not come back";
}

// A screen change kills every tween and a scene load pauses them; the toast still goes on time.
TEST_F(PopupEffectTest, TheToastHidesOnTimeWhateverHappensToTweens) {
    struct Case {
        const char* name;
        std::function<void()> disrupt;
    };
    ASSERT_TRUE(BuildStandardSystem());
    for (const Case& c : {Case{"every tween killed", [] { engine::TweenManager::Get().KillAll(); }},
                          Case{"every tween paused", [] { engine::TweenManager::Get().PauseAll(); }}}) {
        SCOPED_TRACE(c.name);
        PopupUtility::OpenPopupLiteMessage("Saved");
        Run(0.2);
        c.disrupt();
        // The 0.2 s already run are taken off, so this stops 0.05 s before the toast is due to
        // hide. The 0.1 s that follow go 0.05 s past it, which pins the moment from both sides.
        Run(PopupLiteMessage::kHoldSeconds + PopupLiteMessage::kFadeOutSeconds - 0.2 - 0.05);
        EXPECT_TRUE(ToastLayer()->activeSelf()) << "not before its time";
        Run(0.1);
        EXPECT_FALSE(ToastLayer()->activeSelf());
        EXPECT_FLOAT_EQ(Toast()->canvasGroup()->alpha, 0);
        // Lifts the pause, so that the next toast and the next case start with running tweens.
        engine::TweenManager::Get().PlayAll();
        PopupUtility::OpenPopupLiteMessage("Again");
        EXPECT_TRUE(ToastLayer()->activeSelf()) << "the next toast shows";
        Run(3);
        EXPECT_FALSE(ToastLayer()->activeSelf());
    }
}

TEST_F(PopupEffectTest, LastPopupClosingHidesTheToastLayerToo) {
    ASSERT_TRUE(BuildStandardSystem());
    Open(PopupType::PopupHint);
    PopupUtility::OpenPopupLiteMessage("Hint used");
    Frame();
    // Closes the only popup while the toast, a frame old, is still far from its end. The layer
    // therefore goes because of the popup and not because its time is up.
    BackKey();
    Frame();
    EXPECT_FALSE(LayerActive());
    EXPECT_FALSE(ToastLayer()->activeSelf());
}

TEST_F(PopupEffectTest, ExecuteAfterSecondsStopsWithItsCaller) {
    struct Caller : engine::Behaviour {};
    auto* kept = engine::SceneObject::Create("Kept")->AddComponent<Caller>();
    auto* hidden = engine::SceneObject::Create("Hidden")->AddComponent<Caller>();
    int keptRuns = 0, hiddenRuns = 0;
    ExecuteUtility::ExecuteAfterSeconds(kept, 1, [&keptRuns] { ++keptRuns; });
    ExecuteUtility::ExecuteAfterSeconds(hidden, 1, [&hiddenRuns] { ++hiddenRuns; });
    Run(0.5);
    // Switched off at 0.5 s of a 1 s delay, so the action is still waiting when its caller stops.
    hidden->gameObject()->SetActive(false);
    // About 0.95 s in total, just short of the delay; the next 0.1 s cross it.
    Run(0.45);
    EXPECT_EQ(keptRuns, 0);
    Run(0.1);
    EXPECT_EQ(keptRuns, 1);
    hidden->gameObject()->SetActive(true);
    // Switching the caller on again must not revive the action: even 2 s later the count is 0.
    Run(2);
    EXPECT_EQ(hiddenRuns, 0);

    bool ready = false;
    int conditionRuns = 0;
    // ready is captured by reference, so the condition sees the change made further down. With a
    // delay of 0 only the condition holds the action back.
    ExecuteUtility::ExecuteWithCondition(kept, 0, [&ready] { return ready; }, [&conditionRuns] { ++conditionRuns; });
    Frames(3);
    EXPECT_EQ(conditionRuns, 0);
    ready = true;
    Frame();
    EXPECT_EQ(conditionRuns, 1);
}

TEST_F(PopupEffectTest, BlurEffectRedirectsTheCameraIntoAQuarterSizeTarget) {
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* holder = engine::SceneObject::Create("Blur");
    auto* imageObject = engine::SceneObject::Create("Image", holder);
    auto* image = imageObject->AddComponent<engine::RawImage>();
    imageObject->SetActive(false);
    // Adding the component would otherwise run its create hooks at once, before image is set. The
    // hooks are run by hand after the field is filled.
    world_.SuspendLifecycle();
    auto* blur = holder->AddComponent<PopupBlurEffect>();
    blur->image = image;
    world_.ResumeLifecycle();
    world_.RunCreateHooks(holder);

    ASSERT_TRUE(blur->sourceBlurTexture());
    // A quarter of the 1080 x 1920 logical screen on each side: 1080 / 4 = 270 and 1920 / 4 = 480.
    EXPECT_EQ(blur->sourceBlurTexture()->width(), 270);
    EXPECT_EQ(blur->sourceBlurTexture()->height(), 480);
    // The camera draws the scene into the source, which therefore has a depth buffer; the target
    // only holds the picture that the image shows.
    EXPECT_TRUE(blur->sourceBlurTexture()->depthStencil());
    EXPECT_FALSE(blur->targetBlurTexture()->depthStencil());
    EXPECT_FALSE(blur->enabled());

    blur->SetActive(true);
    Frame();
    EXPECT_TRUE(blur->IsActive());
    EXPECT_TRUE(blur->enabled());
    EXPECT_EQ(camera->targetTexture, blur->sourceBlurTexture());
    EXPECT_EQ(image->texture, blur->targetBlurTexture()->texture());
    EXPECT_FLOAT_EQ(image->color.r, 0.9f);

    blur->SetActive(false);
    EXPECT_FALSE(blur->IsActive());
    EXPECT_EQ(camera->targetTexture, nullptr) << "the camera draws to the screen again";
    // Switched on again so that the camera is redirected when the holder dies; otherwise the null
    // check at the end would prove nothing.
    blur->SetActive(true);
    engine::SceneObject::Destroy(holder);
    Frame();
    EXPECT_EQ(camera->targetTexture, nullptr) << "released with the effect";
}

}  // namespace
