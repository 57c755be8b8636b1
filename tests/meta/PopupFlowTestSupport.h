#pragma once
// A small game scene for the end-of-level popups, driven by the real frame loop at 1/60 s: UI pass,
// tweens, recorded audio, the string table, a fresh record over a three-room test table, the game
// manager with the real gameplay screen and stand-ins for the room and home screens, the transition,
// the shipped popup system with its shipped popup list, the tutorial overlay, and the scripted ad
// stand-in behind the ad facade. Taps are injected pointer presses at a UI element's centre.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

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
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/GamePlayScreen.h"
#include "gameplay/LevelHost.h"
#include "gameplay/PlayHost.h"
#include "gameplay/Tutorial.h"
// The popups' component types register where their headers are included.
#include "meta/PopupLose.h"
#include "meta/PopupNextRoom.h"
#include "meta/PopupRevive.h"
#include "meta/PopupWin.h"
#include "platform/AdStandIn.h"
#include "platform/MainThreadDispatcher.h"
#include "services/Tracker.h"

namespace popup_flow {

// The level the tests play: no steps; the tests make it win or lose.
class PopupFlowTestLevel : public BaseCustomLv {
public:
    TH_COMPONENT(PopupFlowTestLevel)
    void Fields(engine::FieldVisitor& v) override { BaseCustomLv::Fields(v); }
    int initCalls = 0;
    void Init() override { ++initCalls; }
};

// Stand-ins for the room-select and home screens, found by their names.
class RoomSelectStandIn : public ScreenUI {
public:
    std::string_view TypeName() const override { return "RoomSelect"; }
};
class HomeScreenStandIn : public ScreenUI {
public:
    std::string_view TypeName() const override { return "HomeScreen"; }
};

// Templates come from the assets and from this folder's fixtures, under one root.
inline std::filesystem::path TemplateRoot() {
    static const std::filesystem::path root = [] {
        namespace fs = std::filesystem;
        const fs::path source(TIDYHOME_SOURCE_DIR);
        fs::path dir = fs::temp_directory_path() / ("tidyhome_popup_flow_templates_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* sub : {"screens", "overlays", "popups"})
            fs::create_directory_symlink(source / "assets/templates" / sub, dir / sub);
        fs::create_directory_symlink(source / "tests/meta/fixtures", dir / "fixtures");
        return dir;
    }();
    return root;
}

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

class PopupFlowTest : public ::testing::Test {
public:  // case tables reach the fixture's parts
    static constexpr double kFrame = 1.0 / 60;

    PopupFlowTest() : templateRoot_(TemplateRoot()) {
        Model::Instance() = Model();
        PlayerData::current.reset();
        QDEventDispatcher::Clears();
        Tracker::ClearCalls();
        platform::AdStandIn::Get().Reset();
        platform::AdStandIn::Get().mode = platform::AdStandIn::Mode::Scripted;
        GameManager::SwitchGameState(GameState::Ready);
        world.input().SetScreenToWorld(&engine::Camera::MainScreenToWorld);

        std::string error;
        auto parsed = RoomDataTable::Parse(kTable, "popup_flow_table.json", error);
        EXPECT_TRUE(parsed) << error;
        if (parsed) RoomDataTable::instance = std::make_shared<RoomDataTable>(*parsed);
        Model::Instance().Load(RoomDataTable::instance.get());
        data = PlayerData::current.get();
        data->languageType = static_cast<int>(LanguageType::ENGLISH);
        EXPECT_TRUE(CustomLocalization::Load());
        CustomLocalization::SetLanguage(LanguageType::ENGLISH);

        MakeAudio();
        auto popupLayer = engine::Template::Instantiate("popups/PopupSystem");
        EXPECT_TRUE(popupLayer) << popupLayer.ErrorText();
        popups = popupLayer.object ? popupLayer.object->GetComponent<PopupSystem>() : nullptr;
        auto overlay = engine::Template::Instantiate("overlays/Tutorial");
        EXPECT_TRUE(overlay) << overlay.ErrorText();

        auto* managerObject = engine::SceneObject::Create("GameManager");
        ui = managerObject->AddComponent<UIManager>();
        transition = managerObject->AddComponent<TransitionManager>();
        transition->objLoading = engine::SceneObject::Create("Cover", managerObject);
        auto* canvasObject = engine::SceneObject::Create("MainCanvas");
        ui->canvas = canvasObject->AddComponent<engine::Canvas>();
        home = AddStandIn<HomeScreenStandIn>("Home", canvasObject);
        room = AddStandIn<RoomSelectStandIn>("Room", canvasObject);
        auto built = engine::Template::Instantiate("screens/GamePlayScreen");
        EXPECT_TRUE(built) << built.ErrorText();
        screen = built.object ? built.object->GetComponent<GamePlayScreen>() : nullptr;
        if (screen) ui->screens.push_back(screen);
        game = managerObject->AddComponent<GameManager>();
        game->uiManager = ui;
        game->transitionManager = transition;
        Frame();  // the manager's first frame: screens initialised, home shows
    }
    ~PopupFlowTest() override {
        LevelHost::Install(nullptr);
        PlayHost::Install(nullptr);
        platform::MainThreadDispatcher::Clear();
        platform::AdStandIn::Get().Reset();
        QDEventDispatcher::Clears();
        RoomDataTable::instance.reset();
        PlayerData::current.reset();
        Model::Instance() = Model();
    }

    template <class T>
    T* AddStandIn(const char* name, engine::SceneObject* parent) {
        auto* object = engine::SceneObject::Create(name, parent);
        object->SetActive(false);
        T* s = object->AddComponent<T>();
        ui->screens.push_back(s);
        return s;
    }

    void MakeAudio() {
        auto table = std::make_shared<AudioClipTable>();
        for (AudioClipId id : {AudioClipId::ClickBtn, AudioClipId::FastClock, AudioClipId::Win, AudioClipId::Confetti,
                               AudioClipId::TimeUp, AudioClipId::Lose, AudioClipId::Transition, AudioClipId::BGMusic})
            table->data.push_back(
                {id, engine::AudioClip::FromSamples(AudioClipIdName(id), std::vector<int16_t>(100, 0), 1000)});
        world.SuspendLifecycle();
        auto* object = engine::SceneObject::Create("AudioManager");
        audio = object->AddComponent<AudioManager>();
        audio->audioClipTable = table;
        world.ResumeLifecycle();
        world.RunCreateHooks(object);
    }

    void Frame() { world.Tick(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Shows the gameplay screen on that level, as a level card does.
    void Play(LevelType roomType, int level) {
        data->gameData.currentRoom = roomType;
        data->gameData.currentLevel = level;
        ui->ActiveScreen<GamePlayScreen>();
        Frame();
    }
    PopupFlowTestLevel* Level() const {
        return screen && screen->curLvTemplate ? dynamic_cast<PopupFlowTestLevel*>(screen->curLvTemplate.get())
                                               : nullptr;
    }

    // A tap (press, then release one frame later) at the centre of a UI element.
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
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> out;
        for (const auto& info : popups->popupInfoStack) out.push_back(info.type);
        return out;
    }
    template <class T>
    T* Top() const {
        if (popups->popupInfoStack.empty()) return nullptr;
        return dynamic_cast<T*>(popups->popupInfoStack.back().instance.get());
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

    int Played(AudioClipId id) const {
        int n = 0;
        for (const auto& e : nullAudio.Events())
            if (e.clip == AudioClipIdName(id) && e.kind == engine::AudioEventKind::OneShot) ++n;
        return n;
    }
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
        std::vector<std::string> out;
        for (const std::string& call : AdvertisementManager::Instance()->calls)
            if (call.rfind("ShowRewardedAd:", 0) == 0 || call.rfind("ShowInterstitialAdInGamePlay:", 0) == 0)
                out.push_back(call);
        return out;
    }
    // Every ad reported to the trackers ("TrackAdReward:GameLose_Revive"), oldest first.
    static std::vector<std::string> AdsTracked() {
        std::vector<std::string> out;
        for (const auto& call : Tracker::Calls())
            if (call.name == "TrackAdInterstitial" || call.name == "TrackAdReward")
                out.push_back(call.name + ":" + call.args.value("placement", std::string()));
        return out;
    }

    std::string SavedRecord() const { return engine::ReadFile(PlayerData::GetFilePath()).value_or(""); }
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
    UIManager* ui = nullptr;
    TransitionManager* transition = nullptr;
    GameManager* game = nullptr;
    HomeScreenStandIn* home = nullptr;
    RoomSelectStandIn* room = nullptr;
    GamePlayScreen* screen = nullptr;
};

}  // namespace popup_flow
