// `tidyhome --level NAME` in-process, driven by injected input only: the level is lost (the back key)
// or won (the built-in player), and each choice of the end-of-level popups does what it does in the
// game: replay plays the level again, revive and the +30 s replay go on playing, skip, home and next
// lead to the room or home screen as they do after a level chosen in the room screen.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/GameManager.h"
#include "core/PopupBase.h"
#include "core/PlayerData.h"
#include "engine/input/Input.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/GamePlayScreen.h"
#include "meta/HomeScreen.h"
#include "meta/PopupLose.h"
#include "meta/PopupRevive.h"
#include "meta/PopupWin.h"
#include "meta/RoomSelect.h"
#include "tests/support/WholeGameTestSupport.h"
#include "tools/autoplay/Autoplayer.h"

namespace {

constexpr const char* kLevel = "Kitchen:2";
constexpr int kLevelIndex = 2;

enum class End { LoseThenRevivePopup, LoseThenLosePopup, Win };

struct Choice {
    const char* name;
    End end;
    // The button tapped on the popup the end leaves on top.
    engine::Ref<engine::Button> PopupRevive::*reviveButton = nullptr;
    engine::Ref<engine::Button> PopupLose::*loseButton = nullptr;
    engine::Ref<engine::Button> PopupWin::*winButton = nullptr;
    enum class Then { PlaysAgain, PlaysAgainLonger, PlaysOn, RoomScreen, HomeScreen } then;
};

void PrintTo(const Choice& choice, std::ostream* out) { *out << choice.name; }

class LevelModeTest : public whole_game::WholeGameTest, public ::testing::WithParamInterface<Choice> {
protected:
    LevelModeTest() { options.level = kLevel; }

