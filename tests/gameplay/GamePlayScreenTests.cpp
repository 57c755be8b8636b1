// The gameplay screen through the real frame loop: loading, the countdown, hearts, revive, win and
// skip progress, the hint, bonus time, the menu and leaving, with scripted ads and injected input.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/GameSceneTestSupport.h"
#include "services/vantor/VDataPool.h"
#include "tests/support/AnalyticsTestSupport.h"
#include "core/DateTimeUtility.h"
#include "engine/log/Log.h"

namespace screen_test {
namespace {

using platform::AdShowOutcome;

// Drives the gameplay screen frame by frame and checks what each event leaves behind in the timer,
// the saved record, the popup stack, the tracker calls and the recorded sounds. A test starts a
// level with Play, then injects taps, keys or scripted ad answers, or writes the timer and level
// directly, and advances frames before checking results that need them. Ad answers are queued
// before the action that asks for the ad, and event lists are cleared after set-up so counts
// belong to the step under test. Three table-driven suites cover the countdown, wins and skips.
// Expected times are worked out from this step of one sixtieth of a second.
constexpr float kDt = 1.0f / 60.0f;

// True while track 0 is playing the punch-scale animation. A missing component or an empty track
// counts as not pulsing, so a false result alone does not prove that the component exists.
bool Pulsing(const engine::Ref<engine::SkeletonAnimation>& anim) {
    auto current = anim ? anim->GetCurrent(0) : nullptr;
    return current && current->animation == GamePlayScreen::kPunchScale;
}

// Reads the object's own active flag, not its parents', so a control under a hidden parent still
// counts as shown. Null counts as hidden.
bool Shown(const engine::SceneObject* object) { return object && object->activeSelf(); }
// Takes a Ref to a component and asks the object that carries it. The overload above takes a scene
// object pointer, which is why callers write .get() for plain objects and pass components as they
// are.
template <class T>
bool Shown(const engine::Ref<T>& component) {
    return component && component->gameObject()->activeSelf();
}

// For the case tables, outside the fixture.
DataLevel* SavedLevel(PlayerData* data, LevelType room, int id) {
    // Returns a pointer into the live record, so a case can both prepare progress through it and
    // see what the screen wrote. The cases dereference the result without a check, so they must
    // name a room and level that exist; otherwise it is null.
    for (auto& r : data->gameData.rooms)
        if (r.type == room)
            for (auto& l : r.levels)
                if (l.id == id) return &l;
    return nullptr;
}
// Also points into the live record, so setting unlocked or completed through it changes what the
// next Play starts from. Null when the record has no such room.
DataRoom* SavedRoom(PlayerData* data, LevelType room) {
    for (auto& r : data->gameData.rooms)
        if (r.type == room) return &r;
    return nullptr;
}

using GamePlayScreenTest = ScreenTest;

TEST_F(GamePlayScreenTest, ActivationLoadsTheCurrentLevelBehindTheControlsAndStartsItsClock) {
    ASSERT_TRUE(screen);
    Play(LevelType::Kitchen, 2);
    ScreenTestLevel* level = Level();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->initCalls, 1);
    // Child 0 comes before its siblings, which is what puts the level behind the controls.
    EXPECT_EQ(screen->gameObject()->GetChild(0), level->gameObject());
    EXPECT_TRUE(screen->isShowing);
    EXPECT_FALSE(home->isShowing);
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    EXPECT_EQ(data->level, 2);
    // The counter is written before the frame's step is taken off. Play has already run one frame:
    // the text shows the full 90 seconds as 01:30 while the timer is down to 90 - 1/60. Formatting
    // after the subtraction would give 01:29.
    EXPECT_EQ(screen->counterText->text, "01:30");
    EXPECT_NEAR(screen->timer, 90 - kDt, 1e-4);
    EXPECT_EQ(Tracker::CallCount("TrackLevelStart"), 1u);
    EXPECT_TRUE(Shown(screen->objMenu.get()) && Shown(screen->objTimer) && Shown(screen->btnHint) &&
                Shown(screen->btnSkip.get()) && Shown(screen->stepProgress));
    EXPECT_FALSE(Shown(screen->wrongToolIcon));

