// The simulated ad networks: answers on a later frame, demo timing, and scripted outcomes in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "platform/AdStandIn.h"
#include "platform/MainThreadDispatcher.h"

namespace {

using platform::AdShowOutcome;
using platform::AdStandIn;

class AdStandInTest : public ::testing::Test {
protected:
    AdStandInTest() { AdStandIn::Get().Reset(); }
    ~AdStandInTest() override {
        platform::MainThreadDispatcher::Clear();
        AdStandIn::Get().Reset();
    }
    // Records which callbacks ran, in order.
    AdStandIn::Callbacks Recording() {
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
    Frames(115);
    EXPECT_TRUE(heard.empty());
    Frames(10);
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_EQ(AdStandIn::Get().shows(), std::vector<std::string>{"rewarded:GamePlay_Hint"});
}

TEST_F(AdStandInTest, ScriptedOutcomesAnswerOnTheNextFrameInOrderAndFailWhenNoneIsLeft) {
    AdStandIn& ads = AdStandIn::Get();
    ads.mode = AdStandIn::Mode::Scripted;
    ads.QueueRewarded(AdShowOutcome::NoReward);
    ads.QueueRewarded(AdShowOutcome::Reward);
    ads.QueueInterstitial(AdShowOutcome::Reward);
    struct Step {
        bool rewarded;
        std::vector<std::string> expected;
    };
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

}  // namespace
