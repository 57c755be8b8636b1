// Game state, screen switching, canvas scaling and the screen transition, through the real frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "ads/AdvertisementManager.h"
#include "core/AudioClipTable.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/RestUI.h"
#include "core/TransitionManager.h"
#include "core/UIManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace {

using Calls = std::vector<std::string>;

// Records each call after the base class has handled it. The screens of a test append to one
// shared list, so the order between different screens can be checked, not just the calls of one.
// The list pointer is used without a null check and must be set before the first frame.
class LoggingScreen : public ScreenUI {
public:
    std::string label;
    Calls* calls = nullptr;
    void Initialize(UIManager* ui) override {
        ScreenUI::Initialize(ui);
        calls->push_back(label + ".Initialize");
    }
    void Active() override {
        ScreenUI::Active();
        calls->push_back(label + ".Active");
    }
    void DeActive() override {
        ScreenUI::DeActive();
        calls->push_back(label + ".DeActive");
    }
};
// These add nothing but a distinct type, because UIManager looks screens up by type. NotInTheScene
// is never added to a scene, which gives the lookup a type it cannot find.
class HomeLike : public LoggingScreen {};
class PlayLike : public LoggingScreen {};
class NotInTheScene : public LoggingScreen {};
// Starts a tween in its activation, which must outlive the screen change that runs it.
class RoomLike : public LoggingScreen {
public:
    engine::TweenHandle pulse;
    void Active() override {
        LoggingScreen::Active();
        pulse = engine::Tween::Value(0, 1, 5, [](float) {});
    }
};

// Builds the scene by hand: audio, the managers, one canvas and three hidden screens. No frame
// runs in the constructor, so a test can still change state or settings before the first Frame()
// initialises the screens.
class GameSceneTest : public CoreTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    GameSceneTest() : ui_(&engine::UiSystem::Install(world_)) {
        // The state is static and would otherwise carry over from the test before.
        GameManager::SwitchGameState(GameState::Ready);
        // The effects clips the scene plays, as samples.
        auto* audioObject = engine::SceneObject::Create("Audio");
        // With the lifecycle held back, the clip table can be assigned before the create hooks
        // run. They are then run by hand for this object once the lifecycle resumes.
        world_.SuspendLifecycle();
        auto* audio = audioObject->AddComponent<AudioManager>();
        audio->audioClipTable = AudioClipTable::FromJson(
            R"({"data": [{"key": "Transition", "clip": "whoosh"}, {"key": "BGMusic", "clip": "music"}]})", "test",
            [](const std::string& name) {
                // Silent samples made in memory, so the tests need no sound files.
                return engine::AudioClip::FromSamples(name, std::vector<int16_t>(4410, 0), 44100);
            });
        world_.ResumeLifecycle();
        world_.RunCreateHooks(audioObject);