    // Showing the screen again restarts the level: a new object, the old one destroyed.
    engine::Ref<ScreenTestLevel> first(level);
    ui->ActiveScreen<GamePlayScreen>();
    Frame();
    // The Ref turns false once its object is destroyed. The raw pointer taken earlier would dangle
    // here, so the level has to be fetched again through Level().
    EXPECT_FALSE(first);
    ASSERT_TRUE(Level());
    EXPECT_EQ(Level()->initCalls, 1);
    EXPECT_EQ(Tracker::CallCount("TrackLevelStart"), 2u);
}

TEST_F(GamePlayScreenTest, TheSceneAndAWholeLevelRunWithoutErrors) {
    Play(LevelType::Kitchen, 2);
    Tap(screen->menuButton);
    Run(0.5);
    PlayHost::ShowWrongToolIcon();
    Level()->SetNumOfFailTool(1);
    // Fourteen seconds puts the following second inside the range where both pulses and the clock
    // sound run, so their assets are exercised too.
    screen->timer = 14;
    Run(1);
    Level()->Win();
    Frame();
    EXPECT_EQ(Problems(), "");
}

// A level whose template does not load never starts: no clock, no level-start event, the log names
// the file, and the player gets the room screen back.
TEST_F(GamePlayScreenTest, ALevelWhoseTemplateDoesNotLoadNeverStartsAndTheRoomComesBack) {
    for (const char* broken : {"fixtures/broken_level", "fixtures/no_such_level"}) {
        SCOPED_TRACE(broken);
        // The table and its bathroom entry are copied, and the copies are edited and installed, so
        // the objects that were in use before keep their own template name.
        auto table = std::make_shared<RoomDataTable>(*RoomDataTable::instance);
        auto bath = std::make_shared<LevelSo>(*table->data[1].room);
        bath->levels[0].template_ = broken;
        table->data[1].room = bath;
        RoomDataTable::instance = table;
        Tracker::ClearCalls();
        // Calls and log lines are emptied on each pass, so the zero level starts and the file name
        // found below belong to this template and not to the previous one.
        log.sink().Clear();

        Play(LevelType::BathRoom, 1);
        EXPECT_EQ(screen->curLvTemplate.get(), nullptr);
        EXPECT_EQ(Tracker::CallCount("TrackLevelStart"), 0u);
        EXPECT_NE(GameManager::GameState(), GameState::Playing);
        EXPECT_TRUE(log.Contains(std::string(broken) + ".json")) << Problems();
        Run(1.5);  // under the transition's cover
        EXPECT_TRUE(room->isShowing);
        EXPECT_FALSE(screen->isShowing);
    }
}

TEST_F(GamePlayScreenTest, ProgressBarFollowsTheStepAndAFinishedLevelHidesTheControls) {
    Play(LevelType::Kitchen, 2);
    Level()->percentStep = 0.4f;
    Frame();
    EXPECT_FLOAT_EQ(screen->stepProgress->value(), 0.4f);
    // The flag is set by hand, without Win or Lose, so what follows is the frame loop's own
    // reaction to a finished level and not the work of the win or loss handling.
    Level()->isFinish = true;
    const float timer = screen->timer;
    Frame();
    EXPECT_FALSE(Shown(screen->objMenu.get()) || Shown(screen->objTimer) || Shown(screen->btnHint) ||
                 Shown(screen->stepProgress) || Shown(screen->toolTryParent.get()) || Shown(screen->btnSkip.get()));
    EXPECT_EQ(screen->timer, timer);  // a finished level has no clock
}

// One frame from a given time left.
struct TimerCase {
    const char* name;
    float timeLeft;
    // Read together with the marker text that the test writes before the frame: a value of "--"
    // means the screen left the counter alone.
    const char* shown;  // the counter after the frame ("--": not refreshed)
    bool hintPulse;
    bool timerPulse;
    int clockSounds;
    bool lost;
    // The time left after the frame. It is timeLeft minus one step, except at exactly zero, where
    // nothing is subtracted.
    float after;
};

// GoogleTest finds this through the argument's namespace and prints the case name when a check
// fails. Without it the report would show the struct's raw bytes.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class TimerTest : public ScreenTest, public testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, OneFrameOfTheCountdown) {
    const TimerCase c = GetParam();
    Play(LevelType::Kitchen, 1);
    screen->timer = c.timeLeft;
    screen->counterText->text = "--";
    // Starting the level may play sounds of its own; clearing here leaves those of the single
    // frame below.
    nullAudio.ClearEvents();
    Frame();
    EXPECT_EQ(screen->counterText->text, c.shown);
    EXPECT_EQ(Pulsing(screen->btnHint), c.hintPulse);
    EXPECT_EQ(Pulsing(screen->objTimer), c.timerPulse);
    EXPECT_EQ(Played(AudioClipId::FastClock), c.clockSounds);
    EXPECT_NEAR(screen->timer, c.after, 1e-4);
    EXPECT_EQ(Level()->isFinish, c.lost);
    if (c.lost) {
        // A time-out does four things in the same frame: it finishes the level, opens the revive
        // popup, pauses the game and reports the loss with its count.
        EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRevive});
        EXPECT_EQ(GameManager::GameState(), GameState::Pause);
        const Tracker::Call* fail = Tracker::LastCall("TrackLevelFail");
        ASSERT_TRUE(fail);
        EXPECT_EQ(fail->args["failcount"], 1);
    } else {
        EXPECT_TRUE(Stack().empty());
        EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    }
}