    GamePlayScreen* Play() const { return Screen<GamePlayScreen>(); }
    BaseCustomLv* Level() const { return Play() ? Play()->curLvTemplate.get() : nullptr; }
    // The level takes input, with its clock and buttons on screen.
    bool InPlay() const {
        GamePlayScreen* play = Play();
        BaseCustomLv* level = Level();
        return play && play->isShowing && level && level->gameObject()->activeInHierarchy() && !level->isFinish &&
               GameManager::GameState() == GameState::Playing && play->objTimer &&
               play->objTimer->gameObject()->activeInHierarchy() && play->btnHint &&
               play->btnHint->gameObject()->activeInHierarchy() && play->timer > 0;
    }
    bool OnlyScreen(bool room) const {
        return !Showing<GamePlayScreen>() && (room ? Showing<RoomSelect>() && !Showing<HomeScreen>()
                                                   : Showing<HomeScreen>() && !Showing<RoomSelect>());
    }
    // The built-in player wins the level in play.
    void WinIt(const char* step) {
        player = std::make_unique<autoplay::Autoplayer>(world(), autoplay::Autoplayer::Options{"Kitchen", kLevelIndex});
        ASSERT_TRUE(RunUntil([&] { return player->done(); }, 150)) << step << ": the autoplayer did not finish";
        ASSERT_EQ(player->result().result, "won") << step << ": " << autoplay::JsonLine(player->result());
        player.reset();
    }
};

TEST_P(LevelModeTest, EveryEndOfLevelChoiceGoesWhereTheGameGoes) {
    const Choice& c = GetParam();
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 15)) << "the level never came into play; " << State();
    EXPECT_EQ(PlayerData::current->gameData.currentLevel, kLevelIndex);
    Run(1.5);  // the start-up's cover is gone
    const BaseCustomLv* first = Level();

    if (c.end == End::Win) {
        WinIt("first play");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([&] { return ShownPopup<PopupWin>() != nullptr; }, 15)) << "no win popup; " << State();
        Run(PopupWin::kSlideDelaySeconds + PopupWin::kSlideSeconds + 0.5);  // its buttons have flown in
        TapButton(TopPopup<PopupWin>()->*c.winButton, c.name);
    } else {
        PressKey(engine::Key::Escape);  // the back key gives the level up
        ASSERT_TRUE(RunUntil([&] { return ShownPopup<PopupRevive>() != nullptr; }, 5)) << "no revive popup; " << State();
        Run(PopupRevive::kAnimationSeconds + 0.2);
        PopupRevive* revive = TopPopup<PopupRevive>();
        if (c.end == End::LoseThenRevivePopup) {
            TapButton(revive->*c.reviveButton, c.name);
        } else {
            TapButton(revive->closeButton, c.name);
            ASSERT_TRUE(RunUntil([&] { return ShownPopup<PopupLose>() != nullptr; }, 5)) << "no lose popup; " << State();
            Run(PopupLose::kAnimationSeconds + 0.2);
            TapButton(TopPopup<PopupLose>()->*c.loseButton, c.name);
        }
    }
    if (HasFatalFailure()) return;

    using Then = Choice::Then;
    const int limit = Play()->levelData.timeLimit;
    switch (c.then) {
        case Then::PlaysAgain:
        case Then::PlaysAgainLonger:
            ASSERT_TRUE(RunUntil([&] { return InPlay() && Level() != first && !TopPopup<PopupBase>(); }, 20))
                << c.name << ": the level did not start again; " << State();
            if (c.then == Then::PlaysAgainLonger)
                EXPECT_GT(Play()->timer, limit + PopupLose::kReplayBonusSeconds - 5) << c.name;
            else
                EXPECT_LE(Play()->timer, limit) << c.name;
            WinIt(c.name);  // and it plays to its end
            break;
        case Then::PlaysOn:
            ASSERT_TRUE(RunUntil([&] { return InPlay() && !TopPopup<PopupBase>(); }, 20))
                << c.name << ": the level did not go on; " << State();
            EXPECT_EQ(Level(), first) << c.name << ": a revive goes on with the same level";
            WinIt(c.name);
            break;
        case Then::RoomScreen:
        case Then::HomeScreen:
            ASSERT_TRUE(RunUntil([&] { return OnlyScreen(c.then == Then::RoomScreen) && !TopPopup<PopupBase>(); }, 20))
                << c.name << ": not on the " << (c.then == Then::RoomScreen ? "room" : "home") << " screen; " << State();
            EXPECT_EQ(PlayerData::current->gameData.currentRoom, LevelType::Kitchen) << c.name;
            // A win or a skip counts the level as cleaned; a plain loss does not.
            {
                const DataLevel* saved = PlayerData::current->gameData.GetLevel(LevelType::Kitchen, kLevelIndex);
                ASSERT_TRUE(saved) << c.name;
                EXPECT_EQ(saved->completed, c.end == End::Win || c.loseButton == &PopupLose::skipButton)
                    << c.name;
            }
            break;
    }
}

using Then = Choice::Then;
INSTANTIATE_TEST_SUITE_P(
    Choices, LevelModeTest,
    ::testing::Values(
        Choice{"LoseReplay", End::LoseThenLosePopup, nullptr, &PopupLose::replayButton, nullptr, Then::PlaysAgain},
        Choice{"LoseReplay30s", End::LoseThenLosePopup, nullptr, &PopupLose::replayAdsButton, nullptr, Then::PlaysAgainLonger},
        Choice{"LoseRevive", End::LoseThenLosePopup, nullptr, &PopupLose::reviveButton, nullptr, Then::PlaysOn},
        Choice{"LoseSkip", End::LoseThenLosePopup, nullptr, &PopupLose::skipButton, nullptr, Then::RoomScreen},
        Choice{"LoseHome", End::LoseThenLosePopup, nullptr, &PopupLose::homeButton, nullptr, Then::RoomScreen},
        Choice{"RevivePopupRevive", End::LoseThenRevivePopup, &PopupRevive::reviveButton, nullptr, nullptr, Then::PlaysOn},
        Choice{"WinReplay", End::Win, nullptr, nullptr, &PopupWin::replayButton, Then::PlaysAgain},
        Choice{"WinNext", End::Win, nullptr, nullptr, &PopupWin::nextButton, Then::RoomScreen},
        Choice{"WinHome", End::Win, nullptr, nullptr, &PopupWin::homeButton, Then::HomeScreen}),
    [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.name); });

}  // namespace
