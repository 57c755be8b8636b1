// The energy countdown and the two energy popups: the countdown's text ("01:15" for 75.4 s), its run
// from 5 s to one more energy, its start and stop events and that it leaves the bus when destroyed;
// one energy from the add popup, unlimited energy on the third press and its saturation.
#include <gtest/gtest.h>

#include <string>

#include "core/QDEventDispatcher.h"
#include "engine/ui/Text.h"
#include "meta/PopupAddEnergy.h"
#include "meta/PopupUnlimitedEnergy.h"
#include "meta/Timer.h"
#include "tests/support/GameSceneTestSupport.h"

namespace popup_flow {
namespace {

TEST(EnergyTimerFormat, WholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c : {Case{75.4f, "01:15"}, Case{5, "00:05"}, Case{0.5f, "00:00"}, Case{59.99f, "00:59"},
                          Case{600, "10:00"}, Case{-0.1f, "00:00"}})
        EXPECT_EQ(Timer::Format(c.seconds), c.text) << c.seconds;
}

class EnergyTest : public PopupFlowTest {
protected:
    Timer* MakeTimer(float seconds) {
        auto* canvas = engine::SceneObject::Create("EnergyCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* label = engine::SceneObject::Create("TimerText", canvas);
        label->AddComponent<engine::Text>();
        label->SetActive(false);
        Timer* timer = canvas->AddComponent<Timer>();
        timer->timerText = label->GetComponent<engine::Text>();
        timer->remainingTime = seconds;
        Frame();  // its first frame registers it on the bus
        return timer;
    }
    int energyEvents = 0;
    void CountEnergyEvents() {
        QDEventDispatcher::Register(QDEventId::OnUpdateUIEnergy, [this](const std::any&) { ++energyEvents; });
    }
};

TEST_F(EnergyTest, TheCountdownShowsMinutesAndSecondsAndAddsOneEnergyAtZero) {
    Timer* timer = MakeTimer(75.4f);
    CountEnergyEvents();
    QDEventDispatcher::Notify(QDEventId::OnCountDownTimer);
    EXPECT_TRUE(timer->_isCountingDown);
    EXPECT_TRUE(timer->timerText->gameObject()->activeSelf());
    Frame();
    EXPECT_EQ(timer->timerText->text, "01:15");
    QDEventDispatcher::Notify(QDEventId::OnStopCountDown, std::string("ignored"));
    EXPECT_FALSE(timer->timerText->gameObject()->activeSelf());
    Run(1);
    EXPECT_EQ(timer->timerText->text, "01:15") << "stopped";

    // A run of 5 s: 00:04 ... 00:00, then one more energy, and it stops with the zero shown.
    timer->remainingTime = 5;
    const int energy = data->energyData;
    QDEventDispatcher::Notify(QDEventId::OnCountDownTimer);
    std::vector<std::string> shown;
    for (int i = 0; i < 6 * 60 && timer->_isCountingDown; ++i) {
        Frame();
        if (shown.empty() || shown.back() != timer->timerText->text) shown.push_back(timer->timerText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:04", "00:03", "00:02", "00:01", "00:00"}));
    EXPECT_FALSE(timer->_isCountingDown);
    EXPECT_EQ(data->energyData, energy + 1);
    EXPECT_EQ(energyEvents, 1);
    EXPECT_FLOAT_EQ(timer->remainingTime, Timer::kRunSeconds);
    EXPECT_TRUE(timer->timerText->gameObject()->activeSelf());
    EXPECT_EQ(timer->timerText->text, "00:00");
}

TEST_F(EnergyTest, ADestroyedTimerLeavesTheBus) {
    const size_t starts = QDEventDispatcher::CallbackCount(QDEventId::OnCountDownTimer);
    const size_t stops = QDEventDispatcher::CallbackCount(QDEventId::OnStopCountDown);
    Timer* timer = MakeTimer(5);
    EXPECT_EQ(QDEventDispatcher::CallbackCount(QDEventId::OnCountDownTimer), starts + 1);
    engine::SceneObject::Destroy(timer->gameObject());
    Frame();
    EXPECT_EQ(QDEventDispatcher::CallbackCount(QDEventId::OnCountDownTimer), starts);
    EXPECT_EQ(QDEventDispatcher::CallbackCount(QDEventId::OnStopCountDown), stops);
    QDEventDispatcher::Notify(QDEventId::OnCountDownTimer);  // nothing left to call
}

TEST_F(EnergyTest, TheAddPopupGrantsOneEnergyAndClosesAtOnce) {
    CountEnergyEvents();
    auto* popup = PopupSystem::GetOpenBuilder().SetType(PopupType::PopupAddEnergy).Open<PopupAddEnergy>();
    ASSERT_TRUE(popup);
    EXPECT_NEAR(popup->gameObject()->localScale().x, PopupAddEnergy::kShowFrom, 0.05);
    Run(PopupAddEnergy::kAnimationSeconds + 0.05);
    const int energy = data->energyData;
    Tap(popup->watchButton);
    EXPECT_EQ(data->energyData, energy + 1);
    EXPECT_EQ(energyEvents, 1);
    EXPECT_TRUE(Stack().empty());
    Frame();
    EXPECT_EQ(Instances<PopupAddEnergy>(), 0) << "no close animation";
}

TEST_F(EnergyTest, TheThirdPressGivesUnlimitedEnergyThatSaturates) {
    CountEnergyEvents();
    auto* popup = PopupSystem::GetOpenBuilder().SetType(PopupType::PopupUnlimitedEnergy).Open<PopupUnlimitedEnergy>();
    ASSERT_TRUE(popup);
    Run(PopupAddEnergy::kAnimationSeconds + 0.05);
    const int energy = data->energyData;
    Tap(popup->watchButton);
    Tap(popup->watchButton);
    EXPECT_EQ(popup->countAds->text, "2/3");
    EXPECT_EQ(data->energyData, energy);
    EXPECT_EQ(energyEvents, 0);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupUnlimitedEnergy});
    popup->OnBtnWatchAds();  // the third press
    EXPECT_EQ(data->energyData, PopupUnlimitedEnergy::kUnlimited);
    EXPECT_FALSE(data->localUnlimitedEnergyTime.empty());
    EXPECT_EQ(energyEvents, 1);
    EXPECT_TRUE(Stack().empty());
    popup->OnBtnWatchAds();  // a fourth press on the same instance, before it is gone
    EXPECT_EQ(popup->currentAdCount, 3);
    EXPECT_EQ(energyEvents, 1);
    // More energy on top of unlimited stays at the largest value.
    data->AddEnergyPlay(1);
    EXPECT_EQ(data->energyData, PopupUnlimitedEnergy::kUnlimited);
}

}  // namespace
}  // namespace popup_flow