// The limits are inclusive: 30.0 pulses the hint while 30.01 does not, and 15.0 adds the timer
// pulse and one clock sound. From 0.01 the step leads to about -0.0067, which crosses zero and
// loses. A timer of exactly 0 is left untouched, since that is how a level without a time limit
// looks.
INSTANTIATE_TEST_SUITE_P(
    Screen, TimerTest,
    testing::Values(TimerCase{"AboveThirty", 45.0f, "00:45", false, false, 0, false, 45.0f - kDt},
                    TimerCase{"JustAboveThirty", 30.01f, "00:30", false, false, 0, false, 30.01f - kDt},
                    TimerCase{"Thirty", 30.0f, "00:30", true, false, 0, false, 30.0f - kDt},
                    TimerCase{"Fifteen", 15.0f, "00:15", true, true, 1, false, 15.0f - kDt},
                    TimerCase{"ExactlyZero", 0.0f, "--", false, false, 0, false, 0.0f},
                    TimerCase{"LastFrame", 0.01f, "00:00", true, true, 1, true, 0.01f - kDt}),
    [](const testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST_F(GamePlayScreenTest, TheClockTicksEveryFrameOfTheLastFifteenSecondsAndPulsesStopAboveThirty) {
    Play(LevelType::Kitchen, 1);
    screen->timer = 14.0f;
    nullAudio.ClearEvents();
    Frames(3);
    // One sound for each frame, not one for each second: three frames give three.
    EXPECT_EQ(Played(AudioClipId::FastClock), 3);
    screen->timer = 40.0f;  // bonus time took it back above thirty
    Frame();
    EXPECT_FALSE(Pulsing(screen->btnHint) || Pulsing(screen->objTimer));
    // Stopping the animation is not enough. A punch cut off partway could leave the control
    // enlarged, so the scale has to be back at one as well.
    EXPECT_EQ(screen->btnHint->gameObject()->localScale().x, 1.0f);
    EXPECT_EQ(screen->objTimer->gameObject()->localScale().x, 1.0f);
}

TEST_F(GamePlayScreenTest, ALevelWithoutATimeLimitNeverTimesOut) {
    Play(LevelType::Kitchen, 3);  // its time limit is 0
    // About 120 frames. If even one of them took a step off the zero, the timer would turn
    // negative and the level would count as timed out.
    Run(2);
    EXPECT_EQ(screen->timer, 0.0f);
    EXPECT_FALSE(Level()->isFinish);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(GamePlayScreenTest, ReviveAfterATimeOutAddsTheBonusAndAfterAWrongToolLossNothing) {
    Play(LevelType::Kitchen, 1);
    screen->timer = 0.01f;
    Frame();  // time-out
    Frame();  // the finished level's controls go away
    ASSERT_TRUE(Level()->isFinish);
    // Crossing zero leaves a small remainder, 0.01 - 1/60 or about -0.0067. Revive adds its thirty
    // seconds to that remainder and does not reset the clock, so the result is about 29.993.
    const float negative = screen->timer;
    ASSERT_LT(negative, 0.0f);
    screen->Revive();
    GameManager::SwitchGameState(GameState::Playing);  // what the revive popups do
    EXPECT_NEAR(screen->timer, negative + 30.0f, 1e-4);
    EXPECT_FALSE(Level()->isFinish);
    Frame();
    EXPECT_TRUE(Shown(screen->objTimer) && Shown(screen->btnHint) && Shown(screen->objMenu.get()));
    EXPECT_FALSE(Shown(screen->btnSkip.get()));  // the skip button stays hidden after a revive
    EXPECT_LT(screen->timer, negative + 30.0f);  // counting again

    screen->timer = -0.02f;
    // The level is not finished at this point, yet the bonus is granted: -0.02 + 30 = 29.98. What
    // decides is the timer being below zero, not the finish flag.
    screen->Revive();
    EXPECT_NEAR(screen->timer, 29.98f, 1e-4);

    // Lost by the wrong-tool limit with time left: the time stays, the hearts fill again.
    Play(LevelType::Kitchen, 2);
    // The argument is the number of wrong tools used so far, so three uses up this level's limit.
    // Lose is then called directly, with plenty of time on the clock.
    Level()->SetNumOfFailTool(3);
    Level()->Lose();
    ASSERT_EQ(screen->levelFailCount, 1);
    const float left = screen->timer;
    screen->Revive();
    EXPECT_EQ(screen->timer, left);
    ASSERT_EQ(screen->toolFailTimes.size(), 3u);
    for (const auto& heart : screen->toolFailTimes) EXPECT_EQ(heart->sprite, screen->icHearts[0].Shared());
    EXPECT_TRUE(Shown(screen->toolTryParent.get()));
}

// The level's end through the frame loop becomes the publisher's level records: the first loss, not
// the second, then the first win, then a replayed win.
TEST_F(GamePlayScreenTest, LevelEndsBecomeThePublishersLevelRecords) {
    Vantor::LogSendService::Reset();
    // Play counts and earlier results are kept in the data pool, so it must be read again from
    // this test's folder, or the counts expected below could start from another test's numbers.
    Vantor::VDataPool::Instance().Reload();  // this test's data folder
    Play(LevelType::Kitchen, 1);
    screen->timer = 0.01f;
    Frame();  // time-out: the first loss
    ASSERT_TRUE(Level()->isFinish);
    screen->Revive();
    GameManager::SwitchGameState(GameState::Playing);
    screen->timer = 0.01f;
    Frame();  // the second loss of the level
    // The second loss raises the screen's own count to two but must add no record, which the three
    // statuses below confirm.
    ASSERT_EQ(screen->levelFailCount, 2);
    screen->Revive();
    GameManager::SwitchGameState(GameState::Playing);
    Level()->Win();
    Play(LevelType::Kitchen, 1);
    Level()->Win();

    std::vector<int> statuses, failCounts, playCounts;
    for (const auto& record : tidyhome_test::QueuedRecords()) {
        // The queue also holds records of other kinds; those without a status are passed over.
        if (!record.contains("status$")) continue;
        statuses.push_back(record["status$"]);
        failCounts.push_back(record["failCount"]);
        playCounts.push_back(record["playCount"]);
        EXPECT_EQ(record["currentLevel$"], data->level);
        EXPECT_EQ(record["difficulty$"], "easy");
    }
    EXPECT_EQ(statuses, (std::vector<int>{0, 1, 2}));  // Fail, Pass, ReplayPass
    // The level was lost twice, yet each record says one, because the count in the records follows
    // the recorded loss and not the screen's count.
    EXPECT_EQ(failCounts, (std::vector<int>{1, 1, 1}));
    // Play was called twice but the count reaches three: it rises with each recorded end, so the
    // loss and the win after the revive in one sitting make 1 and 2, and the replay makes 3.
    EXPECT_EQ(playCounts, (std::vector<int>{1, 2, 3}));
}

TEST_F(GamePlayScreenTest, HeartsFillFromTheLeftAndEmptyFromTheRight) {
    Play(LevelType::Kitchen, 2);  // a wrong-tool limit of three
    ASSERT_TRUE(Shown(screen->toolTryParent.get()));
    ASSERT_TRUE(Level()->onToolFail);
    // Two wrong tools out of three leave 3 - 2 = 1 full heart, so index 0 is full and indexes 1
    // and 2 are empty.
    Level()->SetNumOfFailTool(2);
    Frame();
    ASSERT_EQ(screen->toolFailTimes.size(), 3u);
    const auto full = screen->icHearts[0].Shared();
    const auto empty = screen->icHearts[1].Shared();
    ASSERT_TRUE(full && empty);
    EXPECT_EQ(screen->toolFailTimes[0]->sprite, full);
    EXPECT_EQ(screen->toolFailTimes[1]->sprite, empty);
    EXPECT_EQ(screen->toolFailTimes[2]->sprite, empty);
    // The row is rebuilt when the number changes. Had the earlier hearts stayed under the parent,
    // there would be six children here.
    EXPECT_EQ(screen->toolTryParent->childCount(), 3u);  // the old row went away

    // Without a limit there is no row and nobody is told.
    Play(LevelType::Kitchen, 1);
    EXPECT_FALSE(Shown(screen->toolTryParent.get()));
    EXPECT_FALSE(Level()->onToolFail);
}

TEST_F(GamePlayScreenTest, TheBackKeyLosesAndPausesWithoutFinishingTheLevel) {
    Play(LevelType::Kitchen, 1);
    Key(engine::Key::Escape);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRevive});
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    // Unlike a time-out, the back key leaves the level unfinished, so the stopped clock below is
    // the work of the paused state alone.
    EXPECT_FALSE(Level()->isFinish);
    EXPECT_EQ(screen->levelFailCount, 1);
    const float timer = screen->timer;
    Run(1);
    EXPECT_EQ(screen->timer, timer);  // paused: no countdown
}

// Wins from different records.
struct WinCase {
    const char* name;
    LevelType room;
    int level;
    // Runs on the record before the level starts and may be null. The check after it runs once the
    // win has been applied and is called without a test for null, so each case must supply one.
    std::function<void(PlayerData&)> before;
    std::function<void(PlayerData&)> check;
    bool saves;
};

void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class WinTest : public ScreenTest, public testing::WithParamInterface<WinCase> {};

TEST_P(WinTest, WinAppliesTheProgressRuleAndOpensTheWinPopup) {
    const WinCase& c = GetParam();
    if (c.before) c.before(*data);
    Play(c.room, c.level);
    // Overwrites the record file after Play, so anything saved during the start is gone. If the
    // text is still there after the win, the win wrote nothing; if it differs, a save took place.
    ASSERT_TRUE(engine::AtomicWrite(PlayerData::GetFilePath(), "sentinel"));
    nullAudio.ClearEvents();
    Level()->Win();
    EXPECT_TRUE(Level()->isFinish);
    c.check(*data);
    EXPECT_EQ(SavedRecord() != "sentinel", c.saves);
    EXPECT_EQ(Tracker::CallCount("TrackLevelWin"), 1u);
    ASSERT_FALSE(Stack().empty());
    // Looks at the first entry instead of the whole stack, because a win on level 3 can also put
    // the rating prompt after the win popup.
    EXPECT_EQ(Stack().front(), PopupType::PopupWin);
    auto* win = dynamic_cast<ScreenTestPopup*>(popups->popupInfoStack.front().instance.get());
    ASSERT_TRUE(win);
    EXPECT_TRUE(win->lastLevelSet);
    // The popup must be told the level just won. By now the record may already point to the next
    // level or room, so reading the current level there would give the wrong answer.
    EXPECT_EQ(win->lastRoom, c.room);
    EXPECT_EQ(win->lastLevel, c.level);
    EXPECT_EQ(Played(AudioClipId::Win), 1);
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    Frame();
    EXPECT_FALSE(Shown(screen->objMenu.get()) || Shown(screen->objTimer) || Shown(screen->btnHint));
}

// Progress goes to a level still open in the room, even an earlier one: winning 2 with 3 already
// done leads back to 1. When none is open, the room is completed and the next locked room is
// opened at its first level.
INSTANTIATE_TEST_SUITE_P(
    Screen, WinTest,
    testing::Values(
        WinCase{"FirstLevelOpensTheNext", LevelType::Kitchen, 1, nullptr,
                [](PlayerData& d) {
                    EXPECT_TRUE(SavedLevel(&d, LevelType::Kitchen, 1)->completed);
                    EXPECT_EQ(d.gameData.currentRoom, LevelType::Kitchen);
                    EXPECT_EQ(d.gameData.currentLevel, 2);
                    EXPECT_TRUE(SavedLevel(&d, LevelType::Kitchen, 2)->unlocked);
                    EXPECT_FALSE(d.showUnlockRoomAnim);
                },
                true},
        WinCase{"AnEarlierOpenLevelComesFirst", LevelType::Kitchen, 2,
                [](PlayerData& d) { SavedLevel(&d, LevelType::Kitchen, 3)->completed = true; },
                [](PlayerData& d) { EXPECT_EQ(d.gameData.currentLevel, 1); }, true},
        WinCase{"LastOpenLevelCompletesTheRoom", LevelType::Kitchen, 3,
                [](PlayerData& d) {
                    // With 1 and 2 done beforehand, winning 3 leaves no open level, which is what
                    // triggers the room's completion.
                    SavedLevel(&d, LevelType::Kitchen, 1)->completed = true;
                    SavedLevel(&d, LevelType::Kitchen, 2)->completed = true;
                },
                [](PlayerData& d) {
                    EXPECT_TRUE(SavedRoom(&d, LevelType::Kitchen)->completed);
                    EXPECT_TRUE(d.showUnlockRoomAnim);
                    EXPECT_TRUE(d.showUnlockHomeRoomAnim);
                    EXPECT_EQ(d.unlockRoomType, LevelType::Kitchen);
                    EXPECT_EQ(d.unlockNextRoomType, LevelType::BathRoom);
                    EXPECT_EQ(d.gameData.currentRoom, LevelType::BathRoom);
                    EXPECT_EQ(d.gameData.currentLevel, 1);
                    EXPECT_TRUE(SavedRoom(&d, LevelType::BathRoom)->unlocked);
                    EXPECT_TRUE(SavedLevel(&d, LevelType::BathRoom, 1)->unlocked);
                },
                true},
        WinCase{"EveryRoomOpenKeepsTheCurrentRoom", LevelType::Kitchen, 3,
                [](PlayerData& d) {
                    SavedLevel(&d, LevelType::Kitchen, 1)->completed = true;
                    SavedLevel(&d, LevelType::Kitchen, 2)->completed = true;
                    // No locked room remains, so there is nothing to move on to: the room still
                    // completes and asks for its effects, but the current room and level stay and
                    // the next room is None.
                    for (auto& r : d.gameData.rooms) r.unlocked = true;
                },
                [](PlayerData& d) {
                    EXPECT_TRUE(SavedRoom(&d, LevelType::Kitchen)->completed);
                    EXPECT_TRUE(d.showUnlockRoomAnim && d.showUnlockHomeRoomAnim);
                    EXPECT_EQ(d.gameData.currentRoom, LevelType::Kitchen);
                    EXPECT_EQ(d.gameData.currentLevel, 3);
                    EXPECT_EQ(d.unlockNextRoomType, LevelType::None);
                },
                true},
        WinCase{"ACompletedRoomChangesNothing", LevelType::Kitchen, 2,
                [](PlayerData& d) { SavedRoom(&d, LevelType::Kitchen)->completed = true; },
                [](PlayerData& d) {
                    // In a completed room even the level's own flag is left alone, so the record
                    // does not change and no save is expected.
                    EXPECT_FALSE(SavedLevel(&d, LevelType::Kitchen, 2)->completed);
                    EXPECT_EQ(d.gameData.currentLevel, 2);
                },
                false},
        WinCase{"HouseWorkIsNeverCompleted", LevelType::HouseWork, 1, nullptr,
                [](PlayerData& d) {
                    EXPECT_TRUE(SavedLevel(&d, LevelType::HouseWork, 1)->completed);
                    // Its level is marked as done, but the room itself stays open and no unlock
                    // effect is requested.
                    EXPECT_FALSE(SavedRoom(&d, LevelType::HouseWork)->completed);
                    EXPECT_FALSE(d.showUnlockRoomAnim);
                    EXPECT_EQ(d.gameData.currentRoom, LevelType::HouseWork);
                },
                true}),
    [](const testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

TEST_F(GamePlayScreenTest, TheRatingPromptOpensOnceFromTheThirdLevelOn) {
    struct Case {
        int level;
        bool alreadyShown;
        bool opens;
    };
    // The case that opens the prompt must stay last, since the steps after the loop close that
    // prompt and expect the win popup beneath it.
    for (const Case c : {Case{2, false, false}, Case{3, true, false}, Case{3, false, true}}) {
        SCOPED_TRACE(engine::Str("level ", c.level, c.alreadyShown ? " after the prompt" : ""));
        popups->CloseAllPopupsImmediately();
        data->showPopupRate = c.alreadyShown;
        Play(LevelType::Kitchen, c.level);
        Level()->Win();
        const std::vector<PopupType> expected =
            c.opens ? std::vector<PopupType>{PopupType::PopupWin, PopupType::PopupRate}
                    : std::vector<PopupType>{PopupType::PopupWin};
        EXPECT_EQ(Stack(), expected);
        // Opening the prompt sets the flag at once, and this is what holds it back on later wins.
        // A win on level 2 leaves the flag clear, so the prompt can still come.
        EXPECT_EQ(data->showPopupRate, c.alreadyShown || c.opens);
        Frame();
    }
    // Closing the prompt leaves the win popup without a back blocker under it.
    popups->ClosePopup();
    Frame();
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupWin});
    EXPECT_FALSE(popups->backBlocker->gameObject()->activeSelf());
}

TEST_F(GamePlayScreenTest, AWinThatComesDueAfterALossDoesNothing) {
    Play(LevelType::Kitchen, 1);
    // The delayed win is due at half a second, but the clock runs out in the first frame. Running
    // a full second afterwards passes the due time while the revive popup is open.
    Level()->WinAfter(0.5f);
    screen->timer = 0.01f;
    Frame();  // time-out
    ASSERT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRevive});
    Run(1);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupRevive});
    EXPECT_EQ(Tracker::CallCount("TrackLevelWin"), 0u);
    EXPECT_FALSE(SavedLevel(LevelType::Kitchen, 1)->completed);
}

