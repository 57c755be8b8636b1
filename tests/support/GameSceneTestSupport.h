#pragma once
// A small game scene for the gameplay screen, the tutorial and the end-of-level popups, driven by the
// real frame loop at 1/60 s: UI pass, tweens, recorded audio, a fresh record over a test room table
// whose levels load a step-less fixture level, the game manager with the real gameplay screen and
// stand-ins for the room and home screens, the transition, the tutorial overlay, the popup system
// (either with a recording popup for chosen types or with the shipped popup list), and the scripted ad
// stand-in behind the ad facade. Taps are injected pointer presses at a UI element's centre.
//
// `screen_test::ScreenTest` (recording popups) and `popup_flow::PopupFlowTest` (shipped popups and the
// string table) are the two set-ups the test folders use.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdvertisementManager.h"
#include "core/AudioClipTable.h"
#include "core/AudioManager.h"
#include "core/CustomLocalization.h"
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
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/Resources.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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

namespace game_test {

// The level the tests play: no steps; the tests set its progress and make it win or lose.
class SceneTestLevel : public BaseCustomLv {
public:
    TH_COMPONENT(SceneTestLevel)
    void Fields(engine::FieldVisitor& v) override { BaseCustomLv::Fields(v); }
    int initCalls = 0;
    void Init() override { ++initCalls; }
    // A win that comes due later, as a level's win show does.
    void WinAfter(float seconds) {
        Invoke("OnWin", seconds, [this] { Win(); });
    }
};

// Stands in for a popup; it records what it is told and may always be closed.
class SceneTestPopup : public PopupBase, public HintPopupView, public WinPopupView {
public:
    TH_COMPONENT(SceneTestPopup)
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

// A linked template root (LinkTemplateRoot) that is removed when the program ends; removing it
// removes the links, not what they point at.
struct LinkedTemplateRoot {
    std::filesystem::path dir;
    LinkedTemplateRoot(const std::string& prefix, const char* fixtures)
        : dir(LinkTemplateRoot(prefix, {"screens", "overlays", "popups", "ads"}, fixtures)) {}
    ~LinkedTemplateRoot() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// What differs between the set-ups.
struct SceneSetup {
    std::filesystem::path templateRoot;  // assets' screens, overlays and popups plus "fixtures"
    const char* table = nullptr;         // the room table's JSON
    const char* tableName = "scene_test_table.json";
    std::function<void(RoomDataTable&)> adjustTable;  // changes a table file cannot express
    std::vector<const char*> recordedPopups;  // popup types opened as SceneTestPopup; empty: the shipped list
    const char* recordingPopupTemplate = "tpl:fixtures/screen_popup";
    bool strings = false;  // load the string table, in English
    std::vector<AudioClipId> clips;
};

class GameSceneTest : public GameSceneTestBase, public GameShell {
public:  // case tables reach the fixture's parts
    explicit GameSceneTest(const SceneSetup& setup) : GameSceneTestBase(setup.templateRoot) {
        ResetGameGlobals();
        world.input().SetScreenToWorld(&engine::Camera::MainScreenToWorld);

        std::string error;
        auto parsed = RoomDataTable::Parse(setup.table, setup.tableName, error);
        EXPECT_TRUE(parsed) << error;
        if (parsed) {
            auto table = std::make_shared<RoomDataTable>(*parsed);
            if (setup.adjustTable) setup.adjustTable(*table);
            RoomDataTable::instance = table;
        }
        Model::Instance().Load(RoomDataTable::instance.get());
        data = PlayerData::current.get();
        if (setup.strings) {
            data->languageType = static_cast<int>(LanguageType::ENGLISH);
            EXPECT_TRUE(CustomLocalization::Load());
            CustomLocalization::SetLanguage(LanguageType::ENGLISH);
        }

        audio = MakeSilentAudio(world, setup.clips);
        popups = setup.recordedPopups.empty() ? ShippedPopupSystem()
                                              : RecordingPopupSystem(setup.recordedPopups, setup.recordingPopupTemplate);
        auto overlay = engine::Template::Instantiate("overlays/Tutorial");
        EXPECT_TRUE(overlay) << overlay.ErrorText();
        tutorial = overlay.object ? overlay.object->GetComponent<Tutorial>() : nullptr;

        static_cast<GameShell&>(*this) = BuildGameShell();
        Frame();  // the manager's first frame: screens initialised, home shows
    }
    ~GameSceneTest() override { ClearGameGlobals(); }

