// The simulated ad networks: answers on a later frame, demo timing, and scripted outcomes in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/AdStandIn.h"
#include "platform/DemoAdView.h"
#include "platform/MainThreadDispatcher.h"

namespace {

using platform::AdShowOutcome;
using platform::AdStandIn;

class AdStandInTest : public ::testing::Test {
protected:
    AdStandInTest() { AdStandIn::Get().Reset(); }
    ~AdStandInTest() override {
        // Calls still waiting hold the fixture's this pointer, so they are dropped while the
        // fixture is alive.
        platform::MainThreadDispatcher::Clear();
        AdStandIn::Get().Reset();
    }
    // Records which callbacks ran, in order.
    AdStandIn::Callbacks Recording() {
        // The callbacks are matched by position and all look alike, so a swapped pair would still
        // compile and record the wrong words.
        return {[this] { heard.push_back("rewarded"); }, [this] { heard.push_back("closed"); },
                [this] { heard.push_back("failed"); }};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
    }

    engine::World world;
    std::vector<std::string> heard;
};

TEST_F(AdStandInTest, DemoRewardedAdsPlayTwoSecondsThenRewardAndClose) {
    AdStandIn::Get().ShowRewarded("GamePlay_Hint", Recording());
    EXPECT_TRUE(heard.empty());  // never inside the call
    // 115 frames are 1.92 s, still inside the two-second ad; ten more make 2.08 s.
    Frames(115);
    EXPECT_TRUE(heard.empty());
    Frames(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed"}));
    // The log joins the kind of ad and the placement with a colon.
    EXPECT_EQ(AdStandIn::Get().shows(), std::vector<std::string>{"rewarded:GamePlay_Hint"});
}

TEST_F(AdStandInTest, ScriptedOutcomesAnswerOnTheNextFrameInOrderAndFailWhenNoneIsLeft) {
    AdStandIn& ads = AdStandIn::Get();
    ads.mode = AdStandIn::Mode::Scripted;
    ads.QueueRewarded(AdShowOutcome::NoReward);
    ads.QueueRewarded(AdShowOutcome::Reward);
    // An interstitial has nothing to give, so even a Reward outcome ends in "closed" alone.
    ads.QueueInterstitial(AdShowOutcome::Reward);
    struct Step {
        bool rewarded;
        std::vector<std::string> expected;
    };
    // The first two steps use up the rewarded queue. The third fails although an interstitial
    // outcome is still waiting, which shows that the queues are separate.
    for (const Step& step : {Step{true, {"closed"}}, Step{true, {"rewarded", "closed"}}, Step{true, {"failed"}},
                             Step{false, {"closed"}}, Step{false, {"failed"}}}) {
        heard.clear();
        if (step.rewarded)
            ads.ShowRewarded("p", Recording());
        else
            ads.ShowInterstitial("p", Recording());
        EXPECT_TRUE(heard.empty());
        Frames(1);
        EXPECT_EQ(heard, step.expected);
    }
    EXPECT_EQ(ads.QueuedRewarded() + ads.QueuedInterstitial(), 0u);
}

// The demo ad is on screen over the game: presses do not reach the game, the countdown runs down,
// and the close button ends it early without a reward.
TEST_F(AdStandInTest, DemoAdsShowFullScreenWithCountdownAndClose) {
    engine::UiSystem::Install(world);
    auto* canvas = engine::SceneObject::Create("GameCanvas");
    // The high sorting order makes the check strict: the ad has to cover even a game canvas far up
    // the stack.
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    auto* gameButtonObject = engine::SceneObject::Create("GameButton", canvas);
    // The button fills the screen, so a press that slips through the ad anywhere is counted.
    engine::RectTransform::Of(gameButtonObject)->StretchToParent();
    gameButtonObject->AddComponent<engine::Image>();
    int gameTaps = 0;
    gameButtonObject->AddComponent<engine::Button>()->onClick.AddListener([&gameTaps] { ++gameTaps; });
    auto tap = [this](engine::Vec2 p) {
        world.input().InjectPointerDown(p);
        Frames(1);
        world.input().InjectPointerUp(p);
        Frames(1);
    };
    struct Case {
        bool rewarded;
        bool closeEarly;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{true, false, {"rewarded", "closed"}}, Case{true, true, {"closed"}},
                          Case{false, true, {"closed"}}, Case{false, false, {"closed"}}}) {
        SCOPED_TRACE(std::string(c.rewarded ? "rewarded" : "interstitial") + (c.closeEarly ? " closed early" : ""));
        heard.clear();
        gameTaps = 0;
        if (c.rewarded)
            AdStandIn::Get().ShowRewarded("GamePlay_Hint", Recording());
        else
            AdStandIn::Get().ShowInterstitial("GameWin_NextLevel", Recording());
        Frames(1);
        auto* view = world.FindFirstActive<platform::DemoAdView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->secondsShown(), 2);
        tap({540, 960});
        EXPECT_EQ(gameTaps, 0);  // the ad covers the game
        // With the first frame and the two of the tap this makes 63 frames, or 1.05 s. The 0.95 s
        // left are shown as 1.
        Frames(60);
        EXPECT_EQ(view->secondsShown(), 1);
        if (c.closeEarly) tap({1080 - 110, 110});
        // 63 + 62 = 125 frames, or 2.08 s, let the ad end by itself. An early close needs only two
        // more after its tap.
        Frames(c.closeEarly ? 2 : 62);
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(world.FindFirstActive<platform::DemoAdView>(), nullptr);
        tap({540, 960});
        EXPECT_EQ(gameTaps, 1);  // and goes away with it
    }
}

}  // namespace
