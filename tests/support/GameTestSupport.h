#pragma once
// Pieces the game-scene test fixtures share: the linked template root, the resets of the game's
// globals around a test, a silent audio manager, the game manager with stand-in room and home screens,
// small readers of the popup stack, the recorded audio, the ad facade, the log and the saved record, the
// base of the game-scene fixtures, and a world fixture with physics, tweens and a main camera whose
// pointer helpers work in world points.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "ads/AdvertisementManager.h"
#include "core/AudioClipTable.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/Model.h"
#include "core/PlayerData.h"
#include "core/PopupSystem.h"
#include "core/QDEventDispatcher.h"
#include "core/RoomDataTable.h"
#include "core/ScreenUI.h"
#include "core/TransitionManager.h"
#include "core/UIManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "gameplay/GamePlayScreen.h"
#include "gameplay/LevelHost.h"
#include "gameplay/PlayHost.h"
#include "platform/AdStandIn.h"
#include "tests/support/AdsTestSupport.h"
#include "platform/MainThreadDispatcher.h"
#include "services/Tracker.h"

namespace game_test {

// A fresh folder under the temp directory named `prefix` + pid, with links to the asset template
// folders `subs` and to `fixtures` (relative to the source tree) as "fixtures".
inline std::filesystem::path LinkTemplateRoot(const std::string& prefix, std::initializer_list<const char*> subs,
                                              const char* fixtures) {
    namespace fs = std::filesystem;
    const fs::path source(TIDYHOME_SOURCE_DIR);
    fs::path dir = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* sub : subs) fs::create_directory_symlink(source / "assets/templates" / sub, dir / sub);
    fs::create_directory_symlink(source / fixtures, dir / "fixtures");
    return dir;
}

// Before a test: no model, record, listeners or tracker calls; rewarded and interstitial ads from
// the scripted ad stand-in; the game ready. Needs the test's World.
inline void ResetGameGlobals() {
    Model::Instance() = Model();
    PlayerData::current.reset();
    QDEventDispatcher::Clears();
    Tracker::ClearCalls();
    platform::AdStandIn::Get().Reset();
    platform::AdStandIn::Get().mode = platform::AdStandIn::Mode::Scripted;
    ads_test::ReadyAdsOverStandIn();
    GameManager::SwitchGameState(GameState::Ready);
}

// After a test: nothing of it stays installed for the next.
inline void ClearGameGlobals() {
    LevelHost::Install(nullptr);
    PlayHost::Install(nullptr);
    platform::MainThreadDispatcher::Clear();
    platform::AdStandIn::Get().Reset();
    ads_test::ClearAdOverrides();
    QDEventDispatcher::Clears();
    RoomDataTable::instance.reset();
    PlayerData::current.reset();
    Model::Instance() = Model();
}

// An audio manager whose clips for `ids` are short silent samples named after their ids.
inline AudioManager* MakeSilentAudio(engine::World& world, const std::vector<AudioClipId>& ids) {
    auto table = std::make_shared<AudioClipTable>();
    for (AudioClipId id : ids)
        table->data.push_back({id, engine::AudioClip::FromSamples(AudioClipIdName(id), std::vector<int16_t>(100, 0), 1000)});
    world.SuspendLifecycle();
    auto* object = engine::SceneObject::Create("AudioManager");
    AudioManager* audio = object->AddComponent<AudioManager>();
    audio->audioClipTable = table;
    world.ResumeLifecycle();
    world.RunCreateHooks(object);
    return audio;
}

// The main camera at (0, 0, -10), tagged as such.
inline engine::Camera* MakeMainCamera() {
    auto* cam = engine::SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    return cam->AddComponent<engine::Camera>();
}

// Stand-ins for the room-select and home screens, found by their names.
class RoomSelectStandIn : public ScreenUI {
public:
    std::string_view TypeName() const override { return "RoomSelect"; }
};
class HomeScreenStandIn : public ScreenUI {
public:
    std::string_view TypeName() const override { return "HomeScreen"; }
};

// The game manager with its UI and transition managers, the stand-ins and the real gameplay screen.
struct GameShell {
    UIManager* ui = nullptr;
    TransitionManager* transition = nullptr;
    GameManager* game = nullptr;
    HomeScreenStandIn* home = nullptr;
    RoomSelectStandIn* room = nullptr;
    GamePlayScreen* screen = nullptr;
};

template <class T>
T* AddStandIn(UIManager* ui, const char* name, engine::SceneObject* parent) {
    auto* object = engine::SceneObject::Create(name, parent);
    object->SetActive(false);
    T* s = object->AddComponent<T>();
    ui->screens.push_back(s);
    return s;
}

