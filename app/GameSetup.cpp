#include "app/GameSetup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>

#include "app/App.h"
#include "app/ComponentLinks.h"
#include "core/AppDisplaySettings.h"
#include "core/GameManager.h"
#include "core/GameScenes.h"
#include "core/RoomDataTable.h"
#include "core/PopupSystem.h"
#include "core/UIManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplatePreloader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/BoundedJson.h"
#include "meta/StorePage.h"
#include "platform/ads/AdmobSdk.h"
#include "platform/ads/LevelPlaySdk.h"
#include "platform/AdvertisingIdClient.h"
#include "platform/AttributionSdk.h"
#include "platform/ConsentSdk.h"
#include "services/QDInternetReachabilityVerifier.h"
#include "platform/RemoteConfigService.h"
#include "services/CorePopupForceUpdate.h"
#include "services/vantor/AnalyticConfig.h"
#include "services/vantor/LogSendService.h"
#include "services/vantor/PlayTimeCheckService.h"
#include "services/vantor/RetentionCheckService.h"
#include "services/vantor/VAction.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VFile.h"
#include "services/vantor/VPlayerInfoRepo.h"
#include "services/vantor/VThreadService.h"
#include "services/vantor/VantorMain.h"
#include "services/vantor/VantorSettings.h"
#include "tools/autoplay/Autoplayer.h"
#include "tools/autoplay/LevelLauncher.h"
#include <nlohmann/json.hpp>
#include "engine/storage/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/Screenshot.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/GamePlayScreen.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// "GameScene": the game's scene template when there is one, else the popup layer alone.
void BuildGameScene(engine::Scene&) {
    for (const char* path : {"scenes/GameScene", "popups/PopupSystem"}) {
        if (!engine::Resources::Exists("templates/" + std::string(path) + ".json")) continue;
        if (auto result = engine::Template::Instantiate(path); !result)
            TH_LOG_ERROR("GameScene: ", path, " did not load: ", result.ErrorText());
        return;
    }
    TH_LOG_ERROR("GameScene: no scene template found");
}

bool SetUpGame(App& app, std::string& /*error*/) {
    engine::World& world = app.world();
    if (auto* render = engine::RenderSystem::TryGet()) render->AttachToWorld();
    engine::Physics2D::Install(world);
    engine::TweenManager::Install(world);
    // World services: they go after the world's objects, whose teardown hooks may still play or hide things.
    engine::UiSystem::Install(world);
    engine::AudioSystem::Install(world, app.options().headless);
    // Popups and overlays load ahead, one template per frame once the start-up is over, so
    // opening one later builds from parsed files and ready art instead of loading it in that frame.
    // With a GPU their textures also decode on workers and upload, one per frame, before they show.
    struct Preload {
        engine::TemplatePreloader templates;
        std::deque<std::shared_ptr<engine::Texture>> uploads;
    };
    auto preload = std::make_shared<Preload>();
    for (const char* folder : {"popups", "overlays"}) preload->templates.AddFolder(folder);
    engine::RenderSystem* render = engine::RenderSystem::TryGet();
    if (render && render->backend().drawsPixels()) {
        preload->templates.onAsset = [raw = preload.get()](std::string_view reference, const std::shared_ptr<void>& asset) {
            if (reference.substr(0, 4) != "spr:") return;
            const auto& texture = std::static_pointer_cast<engine::Sprite>(asset)->texture();
            if (!texture || texture->dirtyRect().empty()) return;
            if (auto* r = engine::RenderSystem::TryGet()) texture->QueueDecode(texture->filterLinear ? r->backend().artDivisor : 1);
            raw->uploads.push_back(texture);
        };
    }
    app.services.push_back(preload);
    std::weak_ptr<Preload> weakPreload = preload;
    world.AddSystem(engine::Phase::Animation, "preload", [weakPreload, &world] {
        auto p = weakPreload.lock();
        const engine::Scene* scene = world.activeScene();
        if (!p || !scene || scene->name() == GameScenes::kStartupSceneName) return;
        if (!p->templates.done()) {
            p->templates.Step();
            return;
        }
        while (!p->uploads.empty()) {
            std::shared_ptr<engine::Texture> texture = p->uploads.front();
            if (texture->decodePending()) return;  // next frame
            p->uploads.pop_front();
            if (texture->dirtyRect().empty()) continue;  // drawn meanwhile
            if (auto* r = engine::RenderSystem::TryGet()) r->backend().Upload(*texture);
            return;  // one upload per frame
        }
    });
    if (!GameScenes::buildGameScene) GameScenes::buildGameScene = BuildGameScene;
    GameScenes::Register(world);

    // The publisher SDK starts itself at three load moments: before the splash screen ...
    Vantor::VFile::OnStart();
    Vantor::VDeviceInfoRepo::Init();
    // ... before the first scene loads ...
    Vantor::VantorMain::Init();
    GameScenes::Start(world);
    // ... and once it has loaded (outside a frame the start-up scene is in place at once).
    Vantor::VThreadService::Init();
    Vantor::VAction::InitVAction();
    Vantor::VPlayerInfoRepo::Init();
    Vantor::LogSendService::Init();
    Vantor::PlayTimeCheckService::Init();
    Vantor::RetentionCheckService::Init();
    Vantor::AnalyticConfigs::AssignEvent();
    CorePopupForceUpdate::Init();
    return true;
}