        auto* managerObject = engine::SceneObject::Create("GameManager");
        ui = managerObject->AddComponent<UIManager>();
        transition = managerObject->AddComponent<TransitionManager>();
        // Not hidden here on purpose: the first-frame test expects the transition to do that
        // itself.
        cover = engine::SceneObject::Create("Cover", managerObject);
        transition->objLoading = cover;
        auto* canvasObject = engine::SceneObject::Create("MainCanvas");
        ui->canvas = canvasObject->AddComponent<engine::Canvas>();
        home = AddScreen<HomeLike>("Home", canvasObject);
        room = AddScreen<RoomLike>("Room", canvasObject);
        play = AddScreen<PlayLike>("Play", canvasObject);
        // A static hook through which the game shows its home screen; it needs resetting after
        // each test.
        GameManager::showHomeScreen = [](UIManager& manager) { manager.ActiveScreen<HomeLike>(true); };
        game = managerObject->AddComponent<GameManager>();
        game->uiManager = ui;
        game->transitionManager = transition;
    }
    // Clears the static hook so that it does not reach tests that build no HomeLike screen.
    ~GameSceneTest() override { GameManager::showHomeScreen = nullptr; }

    // Adds a screen that starts hidden: the object is switched off before the component is
    // attached. The order of the calls fixes the order in ui->screens, and so the order in which
    // the screens are initialised: Home, Room, Play.
    template <class T>
    T* AddScreen(const char* label, engine::SceneObject* parent) {
        auto* object = engine::SceneObject::Create(label, parent);
        object->SetActive(false);
        T* screen = object->AddComponent<T>();
        screen->label = label;
        screen->calls = &calls;
        ui->screens.push_back(screen);
        return screen;
    }
    void Frame() { world_.Tick(kFrame); }
    void Run(double seconds) {
        // The small margin keeps rounding in the summed frame times from adding a frame: Run(0.5)
        // is meant to take 30 frames of 1/60 s.
        const double end = world_.time().time + seconds - 1e-9;
        while (world_.time().time < end) Frame();
    }

    engine::UiSystem* ui_ = nullptr;
    Calls calls;
    UIManager* ui = nullptr;
    TransitionManager* transition = nullptr;
    engine::SceneObject* cover = nullptr;
    GameManager* game = nullptr;
    HomeLike* home = nullptr;
    RoomLike* room = nullptr;
    PlayLike* play = nullptr;
};

TEST_F(GameSceneTest, FirstFrameInitialisesEveryScreenThenShowsHome) {
    engine::log::ScopedCapture log;
    // Moves away from the Ready set by the constructor, so finding Ready afterwards proves that
    // the first frame switched the state.
    GameManager::SwitchGameState(GameState::Pause);
    Frame();
    // Every screen is initialised before any is activated, so a screen's Active may count on the
    // others being set up.
    EXPECT_EQ(calls, (Calls{"Home.Initialize", "Room.Initialize", "Play.Initialize", "Home.Active"}));
    EXPECT_EQ(GameManager::GameState(), GameState::Ready);
    EXPECT_TRUE(log.Contains("ChangeGameSate :Ready"));
    EXPECT_TRUE(home->isShowing);
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_EQ(home->uiManager.get(), ui);
    EXPECT_FALSE(cover->activeSelf()) << "the transition hides its cover when it starts";
    EXPECT_EQ(UIManager::Instance(), ui);
    EXPECT_EQ(GameManager::Instance(), game) << "found in the scene on first use";
}

TEST_F(GameSceneTest, ActiveScreenHidesTheShowingScreensInArrayOrderAndKillsTweens) {
    Frame();
    calls.clear();
    // Started before the change and long enough to be still running, so only the screen change can
    // end it. The pulse started in RoomLike::Active survives, which means the old tweens are
    // killed before the new screen is activated.
    engine::TweenHandle running = engine::Tween::Value(0, 1, 5, [](float) {});
    EXPECT_EQ(ui->ActiveScreen<RoomLike>(true), room);
    EXPECT_EQ(calls, (Calls{"Home.DeActive", "Room.Active"})) << "the hidden gameplay screen is not touched";
    EXPECT_FALSE(running.IsActive());
    EXPECT_TRUE(room->pulse.IsActive()) << "tweens the new screen starts survive the change";
    EXPECT_FALSE(home->gameObject()->activeSelf());
    EXPECT_FALSE(home->isShowing);

    calls.clear();
    ui->ActiveScreen<PlayLike>(true);
    // Play is showing already, so no DeActive is logged, yet Active runs a second time. Code in
    // Active must therefore cope with being repeated.
    ui->ActiveScreen<PlayLike>(false);
    EXPECT_EQ(calls, (Calls{"Room.DeActive", "Play.Active", "Play.Active"})) << "showing already: activated again";

    calls.clear();
    // The showing screen is hidden even though the requested type is not found, so after this call
    // no screen is showing.
    EXPECT_EQ(ui->ActiveScreen<NotInTheScene>(true), nullptr);
    EXPECT_EQ(calls, Calls{"Play.DeActive"});
    EXPECT_EQ(ui->GetScreen<RoomLike>(), room);
    EXPECT_EQ(ui->GetScreen<NotInTheScene>(), nullptr);
}