    static PopupSystem* ShippedPopupSystem() {
        auto built = engine::Template::Instantiate("popups/PopupSystem");
        EXPECT_TRUE(built) << built.ErrorText();
        return built.object ? built.object->GetComponent<PopupSystem>() : nullptr;
    }
    static PopupSystem* RecordingPopupSystem(const std::vector<const char*>& types, const char* popupTemplate) {
        nlohmann::json list = nlohmann::json::array();
        for (const char* type : types) list.push_back({{"type", type}, {"template", popupTemplate}});
        const nlohmann::json tree = {
            {"name", "Popups"},
            {"children", {{{"template", "tpl:popups/PopupSystem"},
                           {"overrides", {{"#system:PopupSystem", {{"popupList", list}}}}}}}}};
        auto built = engine::Template::InstantiateJson(tree, "scene_test_popups");
        EXPECT_TRUE(built) << built.ErrorText();
        return built.object ? built.object->GetComponentInChildren<PopupSystem>(true) : nullptr;
    }

    // Shows the gameplay screen on that level, as a level card does.
    void Play(LevelType roomType, int level) {
        ShowLevel(data, ui, roomType, level);
        Frame();
    }
    SceneTestLevel* Level() const {
        return screen && screen->curLvTemplate ? dynamic_cast<SceneTestLevel*>(screen->curLvTemplate.get()) : nullptr;
    }

    // A tap (press, a frame, release, a frame) at the centre of a UI element.
    void Tap(const engine::SceneObject* element) {
        ASSERT_TRUE(element);
        engine::RectTransform* rect = element->GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rect) << element->name() << " is no UI element";
        TapAt(rect->ScreenPosition());
    }
    void Tap(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        Tap(button->gameObject());
    }
    void TapAt(engine::Vec2 at) {
        world.input().InjectPointerDown(at);
        Frame();
        world.input().InjectPointerUp(at);
        Frame();
    }
    void Key(engine::Key key) {
        world.input().InjectKey(key);
        Frame();
    }

    // The popups on the stack, bottom first, by type.
    std::vector<PopupType> Stack() const { return StackTypes(popups); }
    template <class T = SceneTestPopup>
    T* Top() const {
        return TopPopup<T>(popups);
    }
    // Popup objects of that type under the popup root (closing ones included).
    template <class T>
    int Instances() const {
        int n = 0;
        for (engine::SceneObject* child : popups->rootTransform->children())
            if (!child->IsDestroyed() && child->GetComponent<T>()) ++n;
        return n;
    }
    // The screen that shows, or null.
    ScreenUI* Showing() const {
        for (const auto& ref : ui->screens)
            if (ScreenUI* s = ref.get(); s && s->gameObject()->activeSelf()) return s;
        return nullptr;
    }

    int Played(AudioClipId id) const { return game_test::Played(nullAudio, id, /*oneShotsOnly=*/true); }
    // Stops of the effects channel.
    int EffectStops() const {
        int n = 0;
        for (const auto& e : nullAudio.Events())
            if (e.source == "effects" && e.kind == engine::AudioEventKind::Stop) ++n;
        return n;
    }
    // The rewarded and in-game interstitial shows asked of the ad facade, oldest first
    // ("ShowInterstitialAdInGamePlay:GameWin_NextLevel").
    static std::vector<std::string> AdShows() {
        return FacadeCalls({"ShowRewardedAd:", "ShowInterstitialAdInGamePlay:"});
    }
    // Every ad reported to the trackers ("TrackAdReward:GameLose_Revive"), oldest first.
    static std::vector<std::string> AdsTracked() {
        std::vector<std::string> out;
        for (const auto& call : Tracker::Calls())
            if (call.name == "TrackAdInterstitial" || call.name == "TrackAdReward")
                out.push_back(call.name + ":" + call.args.value("placement", std::string()));
        return out;
    }

    DataRoom* SavedRoom(LevelType type) const {
        for (auto& r : data->gameData.rooms)
            if (r.type == type) return &r;
        return nullptr;
    }
    DataLevel* SavedLevel(LevelType type, int id) const {
        if (DataRoom* r = SavedRoom(type))
            for (auto& l : r->levels)
                if (l.id == id) return &l;
        return nullptr;
    }

