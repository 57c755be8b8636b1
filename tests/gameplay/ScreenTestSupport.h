#pragma once
// A small game scene for the gameplay screen and tutorial tests, driven by the real frame loop:
// UI pass, tweens, recorded audio, a fresh record over a three-room test table, the game manager with
// its screens (the gameplay screen from its template, stand-ins for the room and home screens), the
// popup system with a recording popup for every type the screen opens, the tutorial overlay, and
// the scripted ad stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/AudioClipTable.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/Model.h"
#include "core/PlayerData.h"
#include "core/PopupBase.h"
#include "core/PopupSystem.h"
#include "core/QDEventDispatcher.h"
#include "core/RoomDataTable.h"
#include "core/TransitionManager.h"
#include "core/UIManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/Resources.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/GamePlayScreen.h"
#include "gameplay/HintPopupView.h"
#include "gameplay/LevelHost.h"
#include "gameplay/PlayHost.h"
#include "gameplay/Tutorial.h"
#include "gameplay/WinPopupView.h"
#include "platform/AdStandIn.h"
#include "platform/MainThreadDispatcher.h"
#include "services/Tracker.h"
#include "tests/support/GameTestSupport.h"

namespace screen_test {

// The level the tests play: no steps; the tests set its progress and make it win or lose.
class ScreenTestLevel : public BaseCustomLv {
public:
    TH_COMPONENT(ScreenTestLevel)
    void Fields(engine::FieldVisitor& v) override { BaseCustomLv::Fields(v); }
    int initCalls = 0;
    void Init() override { ++initCalls; }
    // A win that comes due later, as a level's win show does.
    void WinAfter(float seconds) {
        Invoke("OnWin", seconds, [this] { Win(); });
    }
};

// Every popup the screen opens; it records what it is told and may always be closed.
class ScreenTestPopup : public PopupBase, public HintPopupView, public WinPopupView {
public:
    TH_COMPONENT(ScreenTestPopup)
    int shows = 0;
    bool lastLevelSet = false;
    LevelType lastRoom = LevelType::None;
    int lastLevel = 0;
    void Show() override {
        ++shows;
        canClose = true;
    }
    void AddCloseEvent(std::function<void()> callback) override {
        auto previous = std::move(OnCloseEvent);
        OnCloseEvent = [previous = std::move(previous), callback = std::move(callback)] {
            if (previous) previous();
            callback();
        };
    }
    void SetImg(const std::shared_ptr<engine::Sprite>&, engine::Vec2, int, engine::TextAnchor) override {}
    void SetLastLevel(LevelType room, int level) override {
        lastLevelSet = true;
        lastRoom = room;
        lastLevel = level;
    }
};

using game_test::HomeScreenStandIn;
using game_test::RoomSelectStandIn;

// Templates come from the assets and from this folder's fixtures, under one root.
// The folder holds links only and goes away when the program ends.
inline std::filesystem::path TemplateRoot() {
    struct Root {
        std::filesystem::path dir;
        Root()
            : dir(game_test::LinkTemplateRoot("tidyhome_screen_templates_", {"screens", "overlays", "popups"},
                                              "tests/gameplay/fixtures")) {}
        ~Root() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);  // removes the links, not what they point at
        }
    };
    static const Root root;
    return root.dir;
}

// Kitchen with three levels (global 1..3; the third without a time limit, as a remote table may give),
// the bathroom with one (global 4), house work with one (5).
inline const char* kTable = R"({"data": [
  {"type": "Kitchen", "key": "room_kitchen", "room": {"levelType": "Kitchen", "levels": [
    {"index": 1, "globalIndex": 1, "key": "1", "template": "fixtures/screen_level", "timeLimit": 120},
    {"index": 2, "globalIndex": 2, "key": "2", "template": "fixtures/screen_level_hearts", "timeLimit": 90},
    {"index": 3, "globalIndex": 3, "key": "3", "template": "fixtures/screen_level", "timeLimit": 45}]}},
  {"type": "BathRoom", "key": "room_bathroom", "room": {"levelType": "BathRoom", "levels": [
    {"index": 1, "globalIndex": 4, "key": "4", "template": "fixtures/screen_level", "timeLimit": 60}]}},
  {"type": "HouseWork", "key": "room_housework", "room": {"levelType": "HouseWork", "levels": [
    {"index": 1, "globalIndex": 5, "key": "5", "template": "fixtures/screen_level", "timeLimit": 60}]}}
]})";

class ScreenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    ScreenTest() : templateRoot_(TemplateRoot()) {
        game_test::ResetGameGlobals();
        world.input().SetScreenToWorld(&engine::Camera::MainScreenToWorld);