TEST_F(GameSceneTest, CanvasMatchesWidthOnTallScreensAndHeightOnWideOnes) {
    struct Case {
        engine::Vec2 screen;
        float match;
    };
    // The switch lies at 16:9. 1920/1080 is 1.78 and matches width (0), as does anything taller;
    // 1800/1080 is 1.67 and matches height (1). 720x1280 has the same ratio as the first case and
    // shows that only the shape counts, not the size.
    const Case cases[] = {{{1080, 1920}, 0}, {{1080, 1800}, 1}, {{1080, 2400}, 0}, {{1440, 1920}, 1}, {{720, 1280}, 0}};
    auto* restCanvas = engine::SceneObject::Create("Overlay")->AddComponent<engine::Canvas>();
    auto* rest = restCanvas->gameObject()->AddComponent<RestUI>();
    rest->canvas = restCanvas;
    for (const Case& c : cases) {
        ui_->SetScreenSize(c.screen);
        // 0.5 is neither possible answer, so a canvas that ResUi left alone would fail in every
        // case.
        ui->canvas->matchWidthOrHeight = 0.5f;
        restCanvas->matchWidthOrHeight = 0.5f;
        engine::log::ScopedCapture log;
        ui->ResUi();
        rest->ResUi();
        const std::string text = engine::Str("width=", c.screen.x, " Height= ", c.screen.y);
        EXPECT_FLOAT_EQ(ui->canvas->matchWidthOrHeight, c.match) << text;
        EXPECT_FLOAT_EQ(restCanvas->matchWidthOrHeight, c.match) << text;
        // UIManager and RestUI each log the size once, hence two.
        EXPECT_EQ(log.sink().Count(text), 2u);
    }
    // RestUI applies the rule on its own first frame; the manager at the end of Initialize.
    ui_->SetScreenSize({1080, 1800});
    // Starts at the wrong value for 1080x1800, so the frame has to change it. No frame has run in
    // this test yet, so the one below is also the first for the manager.
    restCanvas->matchWidthOrHeight = 0;
    auto* late = restCanvas->gameObject()->AddComponent<RestUI>();
    late->canvas = restCanvas;
    Frame();
    EXPECT_FLOAT_EQ(restCanvas->matchWidthOrHeight, 1);
    EXPECT_FLOAT_EQ(ui->canvas->matchWidthOrHeight, 1);
}

TEST_F(GameSceneTest, PlayingAsksForTheBannerEveryTimeAndNothingElseDoes) {
    struct Step {
        GameState state;
        size_t banners;
    };
    // The counts are running totals. Playing twice in a row goes from 1 to 2, so a switch to the
    // current state is not skipped.
    const Step steps[] = {{GameState::Pause, 0},   {GameState::Playing, 1}, {GameState::Playing, 2},
                          {GameState::Ready, 2},   {GameState::Pause, 2},   {GameState::Playing, 3},
                          {GameState::Finish, 3}};
    AdvertisementManager* ads = AdvertisementManager::Instance();
    for (const Step& step : steps) {
        // A fresh capture for each step, because states repeat and an earlier step's message would
        // otherwise satisfy the check.
        engine::log::ScopedCapture log;
        GameManager::SwitchGameState(step.state);
        EXPECT_EQ(GameManager::GameState(), step.state);
        EXPECT_EQ(ads->CallCount("ShowBannerAd"), step.banners) << GameStateName(step.state);
        EXPECT_TRUE(log.Contains("ChangeGameSate :" + GameStateName(step.state)));
        // The first of these frames puts the state back to Ready, so the checks have to come
        // before it.
        Frame();
    }
    EXPECT_EQ(ads->calls.size(), 3u) << "the banner is all the state changes ask of the ad facade";
}