TEST_F(GamePlayScreenTest, ASkippedLevelCanNeverCompleteTheNextOne) {
    Play(LevelType::Kitchen, 1);
    // Held as a Ref because the screen moves on from this level, and the checks below still need
    // to look at it.
    engine::Ref<ScreenTestLevel> skipped(Level());
    skipped->WinAfter(1.5f);
    platform::AdStandIn::Get().QueueRewarded(AdShowOutcome::Reward);
    Key(engine::Key::Space);  // the skip key
    Frame();                  // the reward arrives
    EXPECT_TRUE(SavedLevel(LevelType::Kitchen, 1)->completed);
    EXPECT_EQ(data->gameData.currentLevel, 2);
    EXPECT_FALSE(skipped->gameObject()->activeSelf());
    // Hiding the level is not enough; the delayed call itself must be cancelled, or it could still
    // fire while another level is being played.
    EXPECT_FALSE(skipped->IsInvoking("OnWin"));
    Run(1.1);
    EXPECT_TRUE(room->isShowing);
    EXPECT_FALSE(screen->isShowing);

    // The player goes straight on; the skipped level's win time passes during the next one.
    Play(LevelType::Kitchen, 2);
    // The win was due 1.5 seconds after it was set. The 1.1 seconds of the transition plus this
    // second exceed that, so the old due time falls within the second level.
    Run(1);
    EXPECT_FALSE(SavedLevel(LevelType::Kitchen, 2)->completed);
    EXPECT_EQ(Tracker::CallCount("TrackLevelWin"), 0u);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(GamePlayScreenTest, AWinThatComesDueAfterLeavingDoesNothing) {
    Play(LevelType::Kitchen, 1);
    Level()->WinAfter(0.5f);
    platform::AdStandIn::Get().QueueInterstitial(AdShowOutcome::Reward);
    screen->OnChooseLv();
    // Long enough for both the cover and the half-second win delay, so a win that outlived the
    // level would have shown up by now.
    Run(1.5);
    EXPECT_TRUE(room->isShowing);
    EXPECT_FALSE(screen->curLvTemplate);
    EXPECT_EQ(Tracker::CallCount("TrackLevelWin"), 0u);
    EXPECT_FALSE(SavedLevel(LevelType::Kitchen, 1)->completed);
    EXPECT_TRUE(Stack().empty());
}

// Skips from different records, each rewarded.
struct SkipCase {
    const char* name;
    int level;
    std::function<void(PlayerData&)> before;
    std::function<void(PlayerData&)> check;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class SkipTest : public ScreenTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(SkipTest, ARewardedSkipMovesOnWithoutAWin) {
    const SkipCase& c = GetParam();
    if (c.before) c.before(*data);
    Play(LevelType::Kitchen, c.level);
    platform::AdStandIn::Get().QueueRewarded(AdShowOutcome::Reward);
    Tap(screen->skipButton);
    Frame();  // the reward arrives
    c.check(*data);
    // A skip marks the level as completed but must not look like a win: no win event, no popup and
    // no win sound.
    EXPECT_EQ(Tracker::CallCount("TrackLevelWin"), 0u);
    const Tracker::Call* reward = Tracker::LastCall("TrackAdReward");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->args["placement"], "GamePlay_SkipLevel");
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(Played(AudioClipId::Win), 0);
    Run(1.1);
    EXPECT_TRUE(room->isShowing);
    EXPECT_FALSE(screen->isShowing);
}

// A skip follows the same progress rule as a win. The last case locks HouseWork first, so finding
// it unlocked afterwards shows that skipping a kitchen level opened it.
INSTANTIATE_TEST_SUITE_P(
    Screen, SkipTest,
    testing::Values(
        SkipCase{"OpensTheNextLevel", 1, nullptr,
                 [](PlayerData& d) {
                     EXPECT_TRUE(SavedLevel(&d, LevelType::Kitchen, 1)->completed);
                     EXPECT_EQ(d.gameData.currentLevel, 2);
                 }},
        SkipCase{"LastLevelShowsTheCompletedRoom", 3,
                 [](PlayerData& d) {
                     SavedLevel(&d, LevelType::Kitchen, 1)->completed = true;
                     SavedLevel(&d, LevelType::Kitchen, 2)->completed = true;
                 },
                 [](PlayerData& d) {
                     EXPECT_TRUE(SavedRoom(&d, LevelType::Kitchen)->completed);
                     EXPECT_TRUE(SavedRoom(&d, LevelType::BathRoom)->unlocked);
                     EXPECT_TRUE(d.showUnlockRoomAnim);
                     // Put back in memory so the room screen plays the kitchen's effect.
                     EXPECT_EQ(d.gameData.currentRoom, LevelType::Kitchen);
                     // A win from the same record ends at BathRoom, level 1, instead.
                     EXPECT_EQ(d.gameData.currentLevel, 3);
                 }},
        SkipCase{"UnlocksHouseWork", 1,
                 [](PlayerData& d) { SavedRoom(&d, LevelType::HouseWork)->unlocked = false; },
                 [](PlayerData& d) { EXPECT_TRUE(SavedRoom(&d, LevelType::HouseWork)->unlocked); }}),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(GamePlayScreenTest, WithoutARewardSkipHintAndBonusDoNothing) {
    Play(LevelType::Kitchen, 1);
    for (AdShowOutcome outcome : {AdShowOutcome::NoReward, AdShowOutcome::Fail}) {
        // One answer for each of the three requests below: skip, hint and bonus time.
        for (int i = 0; i < 3; ++i) platform::AdStandIn::Get().QueueRewarded(outcome);
        const float timer = screen->timer;
        // One at a time: a rewarded ad is not shown over another.
        screen->SkipBtn();
        Frames(2);
        screen->OnHint();
        Frames(2);
        screen->OnBonusTime();
        Frames(2);
        EXPECT_EQ(data->gameData.currentLevel, 1);
        EXPECT_FALSE(SavedLevel(LevelType::Kitchen, 1)->completed);
        EXPECT_TRUE(Stack().empty());
        // Less time than before shows two things: the clock kept running through the refused ads,
        // and no thirty seconds were added.
        EXPECT_LT(screen->timer, timer);
        EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    }
    EXPECT_EQ(Tracker::CallCount("TrackAdReward"), 0u);
    // The three closed early were shown; with no fill the facade asks the network for nothing.
    EXPECT_EQ(platform::AdStandIn::Get().shows().size(), 3u);
}

TEST_F(GamePlayScreenTest, TheHintPausesTheLevelUntilItsPopupCloses) {
    Play(LevelType::Kitchen, 1);
    platform::AdStandIn::Get().QueueRewarded(AdShowOutcome::Reward);
    Tap(screen->hintButton);
    Frame();  // the reward arrives
    ASSERT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupHint});
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    const Tracker::Call* reward = Tracker::LastCall("TrackAdReward");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->args["placement"], "GamePlay_Hint");
    const float timer = screen->timer;
    Run(1);
    EXPECT_EQ(screen->timer, timer);

    popups->ClosePopup();
    // Closing the popup restores the state immediately, with no frame in between; the clock itself
    // moves again from the next frame.
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
    Frame();
    EXPECT_LT(screen->timer, timer);
}