// Writes the screenshot after the frame that reaches second `at`, then ends a run that has no other
// limit (an autoplay run goes on to its result). A run that ends before `at`, or a file that cannot be
// written, exits 1 with the reason.
bool ArrangeScreenshot(App& app, const std::filesystem::path& file, std::optional<double> at, std::string&) {
    auto done = std::make_shared<bool>(false);
    const bool stopAfter = !app.options().frames && !app.options().seconds && !app.options().autoplay;
    const double when = at.value_or(0.0);
    app.world().AddSystem(engine::Phase::Render, "screenshot", [&app, file, when, done, stopAfter] {
        if (*done || app.world().time().time + 1e-9 < when) return;
        *done = true;
        if (engine::Screenshot::Write(file.string())) {
            TH_LOG_INFO("Screenshot written to ", file.string(), " at ", app.world().time().time, " s");
        } else {
            TH_LOG_USER_ERROR("Screenshot could not be written to ", file.string());
            app.exitCode = 1;
        }
        if (stopAfter) app.quitRequested = true;
    });
    // At the end of the run: a screenshot never taken is a failure, not a silent success.
    app.services.push_back(std::shared_ptr<void>(nullptr, [&app, file, when, done](void*) {
        if (*done) return;
        TH_LOG_USER_ERROR("--screenshot ", file.string(), ": the run ended at ", app.world().time().time,
                     " s, before --at ", when, "; nothing was written");
        app.exitCode = 1;
    }));
    return true;
}

