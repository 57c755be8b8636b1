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
#include "tests/support/GameTestSupport.h"

namespace popup_flow {

// The level the tests play: no steps; the tests make it win or lose.
class PopupFlowTestLevel : public BaseCustomLv {
public:
    TH_COMPONENT(PopupFlowTestLevel)
    void Fields(engine::FieldVisitor& v) override { BaseCustomLv::Fields(v); }
    int initCalls = 0;
    void Init() override { ++initCalls; }
};

using game_test::HomeScreenStandIn;
using game_test::RoomSelectStandIn;

// Templates come from the assets and from this folder's fixtures, under one root.
inline std::filesystem::path TemplateRoot() {
    static const std::filesystem::path root = game_test::LinkTemplateRoot(
        "tidyhome_popup_flow_templates_", {"screens", "overlays", "popups"}, "tests/meta/fixtures");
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
        game_test::ResetGameGlobals();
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

        const game_test::GameShell shell = game_test::BuildGameShell();
        ui = shell.ui;
        transition = shell.transition;
        home = shell.home;
        room = shell.room;
        screen = shell.screen;
        game = shell.game;
        Frame();  // the manager's first frame: screens initialised, home shows
    }
    ~PopupFlowTest() override {
        game_test::ClearGameGlobals();
    }

    void MakeAudio() {
        audio = game_test::MakeSilentAudio(world, {AudioClipId::ClickBtn, AudioClipId::FastClock, AudioClipId::Win,
                                                   AudioClipId::Confetti, AudioClipId::TimeUp, AudioClipId::Lose,
                                                   AudioClipId::Transition, AudioClipId::BGMusic});
    }

    void Frame() { world.Tick(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Shows the gameplay screen on that level, as a level card does.
    void Play(LevelType roomType, int level) {
        game_test::ShowLevel(data, ui, roomType, level);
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
    std::vector<PopupType> Stack() const { return game_test::StackTypes(popups); }
    template <class T>
    T* Top() const {
        return game_test::TopPopup<T>(popups);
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

    std::string SavedRecord() const { return game_test::SavedRecord(); }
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