    engine::UiSystem* uiSystem = &engine::UiSystem::Install(world);
    engine::TweenManager& tweens = engine::TweenManager::Install(world);
    PlayerData* data = nullptr;
    AudioManager* audio = nullptr;
    PopupSystem* popups = nullptr;
    Tutorial* tutorial = nullptr;
};

}  // namespace game_test

// The gameplay screen's and tutorial's set-up: a recording popup for every type the screen opens.
namespace screen_test {

using ScreenTestLevel = game_test::SceneTestLevel;
using ScreenTestPopup = game_test::SceneTestPopup;
using game_test::HomeScreenStandIn;
using game_test::RoomSelectStandIn;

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

inline game_test::SceneSetup SceneSetup() {
    static const game_test::LinkedTemplateRoot root("tidyhome_screen_templates_", "tests/gameplay/fixtures");
    game_test::SceneSetup s;
    s.templateRoot = root.dir;
    s.table = kTable;
    s.tableName = "screen_test_table.json";
    s.adjustTable = [](RoomDataTable& table) {
        auto kitchen = std::make_shared<LevelSo>(*table.data[0].room);
        kitchen->levels[2].timeLimit = 0;  // the table file allows no 0
        table.data[0].room = kitchen;
    };
    s.recordedPopups = {"PopupRevive", "PopupWin", "PopupRate", "PopupSettingGame", "PopupHint"};
    s.clips = {AudioClipId::ClickBtn, AudioClipId::FastClock, AudioClipId::Win,
               AudioClipId::Transition, AudioClipId::Notice, AudioClipId::BGMusic};
    return s;
}

class ScreenTest : public game_test::GameSceneTest {
public:
    ScreenTest() : GameSceneTest(SceneSetup()) {}
};

}  // namespace screen_test

// The end-of-level popups' set-up: the shipped popup system and list, and the string table.
namespace popup_flow {

using PopupFlowTestLevel = game_test::SceneTestLevel;
using game_test::HomeScreenStandIn;
using game_test::RoomSelectStandIn;

// Kitchen with three levels, the bathroom with two, house work with one.
inline const char* kTable = R"({"data": [
  {"type": "Kitchen", "key": "room_kitchen", "room": {"levelType": "Kitchen", "levels": [
    {"index": 1, "globalIndex": 1, "key": "1", "template": "fixtures/popup_flow_level", "timeLimit": 120},
    {"index": 2, "globalIndex": 2, "key": "2", "template": "fixtures/popup_flow_level", "timeLimit": 90},
    {"index": 3, "globalIndex": 3, "key": "3", "template": "fixtures/popup_flow_level", "timeLimit": 45}]}},
  {"type": "BathRoom", "key": "room_bathroom", "room": {"levelType": "BathRoom", "levels": [
    {"index": 1, "globalIndex": 4, "key": "4", "template": "fixtures/popup_flow_level", "timeLimit": 60},
    {"index": 2, "globalIndex": 5, "key": "5", "template": "fixtures/popup_flow_level", "timeLimit": 60}]}},
  {"type": "HouseWork", "key": "room_housework", "room": {"levelType": "HouseWork", "levels": [
    {"index": 1, "globalIndex": 6, "key": "6", "template": "fixtures/popup_flow_level", "timeLimit": 60}]}}
]})";

inline game_test::SceneSetup SceneSetup() {
    static const game_test::LinkedTemplateRoot root("tidyhome_popup_flow_templates_", "tests/meta/fixtures");
    game_test::SceneSetup s;
    s.templateRoot = root.dir;
    s.table = kTable;
    s.tableName = "popup_flow_table.json";
    s.strings = true;
    s.clips = {AudioClipId::ClickBtn, AudioClipId::FastClock, AudioClipId::Win,      AudioClipId::Confetti,
               AudioClipId::TimeUp,   AudioClipId::Lose,      AudioClipId::Transition, AudioClipId::BGMusic};
    return s;
}

class PopupFlowTest : public game_test::GameSceneTest {
public:
    PopupFlowTest() : GameSceneTest(SceneSetup()) {}
};

}  // namespace popup_flow