// --settings FILE: one JSON object with a section per stand-in or service, e.g.
//   {"remoteConfig": {"mode": "demo", "file": "remote_config.json", "fetchDelaySeconds": 0.5},
//    "vantor": {"abTestingHost": "https://ab.example.com", "collectorHost": "https://collector.example.com"},
//    "attribution": {"devKey": "...", "appId": "..."}, "advertisingId": {"limitAdTracking": false},
//    "ads": {"mode": "demo", "fillSeconds": 1, "adSeconds": 2}}
bool ApplySettings(App&, const std::filesystem::path& file, std::string& error) {
    const engine::JsonReadResult read = engine::ReadBoundedJsonFile(file);
    if (!read) {
        error = "the settings file " + read.error;
        return false;
    }
    const nlohmann::json& settings = read.value;
    if (!settings.is_object()) {
        error = "the settings file " + file.string() + " is not a JSON object";
        return false;
    }
    for (const auto& [key, value] : settings.items()) {
        if (key == "remoteConfig") {
            std::string why;
            if (!platform::RemoteConfigService::Instance().ApplySettings(value, why)) {
                error = "settings \"remoteConfig\": " + why;
                return false;
            }
        } else if (key == "store") {
            std::string why;
            if (!StorePage::ApplySettings(value, why)) {
                error = "settings \"store\": " + why;
                return false;
            }
        } else if (key == "attribution") {
            std::string why;
            if (!platform::AttributionSdk::Instance().ApplySettings(value, why)) {
                error = "settings \"attribution\": " + why;
                return false;
            }
        } else if (key == "consent") {
            std::string why;
            if (!platform::ConsentSdk::Instance().ApplySettings(value, why)) {
                error = "settings \"consent\": " + why;
                return false;
            }
        } else if (key == "reachability") {
            std::string why;
            if (!QDInternetReachabilityVerifier::ApplySettings(value, why)) {
                error = "settings \"reachability\": " + why;
                return false;
            }
        } else if (key == "advertisingId") {
            std::string why;
            if (!platform::AdvertisingIdClient::Instance().ApplySettings(value, why)) {
                error = "settings \"advertisingId\": " + why;
                return false;
            }
        } else if (key == "ads") {
            // Both simulated ad networks answer the same way.
            std::string why;
            if (!platform::admob::AdmobSdk::Get().script.ApplySettings(value, why) ||
                !platform::levelplay::LevelPlaySdk::Get().script.ApplySettings(value, why)) {
                error = "settings \"ads\": " + why;
                return false;
            }
        } else if (key == "vantor") {
            std::string why;
            if (!Vantor::VantorSettings::Apply(value, why)) {
                error = "settings \"vantor\": " + why;
                return false;
            }
        } else {
            TH_LOG_WARNING("Settings: unknown section \"", key, "\" ignored");
        }
    }
    return true;
}

// The display settings last applied to the window (none yet: values no setting takes).
struct DisplayApplied {
    int vSyncCount = -2;
    int targetFrameRate = -2;
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
};

// Applies what the game asked of the display (the start-up asks for vsync off, 60 frames per second and
// portrait) whenever it changed: the window's vsync and the loop's frame time. The window is portrait
// already; a landscape request is logged and left.
void ApplyDisplaySettings(App& app, engine::Window* window, DisplayApplied& applied) {
    if (applied.vSyncCount == AppDisplaySettings::vSyncCount &&
        applied.targetFrameRate == AppDisplaySettings::targetFrameRate &&
        applied.orientation == AppDisplaySettings::orientation)
        return;
    applied = {AppDisplaySettings::vSyncCount, AppDisplaySettings::targetFrameRate, AppDisplaySettings::orientation};
    if (window) window->SetVSync(applied.vSyncCount > 0);
    app.frameSeconds = App::WindowFrameSeconds(applied.targetFrameRate);
    const bool portrait = applied.orientation == ScreenOrientation::Portrait ||
                          applied.orientation == ScreenOrientation::PortraitUpsideDown ||
                          applied.orientation == ScreenOrientation::AutoRotation;
    TH_LOG_INFO("Display: vsync ", applied.vSyncCount > 0 ? "on" : "off", ", at most ",
                std::lround(1.0 / app.frameSeconds), " frames per second, ",
                portrait ? "portrait" : "landscape asked, the window stays portrait");
}

// --level and --autoplay: the level the run went straight to, shared by the two hooks.
struct LevelRun {
    std::optional<autoplay::LevelChoice> choice;
};

// --level NAME ("ROOM:N" or a level script's class): the level of the room table. The game starts as
// it always does, and its game scene opens on the gameplay screen with that level in place of the home
// screen, so every choice of the end-of-level popups (replay, revive, skip, home, next) goes where it
// goes in the game. A level whose template does not load stops the start with the file and its errors.
bool OpenLevel(App& app, LevelRun& run, const std::string& name, std::string& error) {
    const RoomDataTable* table = RoomDataTable::Instance();
    if (!table) {
        error = "--level " + name + ": the room table did not load";
        return false;
    }
    run.choice = autoplay::FindLevel(*table, name, error);
    if (!run.choice) return false;
    if (const std::vector<engine::TemplateError> errors = engine::Template::Check(run.choice->templatePath);
        !errors.empty()) {
        error = "--level " + name + ": its level template does not load: " + errors.front().ToString();
        if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more in the log)";
        return false;
    }
    const autoplay::LevelChoice choice = *run.choice;
    GameManager::showHomeScreen = [choice](UIManager& ui) {
        autoplay::MakeCurrent(choice);
        if (!ui.ActiveScreen<GamePlayScreen>()) TH_LOG_USER_ERROR("--level: the game scene has no gameplay screen");
    };
    // The game's own first screen again after the run (a later run in this process starts at home).
    app.services.push_back(std::shared_ptr<void>(nullptr, [](void*) { GameManager::showHomeScreen = nullptr; }));
    return true;
}