        std::string error;
        auto parsed = RoomDataTable::Parse(kTable, "screen_test_table.json", error);
        EXPECT_TRUE(parsed) << error;
        if (parsed) {
            auto table = std::make_shared<RoomDataTable>(*parsed);
            auto kitchen = std::make_shared<LevelSo>(*table->data[0].room);
            kitchen->levels[2].timeLimit = 0;  // the table file allows no 0
            table->data[0].room = kitchen;
            RoomDataTable::instance = table;
        }
        Model::Instance().Load(RoomDataTable::instance.get());
        data = PlayerData::current.get();

        MakeAudio();
        popups = MakePopupSystem();
        auto overlay = engine::Template::Instantiate("overlays/Tutorial");
        EXPECT_TRUE(overlay) << overlay.ErrorText();
        tutorial = overlay.object ? overlay.object->GetComponent<Tutorial>() : nullptr;

        const game_test::GameShell shell = game_test::BuildGameShell();
        ui = shell.ui;
        transition = shell.transition;
        home = shell.home;
        room = shell.room;
        screen = shell.screen;
        game = shell.game;
        Frame();  // the manager's first frame: screens initialised, home shows
    }
    ~ScreenTest() override {
        game_test::ClearGameGlobals();
    }

    void MakeAudio() {
        audio = game_test::MakeSilentAudio(world, {AudioClipId::ClickBtn, AudioClipId::FastClock, AudioClipId::Win,
                                                   AudioClipId::Transition, AudioClipId::Notice, AudioClipId::BGMusic});
    }

    static PopupSystem* MakePopupSystem() {
        nlohmann::json list = nlohmann::json::array();
        for (const char* type : {"PopupRevive", "PopupWin", "PopupRate", "PopupSettingGame", "PopupHint"})
            list.push_back({{"type", type}, {"template", "tpl:fixtures/screen_popup"}});
        const nlohmann::json tree = {
            {"name", "Popups"},
            {"children", {{{"template", "tpl:popups/PopupSystem"},
                           {"overrides", {{"#system:PopupSystem", {{"popupList", list}}}}}}}}};
        auto built = engine::Template::InstantiateJson(tree, "screen_test_popups");
        EXPECT_TRUE(built) << built.ErrorText();
        return built.object ? built.object->GetComponentInChildren<PopupSystem>(true) : nullptr;
    }

    void Frame() { world.Tick(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Shows the gameplay screen on the current level, as a level card does.
    void Play(LevelType roomType, int level) {
        game_test::ShowLevel(data, ui, roomType, level);
        Frame();
    }
    ScreenTestLevel* Level() const {
        return screen && screen->curLvTemplate ? dynamic_cast<ScreenTestLevel*>(screen->curLvTemplate.get()) : nullptr;
    }

    // A tap (press, then release one frame later) at the centre of a UI element.
    void Tap(const engine::SceneObject* element) {
        ASSERT_TRUE(element);
        engine::RectTransform* rect = element->GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rect) << element->name() << " is no UI element";
        const engine::Vec2 at = rect->ScreenPosition();
        world.input().InjectPointerDown(at);
        world.input().InjectPointerUp(at);
        Frames(2);
    }
    void Tap(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        Tap(button->gameObject());
    }
    void Key(engine::Key key) {
        world.input().InjectKey(key);
        Frame();
    }

    // The popups on the stack, bottom first, by type.
    std::vector<PopupType> Stack() const { return game_test::StackTypes(popups); }
    ScreenTestPopup* Top() const { return game_test::TopPopup<ScreenTestPopup>(popups); }

    int Played(AudioClipId id) const { return game_test::Played(nullAudio, id, /*oneShotsOnly=*/true); }

    std::string SavedRecord() const { return game_test::SavedRecord(); }

    // Error and warning lines so far, one per line (the tests expect none unless they say so).
    std::string Problems() { return game_test::Problems(log); }

    engine::log::ScopedCapture log;
    engine::ScopedDataFolder folder;
    engine::Template::ScopedRoot templateRoot_;
    std::unique_ptr<engine::AudioSystem> audioSystem = engine::AudioSystem::Init(/*headless=*/true);
    engine::NullAudioBackend& nullAudio = *audioSystem->NullBackend();
    engine::World world;
    std::unique_ptr<engine::UiSystem> uiSystem = engine::UiSystem::Install(world);
    engine::TweenManager& tweens = engine::TweenManager::Install(world);
    PlayerData* data = nullptr;
    AudioManager* audio = nullptr;
    PopupSystem* popups = nullptr;
    Tutorial* tutorial = nullptr;
    UIManager* ui = nullptr;
    TransitionManager* transition = nullptr;
    GameManager* game = nullptr;
    HomeScreenStandIn* home = nullptr;
    RoomSelectStandIn* room = nullptr;
    GamePlayScreen* screen = nullptr;
};

}  // namespace screen_test