TEST_F(GameSceneTest, TransitionCoversForOneSecondThenRunsItsAction) {
    Frame();
    engine::log::ScopedCapture log;
    const double started = world_.time().time;
    // A negative time means the action has not run yet. The flag below starts as true, so reading
    // false later proves that the action wrote it.
    double ranAt = -1;
    bool coverDuringAction = true;
    transition->PlayTransition([&] {
        ranAt = world_.time().time;
        coverDuringAction = cover->activeSelf();
        ui->ActiveScreen<RoomLike>(true);
    });
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_TRUE(log.Contains("Play sfx: Transition"));
    // 59 frames of 1/60 s come to about 0.98 s, just short of the full second.
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_LT(ranAt, 0) << "still covered after 59 frames";
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_FALSE(log.Contains("StopEffect"));
    // Two frames rather than one, because rounding in the summed time can push the end of the
    // second from frame 60 to frame 61. The upper bound below allows for the same extra frame.
    Frame();
    Frame();
    ASSERT_GE(ranAt, 0);
    EXPECT_GE(ranAt - started, 1.0 - 1e-6);
    EXPECT_LE(ranAt - started, 1.0 + kFrame + 1e-6);
    EXPECT_FALSE(coverDuringAction) << "the new screen shows in the frame the cover goes away";
    EXPECT_TRUE(log.Contains("StopEffect"));
    EXPECT_TRUE(room->isShowing);
}

TEST_F(GameSceneTest, OverlappingTransitionsAreNotMerged) {
    Frame();
    const double started = world_.time().time;
    std::vector<std::pair<double, bool>> runs;  // time after start, cover showing
    auto record = [&] { runs.emplace_back(world_.time().time - started, cover->activeSelf()); };
    // The two transitions start at 0 and 0.5 s and are due at 1.0 and 1.5 s. The runs stop at 1.25
    // s, when only the first has finished, and at 1.75 s, when both have.
    transition->PlayTransition(record);
    Run(0.5);
    transition->PlayTransition(record);
    Run(0.75);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].first, 1.0, kFrame + 1e-6);
    EXPECT_FALSE(cover->activeSelf()) << "the first to finish hides the cover";
    Run(0.5);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[1].first, 1.5, kFrame + 1e-6);
    EXPECT_FALSE(runs[1].second) << "the second action runs without a cover";
}

TEST_F(GameSceneTest, TimeLimitLookupPrefersExactRowsThenTheLastWildcardThenTheRecord) {
    // Rows with -1 match any room and level. For level 2 the first exact row wins, giving 150 and
    // not 99; level 3 has no exact row, so the last wildcard wins, giving 100 and not 120.
    const std::vector<TimeLimitData> rows = {{-1, -1, 120}, {1, 2, 150}, {-1, -1, 100}, {1, 2, 99}};
    EXPECT_EQ(GameManager::GetTimeLimit(LevelType::Kitchen, 2, rows), 150);
    EXPECT_EQ(GameManager::GetTimeLimit(LevelType::Kitchen, 3, rows), 100);
    EXPECT_EQ(GameManager::GetTimeLimit(LevelType::Kitchen, 3, {}), 0) << "no record loaded";
    auto record = std::make_shared<PlayerData>();
    DataRoom kitchen;
    kitchen.type = LevelType::Kitchen;
    kitchen.levels.push_back(DataLevel{3, 3, 95, true, false, 0});
    record->gameData.rooms.push_back(kitchen);
    // Assigned only now because the check for a missing record above needs it unset. With no rows
    // to search, the limit comes from the record's level 3, which holds 95.
    PlayerData::current = record;
    EXPECT_EQ(GameManager::GetTimeLimit(LevelType::Kitchen, 3, {}), 95);
}

}  // namespace