inline GameShell BuildGameShell() {
    GameShell shell;
    auto* managerObject = engine::SceneObject::Create("GameManager");
    shell.ui = managerObject->AddComponent<UIManager>();
    shell.transition = managerObject->AddComponent<TransitionManager>();
    shell.transition->objLoading = engine::SceneObject::Create("Cover", managerObject);
    auto* canvasObject = engine::SceneObject::Create("MainCanvas");
    shell.ui->canvas = canvasObject->AddComponent<engine::Canvas>();
    shell.home = AddStandIn<HomeScreenStandIn>(shell.ui, "Home", canvasObject);
    shell.room = AddStandIn<RoomSelectStandIn>(shell.ui, "Room", canvasObject);
    auto built = engine::Template::Instantiate("screens/GamePlayScreen");
    EXPECT_TRUE(built) << built.ErrorText();
    shell.screen = built.object ? built.object->GetComponent<GamePlayScreen>() : nullptr;
    if (shell.screen) shell.ui->screens.push_back(shell.screen);
    shell.game = managerObject->AddComponent<GameManager>();
    shell.game->uiManager = shell.ui;
    shell.game->transitionManager = shell.transition;
    return shell;
}

// Shows the gameplay screen on that level, as a level card does (the caller runs the frame).
inline void ShowLevel(PlayerData* data, UIManager* ui, LevelType roomType, int level) {
    data->gameData.currentRoom = roomType;
    data->gameData.currentLevel = level;
    ui->ActiveScreen<GamePlayScreen>();
}

// The popups on the stack, bottom first, by type.
inline std::vector<PopupType> StackTypes(const PopupSystem* popups) {
    std::vector<PopupType> out;
    for (const auto& info : popups->popupInfoStack) out.push_back(info.type);
    return out;
}
template <class T>
T* TopPopup(const PopupSystem* popups) {
    if (popups->popupInfoStack.empty()) return nullptr;
    return dynamic_cast<T*>(popups->popupInfoStack.back().instance.get());
}

// Plays of that clip so far; only one-shots when `oneShotsOnly`.
inline int Played(const engine::NullAudioBackend& audio, AudioClipId id, bool oneShotsOnly) {
    int n = 0;
    for (const auto& e : audio.Events())
        if (e.clip == AudioClipIdName(id) && (!oneShotsOnly || e.kind == engine::AudioEventKind::OneShot)) ++n;
    return n;
}

inline std::string SavedRecord() { return engine::ReadFile(PlayerData::GetFilePath()).value_or(""); }

// Error and warning lines so far, one per line.
inline std::string Problems(engine::log::ScopedCapture& log) {
    std::string out;
    for (const auto& line : log.sink().Lines())
        if (line.level >= engine::log::Level::Warning) out += line.text + "\n";
    return out;
}

// The ad facade's calls that start with one of `prefixes` ("ShowRewardedAd:"), oldest first.
inline std::vector<std::string> FacadeCalls(std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> out;
    for (const std::string& call : AdvertisementManager::Instance()->calls)
        for (std::string_view prefix : prefixes)
            if (call.rfind(prefix, 0) == 0) {
                out.push_back(call);
                break;
            }
    return out;
}

// What every game-scene fixture starts with, in this order: the log capture, a fresh data folder, the
// template root and the world with recorded audio (a world service); and the frame loop over it at 1/60 s. The fixtures add
// their systems (physics, UI pass, tweens) after these.
class GameSceneTestBase : public ::testing::Test {
public:  // case tables reach the fixture's parts
    static constexpr double kFrame = 1.0 / 60;

    explicit GameSceneTestBase(const std::filesystem::path& templateRoot) : templateRoot_(templateRoot) {}

    void Frame() { world.Tick(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::string SavedRecord() const { return game_test::SavedRecord(); }
    // Error and warning lines so far, one per line (the tests expect none unless they say so).
    std::string Problems() { return game_test::Problems(log); }

    engine::log::ScopedCapture log;
    engine::ScopedDataFolder folder;
    engine::Template::ScopedRoot templateRoot_;
    engine::World world;
    engine::NullAudioBackend& nullAudio = *engine::AudioSystem::Install(world, /*headless=*/true).NullBackend();
};

// A fresh data folder and a world with recorded audio, physics and tweens, ticked at 1/60 s. The
// fixture sets `camera` (MakeMainCamera) before the pointer helpers are used; each helper injects one
// pointer event at a world point and runs a frame.
class WorldTest : public ::testing::Test {
protected:
    using Vec2 = engine::Vec2;

    void Frame() { world.Tick(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    Vec2 Screen(Vec2 p) const { return camera->WorldToScreen(p); }
    void Down(Vec2 p) {
        world.input().InjectPointerDown(Screen(p));
        Frame();
    }
    void MoveTo(Vec2 p) {
        world.input().InjectPointerMove(Screen(p));
        Frame();
    }
    void Up(Vec2 p) {
        world.input().InjectPointerUp(Screen(p));
        Frame();
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void DragSteps(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        Up(to);
    }

    engine::ScopedDataFolder folder;
    engine::World world;
    engine::NullAudioBackend& nullAudio = *engine::AudioSystem::Install(world, /*headless=*/true).NullBackend();
    engine::Physics2D& physics = engine::Physics2D::Install(world);
    engine::TweenManager& tweens = engine::TweenManager::Install(world);
    engine::Camera* camera = nullptr;
};

}  // namespace game_test
