// The tutorial overlay in the game scene: the pointing hand and its path, the focus panel with its
// hole, the progress-bar and heart-row tutorials, and the master switch, with injected input.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/GameSceneTestSupport.h"
#include "core/CustomLocalization.h"
#include "engine/render/Camera.h"

namespace screen_test {
namespace {

using engine::Vec2;
using engine::Vec3;

// Calls the tutorial's entry points directly, lets frames run and checks the hand, the focus panel
// with its hole, the message and the paused or playing state. Positions are compared in logical
// screen pixels, because the hand and the hole point at world objects as well as at interface
// elements. Tests that need the progress bar, the hearts or the menu button start a level first.
// Taps depend on time: the overlay ignores them at first, so most tests wait about a second before
// tapping.
class TutorialTest : public ScreenTest {
protected:
    TutorialTest() {
        // Checked with EXPECT, as the ASSERT macros return from the function and cannot be used in
        // a constructor. The texts have to be loaded before a test compares a message with its
        // localized string.
        EXPECT_TRUE(CustomLocalization::Load());
        EXPECT_TRUE(tutorial);
        EXPECT_EQ(Tutorial::Instance(), tutorial);
    }
    engine::SceneObject* Hand() const { return tutorial->hand.get(); }
    bool HandShown() const { return Hand()->activeSelf(); }
    // Where an object shows, in logical screen pixels.
    static Vec2 OnScreen(const engine::SceneObject* object) {
        // Interface elements know their own screen position; anything without a RectTransform is
        // projected through the main camera.
        if (auto* rect = object->GetComponent<engine::RectTransform>()) return rect->ScreenPosition();
        return engine::Camera::MainWorldToScreen(object->position().xy());
    }
    // A world-unit offset in screen pixels.
    static Vec2 ScreenOffset(Vec2 world) {
        // Subtracting the projected origin removes the camera's position and leaves only the
        // scaling, so the result can be added to any screen point.
        return engine::Camera::MainWorldToScreen(world) - engine::Camera::MainWorldToScreen({0, 0});
    }
    static void ExpectNear(Vec2 a, Vec2 b, float tolerance = 0.5f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }
};

TEST_F(TutorialTest, TheHandRestsNextToItsTargetAndFollowsIt) {
    auto* target = engine::SceneObject::Create("Target");
    target->SetPosition({1, 2, 0});
    // An offset of exactly zero selects the default of (0.2, -0.5), so a target at (1, 2) gets the
    // hand at (1.2, 1.5).
    tutorial->OnAnimPoint(target, nullptr, {0, 0, 0});
    Frame();
    EXPECT_TRUE(tutorial->isPointing);
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(tutorial->animName, "point");
    EXPECT_TRUE(tutorial->animHand->IsInState("point"));
    ExpectNear(OnScreen(Hand()), OnScreen(target) + ScreenOffset({0.2f, -0.5f}));

    target->SetPosition({-1.5f, 0.5f, 0});
    Frame();
    ExpectNear(OnScreen(Hand()), OnScreen(target) + ScreenOffset({0.2f, -0.5f}));

    // A tiny custom offset is an offset all the same.
    tutorial->OnAnimPoint(target, nullptr, {0, 0.0001f, 0});
    // Only 0.0001 away from zero and yet kept as given; replacing it with the default would make x
    // 0.2.
    EXPECT_EQ(tutorial->offSetPos.x, 0.0f);
    EXPECT_EQ(tutorial->offSetPos.y, 0.0001f);
}

TEST_F(TutorialTest, TheFingerHidesTheHandAndTheReleaseShowsItInItsMode) {
    auto* target = engine::SceneObject::Create("Target");
    tutorial->OnAnimPoint(target, nullptr, {0, 0, 0});
    Frame();
    world.input().InjectPointerDown({100, 1500});
    Frame();
    EXPECT_FALSE(HandShown());
    world.input().InjectPointerMove({140, 1500});
    Frame();
    EXPECT_FALSE(HandShown());
    world.input().InjectPointerUp({140, 1500});
    Frame();
    EXPECT_TRUE(HandShown());
    // Being shown again restarts the animator, which gets one more frame to return to the pointing
    // state.
    Frame();
    EXPECT_TRUE(tutorial->animHand->IsInState("point"));  // its mode, though the animator restarted

    tutorial->MoveHandFollowPoints({{0, 0, 0}, {1, 0, 0}}, nullptr, 1);
    // Press and release are injected together, without a frame between them, and the hand must
    // still come back, now in the mode of a path.
    world.input().InjectPointerDown({100, 1500});
    world.input().InjectPointerUp({100, 1500});
    Frames(2);
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(tutorial->animName, "default");
}

TEST_F(TutorialTest, AHandPathVisitsEveryPointThenWaitsAndStartsAgain) {
    const std::vector<Vec3> points = {{-2, 0, 0}, {0, 2, 0}, {2, 0, 0}};
    tutorial->MoveHandFollowPoints(points, nullptr, 2);
    EXPECT_TRUE(tutorial->isMoving);
    EXPECT_FALSE(tutorial->isPointing);
    const Vec2 offset = ScreenOffset({0.2f, -0.5f});
    // The expected place for a path point is its projection plus the same default offset that a
    // pointing hand gets.
    auto at = [&](int i) { return engine::Camera::MainWorldToScreen(points[static_cast<size_t>(i)].xy()) + offset; };
    // Each leg lasts 2 / 3 s (the first one leads to the first point), then a 0.5 s rest.
    Run(2.0 / 3);
    ExpectNear(OnScreen(Hand()), at(0), 1.0f);
    Run(2.0 / 3);
    ExpectNear(OnScreen(Hand()), at(1), 1.0f);
    Run(2.0 / 3);
    ExpectNear(OnScreen(Hand()), at(2), 1.0f);
    // 2.4 s in all. The path took 2 s and the rest lasts until 2.5 s, so the hand has not moved
    // yet.
    Run(0.4);
    ExpectNear(OnScreen(Hand()), at(2), 1.0f);
    Run(0.2);  // the next pass starts over from the first point
    // At 2.6 s the second pass is only 0.1 s old, far less than a leg, and the hand is already at
    // the first point: it jumps there instead of gliding back from the last one.
    ExpectNear(OnScreen(Hand()), at(0), 1.0f);
}

TEST_F(TutorialTest, ProgressTutorialPausesAndOnlyATapAfterOneSecondEndsIt) {
    Play(LevelType::Kitchen, 1);
    tutorial->OnProgressTu();
    Frame();
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    EXPECT_TRUE(tutorial->panelFocus->activeSelf());
    EXPECT_TRUE(tutorial->panelMessage->activeSelf());
    EXPECT_FALSE(tutorial->txtMessage->text.empty());
    EXPECT_EQ(tutorial->txtMessage->text, CustomLocalization::Get("progress_guide"));
    EXPECT_EQ(Played(AudioClipId::Notice), 1);
    // The hole sits over the progress bar and closes in on it.
    ExpectNear(OnScreen(tutorial->holeBtn->gameObject()), OnScreen(screen->GetTfProgress()));
    Run(0.4);
    // The hole ends up wide and flat, matching the shape of the bar.
    EXPECT_NEAR(tutorial->holeUi->gameObject()->localScale().x, 6.0f, 1e-4);
    EXPECT_NEAR(tutorial->holeUi->gameObject()->localScale().y, 0.8f, 1e-4);
    // The blink goes on although the game is paused.
    EXPECT_LT(screen->GetFillProgress()->alpha(), 1.0f);  // the bar blinks

    Tap(tutorial->darkBtn->gameObject());  // within the first second: ignored
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    EXPECT_TRUE(tutorial->panelFocus->activeSelf());

    // Brings the time since the start to a full second, so the same tap that was ignored before
    // now ends the tutorial.
    Run(0.6);
    Tap(tutorial->darkBtn->gameObject());
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_FALSE(tutorial->panelFocus->activeSelf());
    EXPECT_FALSE(tutorial->wrapProgressBar->gameObject()->activeSelf());

    // Stopping is a call of its own, after which the bar is opaque again at whatever point the
    // blink was.
    tutorial->OnStopProgressTu();
    EXPECT_EQ(screen->GetFillProgress()->alpha(), 1.0f);
}

TEST_F(TutorialTest, TryToolTutorialHighlightsTheHeartsUntilTapped) {
    Play(LevelType::Kitchen, 2);
    tutorial->OnTryToolTu();
    Frame();
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    EXPECT_TRUE(tutorial->wrapHeart->gameObject()->activeSelf());
    EXPECT_FALSE(tutorial->txtMessage->text.empty());
    EXPECT_EQ(tutorial->txtMessage->text, CustomLocalization::Get("heart_guide"));
    // The hole is centred 0.16 world units below the heart row's own position.
    ExpectNear(OnScreen(tutorial->holeBtn->gameObject()),
               OnScreen(screen->GetTfToolTry()) + ScreenOffset({0, -0.16f}));
    // Passes the first second, in which taps are ignored, and also leaves the hole time to close
    // in to its final size.
    Run(1.1);
    EXPECT_NEAR(tutorial->holeUi->gameObject()->localScale().x, 4.8f, 1e-4);
    Tap(tutorial->darkBtn->gameObject());
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_FALSE(tutorial->wrapHeart->gameObject()->activeSelf());
    EXPECT_FALSE(tutorial->panelFocus->activeSelf());
}

TEST_F(TutorialTest, TheHoleForwardsItsTapToTheTargetButtonWhichKeepsItsListeners) {
    Play(LevelType::Kitchen, 1);
    engine::Button* target = screen->menuButton.get();
    // Taken before the hole is set up, to show later that forwarding the tap neither adds nor
    // removes a listener on the button.
    const size_t listeners = target->onClick.listenerCount();
    tutorial->AppearPanelFocus({0, 0, 0});
    tutorial->SetHoldBtn(target->gameObject(), {1.6f, 1.6f, 0}, target, {0, 0, 0}, {});
    // The hole does not take taps at once; a tap sent right after the set-up would not be a fair
    // test of the forwarding.
    Run(1.1);
    Tap(tutorial->holeBtn->gameObject());
    EXPECT_TRUE(screen->isOpenMenu);  // the tap opened the menu, as a tap on the button does
    EXPECT_EQ(target->onClick.listenerCount(), listeners);
    // Clears the overlay, so the next tap goes to the button itself. The menu is open by then, and
    // this second click closes it.
    tutorial->DeActiveHandPoint(true);
    Frame();
    Tap(target->gameObject());  // the button itself still works
    EXPECT_FALSE(screen->isOpenMenu);
}

// The hand points at the hole only once the hole takes taps: the first tap after it shows works.
TEST_F(TutorialTest, TheHandPointsOnlyOnceTheHoleTakesTheTap) {
    Play(LevelType::Kitchen, 1);
    engine::Button* target = screen->menuButton.get();
    tutorial->AppearPanelFocus({0, 0, 0});
    // The last argument is called when the hole is ready, and only that call makes the hand point,
    // so a visible hand means a hole that can be tapped.
    tutorial->SetHoldBtn(target->gameObject(), {1.6f, 1.6f, 0}, target, {0, 0, 0},
                         [this, target] { tutorial->OnAnimPoint(target->gameObject(), nullptr, {0, 0, 0}); });
    // Stops at the first frame in which the hand shows, because the tap has to be tried at that
    // very moment. The limit of 120 frames keeps a hand that never comes from hanging the test.
    for (int frames = 0; !HandShown() && frames < 120; ++frames) Frame();
    ASSERT_TRUE(HandShown());
    EXPECT_TRUE(tutorial->holeBtn->IsInteractable());
    Tap(tutorial->holeBtn->gameObject());  // on the first frame the hand shows
    EXPECT_TRUE(screen->isOpenMenu);
}

TEST_F(TutorialTest, AHandWhoseTargetWasDestroyedHides) {
    auto* target = engine::SceneObject::Create("Target");
    tutorial->OnAnimPoint(target, nullptr, {0, 0, 0});
    Frame();
    ASSERT_TRUE(HandShown());
    engine::SceneObject::Destroy(target);
    // The hand notices the missing target in the next frame, hides and drops its pointing mode,
    // which leaves the release below nothing to restore.
    Frame();
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(tutorial->isPointing);
    world.input().InjectPointerDown({500, 500});
    world.input().InjectPointerUp({500, 500});
    Frames(2);
    EXPECT_FALSE(HandShown());  // a release does not bring it back
}

TEST_F(TutorialTest, WithTheSwitchOffNothingButMessagesAndBlinksHappens) {
    Play(LevelType::Kitchen, 1);
    // Set after the level has started, so the calls below meet a running game and the switch alone
    // holds them back.
    tutorial->isShowTu = false;
    auto* target = engine::SceneObject::Create("Target");
    tutorial->OnAnimPoint(target, nullptr, {0, 0, 0});
    tutorial->OnProgressTu();
    tutorial->OnTryToolTu();
    tutorial->AppearPanelFocus({0, 0, 0});
    Frame();
    // Both guided tutorials would have paused the game, so Playing shows that neither of them
    // began.
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_FALSE(tutorial->isPointing);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(tutorial->panelFocus->activeSelf());
    tutorial->ShowMessage("hello");
    EXPECT_TRUE(tutorial->panelMessage->activeSelf());
    EXPECT_EQ(tutorial->txtMessage->text, "hello");
}

TEST_F(TutorialTest, ABlinkFadesTwelveTimesAndEndsOpaque) {
    engine::Image* image = engine::SceneObject::Create("Blink")->AddComponent<engine::Image>();
    // Starts half faded so that the jump to full opacity at the start of the blink can be seen.
    image->SetAlpha(0.3f);
    tutorial->BlinkImg(image);
    EXPECT_EQ(image->alpha(), 1.0f);
    Run(0.4);
    EXPECT_NEAR(image->alpha(), 0.0f, 0.05f);
    // Twelve fades of 0.4 s take 4.8 s. At 4.7 s the last one is still on its way up; 0.2 s later
    // it is over and the image is opaque.
    Run(4.3);
    EXPECT_LT(image->alpha(), 1.0f);
    Run(0.2);
    EXPECT_EQ(image->alpha(), 1.0f);
}

TEST_F(TutorialTest, EveryLevelStartPutsTheHandAway) {
    auto* target = engine::SceneObject::Create("Target");
    // Hand, panel and message are all switched on first, so that starting the level has something
    // to clear in each of them.
    tutorial->OnAnimPoint(target, nullptr, {0, 0, 0});
    tutorial->AppearPanelFocus({0, 0, 0});
    tutorial->ShowMessage("look");
    Play(LevelType::Kitchen, 1);
    EXPECT_FALSE(tutorial->isPointing);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(tutorial->panelFocus->activeSelf());
    EXPECT_FALSE(tutorial->panelMessage->activeSelf());
}

}  // namespace
}  // namespace screen_test