TEST_F(GamePlayScreenTest, BonusTimeAndReplayWithMoreTimeAddThirtySeconds) {
    Play(LevelType::Kitchen, 1);
    platform::AdStandIn::Get().QueueRewarded(AdShowOutcome::Reward);
    const float timer = screen->timer;
    Tap(screen->bonusTimeButton);
    Frame();  // the reward arrives
    // Three frames pass between the two readings, two within Tap and one from Frame, so three
    // steps come off the thirty seconds gained.
    EXPECT_NEAR(screen->timer, timer + 30.0f - 3 * kDt, 1e-3);
    ASSERT_TRUE(Tracker::LastCall("TrackAdReward"));
    EXPECT_EQ(Tracker::LastCall("TrackAdReward")->args["placement"], "GamePlay_BonusTime");

    Level()->Lose();
    ASSERT_EQ(screen->levelFailCount, 1);
    screen->ActiveMoreTime(30);
    // The round value carries no trace of the frames already spent, so the clock is set anew for
    // the replay and the thirty seconds are not added to the time left.
    EXPECT_EQ(screen->timer, 150.0f);
    // A replay starts the count of losses again, whereas Revive keeps it, so that a second loss
    // after a revive counts as two.
    EXPECT_EQ(screen->levelFailCount, 0);
    EXPECT_FALSE(Level()->isFinish);
}