// --autoplay: plays the level; at its end prints the result's JSON line and stops the run. A run cut
// short by --frames or --seconds ends as stuck.
bool StartAutoplay(App& app, LevelRun& run, std::string& error) {
    if (!run.choice) {
        error = "--autoplay needs --level NAME, the level to play";
        return false;
    }
    autoplay::Autoplayer::Options options;
    options.room = LevelTypeName(run.choice->room);
    options.index = run.choice->index;
    auto player = std::make_shared<autoplay::Autoplayer>(app.world(), options);
    player->onDone = [&app](const autoplay::Result& result) {
        std::printf("%s\n", autoplay::JsonLine(result).c_str());
        std::fflush(stdout);
        if (result.result != "won") app.exitCode = 1;
        app.quitRequested = true;
    };
    // Services go newest first, before the world: the guard reports a run still going, then the player goes.
    app.services.push_back(player);
    std::weak_ptr<autoplay::Autoplayer> weak = player;
    app.services.push_back(std::shared_ptr<void>(nullptr, [weak](void*) {
        if (auto running = weak.lock()) running->Abort();
    }));
    return true;
}

}  // namespace

bool InstallGame(App& app, std::string& error) {
    LinkComponents();
    const AppOptions& options = app.options();
    auto render = std::make_shared<engine::RenderSystem>();
    engine::RenderMode mode = options.screenshot ? engine::RenderMode::Offscreen
                              : options.headless ? engine::RenderMode::Null
                                                 : engine::RenderMode::Window;
    if (auto result = render->Init(mode); !result) {
        error = result.error;
        return false;
    }
    // Headless, nothing draws: the frame builds no draw list.
    if (mode == engine::RenderMode::Null) render->SetCountNullFrames(false);
    // Art decodes on worker threads as it loads, so that a capture's frame or a level's mask read finds
    // it ready. A window decodes art when it is first drawn instead (its frames leave it out until then,
    // and popups load theirs ahead below): it holds no pixels of art it has not shown.
    engine::Texture::SetDecodeAhead(mode != engine::RenderMode::Window);
    app.services.push_back(render);
    // Only a player at a window can answer the demo consent form.
    platform::ConsentSdk::Instance().SetDefaultDemoAnswer(mode == engine::RenderMode::Window
                                                              ? platform::ConsentSdk::DemoAnswer::Ask
                                                              : platform::ConsentSdk::DemoAnswer::Granted);
    if (auto* window = render->window(); window && !window->offscreen()) {
        auto display = std::make_shared<DisplayApplied>();
        app.platformPump = [window, display](App& a) {
            ApplyDisplaySettings(a, window, *display);
            if (!window->PumpEvents()) a.quitRequested = true;
        };
    } else if (!options.headless) {
        // Offscreen capture in real time: nothing to pump, the frame rate still holds.
        auto display = std::make_shared<DisplayApplied>();
        app.platformPump = [display](App& a) { ApplyDisplaySettings(a, nullptr, *display); };
    }
    app.hooks.setUpGame = SetUpGame;
    app.hooks.screenshot = ArrangeScreenshot;
    app.hooks.settings = ApplySettings;
    auto run = std::make_shared<LevelRun>();
    app.hooks.level = [run](App& a, const std::string& name, std::string& why) { return OpenLevel(a, *run, name, why); };
    app.hooks.autoplay = [run](App& a, std::string& why) { return StartAutoplay(a, *run, why); };
    return true;
}

}  // namespace app