TEST_F(GamePlayScreenTest, APauseOfTheAppMovesTheLevelStartByItsLength) {
    Play(LevelType::Kitchen, 1);
    const DateTime start = screen->levelStartTime;
    world.SendAppPause(true);
    // Written after the pause message, so that the pause handling cannot replace the made-up start
    // time, and before the resume message, which measures from it.
    screen->pauseStartTime = DateTimeUtility::GetNow().AddSeconds(-125);  // as if paused 2 min 5 s ago
    world.SendAppPause(false);
    // Integer division drops the fraction of a second the test itself takes, so 125.01 seconds
    // still gives 125. Moving the start by the pause's length keeps the paused time out of the
    // time played.
    const int64_t moved = (screen->levelStartTime.Ticks() - start.Ticks()) / DateTime::TicksPerSecond;
    EXPECT_EQ(moved, 125);
}

TEST_F(GamePlayScreenTest, TheMenuOpensAndClosesItselfAfterFiveSeconds) {
    Play(LevelType::Kitchen, 1);
    Tap(screen->menuButton);
    EXPECT_TRUE(screen->isOpenMenu);
    EXPECT_EQ(screen->animName, "start");
    EXPECT_TRUE(screen->AnimMenu->IsInState("open"));
    Run(5);
    EXPECT_FALSE(screen->isOpenMenu);
    EXPECT_EQ(screen->animName, "end");
    EXPECT_TRUE(screen->AnimMenu->IsInState("close"));
    // One click for the tap that opened the menu and one for the automatic close, which sounds
    // just like closing it by hand.
    EXPECT_EQ(Played(AudioClipId::ClickBtn), 2);

    // Closing it by hand stops the auto-close.
    Tap(screen->menuButton);
    Run(1);
    Tap(screen->menuButton);
    ASSERT_FALSE(screen->isOpenMenu);
    Run(6);
    EXPECT_FALSE(screen->isOpenMenu);
    // Two more taps make four. Six seconds is past the five-second limit, so an auto-close left
    // running would show up as a fifth click.
    EXPECT_EQ(Played(AudioClipId::ClickBtn), 4);
}

TEST_F(GamePlayScreenTest, LeavingGoesThroughTheInterstitialAndTheCoverWhetherOrNotAnAdShows) {
    struct Case {
        AdShowOutcome ad;
        bool toHome;
    };
    for (const Case c : {Case{AdShowOutcome::Reward, false}, Case{AdShowOutcome::Fail, true}}) {
        SCOPED_TRACE(c.toHome ? "home, no ad" : "room, with an ad");
        // Without this, the interstitial reported in the first pass would still be counted in the
        // second, which expects none.
        Tracker::ClearCalls();
        Play(LevelType::Kitchen, 1);
        Tap(screen->menuButton);
        // Gives the menu time to open, so that the tap reaches the button inside it.
        Run(0.3);
        platform::AdStandIn::Get().QueueInterstitial(c.ad);
        Tap(c.toHome ? screen->homeButton : screen->chooseLvButton);
        Run(1.2);  // the ad's answer, then the cover
        EXPECT_EQ(room->isShowing, !c.toHome);
        EXPECT_EQ(home->isShowing, c.toHome);
        EXPECT_FALSE(screen->isShowing);
        EXPECT_FALSE(screen->curLvTemplate);
        EXPECT_FALSE(screen->isOpenMenu);
        if (c.ad == AdShowOutcome::Reward) {
            ASSERT_TRUE(Tracker::LastCall("TrackAdInterstitial"));
            EXPECT_EQ(Tracker::LastCall("TrackAdInterstitial")->args["placement"], "GamePlay_Back");
        } else {
            // With no ad to show, nothing is reported, yet the checks above still require the
            // player to have left the level.
            EXPECT_EQ(Tracker::CallCount("TrackAdInterstitial"), 0u);
        }
    }
}

TEST_F(GamePlayScreenTest, SettingsPauseUntilTheirPopupCloses) {
    Play(LevelType::Kitchen, 1);
    Tap(screen->menuButton);
    Run(0.3);
    Tap(screen->settingButton);
    EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupSettingGame});
    EXPECT_EQ(GameManager::GameState(), GameState::Pause);
    popups->ClosePopup();
    EXPECT_EQ(GameManager::GameState(), GameState::Playing);
}

TEST_F(GamePlayScreenTest, AWrongToolShowsTheNopeIconWhichThenHides) {
    Play(LevelType::Kitchen, 1);
    PlayHost::ShowWrongToolIcon();
    EXPECT_TRUE(Shown(screen->wrongToolIcon));
    Frame();
    // The icon becomes visible in the call itself, but its animation state is read after a frame
    // so the animator has had an update.
    EXPECT_TRUE(screen->wrongToolIcon->IsInState(GamePlayScreen::kNopeState));
    Run(1.5);
    EXPECT_FALSE(Shown(screen->wrongToolIcon));
}

}  // namespace
}  // namespace screen_test
