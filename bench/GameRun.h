#pragma once
// The real game inside a benchmark: a first run of the app as `tidyhome --headless ...` starts it
// (fresh data folder, nothing loaded or saved), driven frame by frame at the fixed 1/60 s step.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/GameSetup.h"
#include "core/CustomLocalization.h"
#include "core/GameManager.h"
#include "core/GameRemoteConfigHandler.h"
#include "core/LoadSceneManager.h"
#include "core/Model.h"
#include "core/PlayerData.h"
#include "core/QDEventDispatcher.h"
#include "core/RemoteConfig.h"
#include "core/RoomDataTable.h"
#include "core/StartupAdCalls.h"
#include "engine/scene/Template.h"
#include "engine/storage/ScopedDataFolder.h"
#include "platform/AdStandIn.h"
#include "platform/AnalyticsService.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/RemoteConfigService.h"
#include "services/Tracker.h"

namespace bench_game {

constexpr double kStep = app::App::kFixedStep;

// Forgets what an earlier run in this process loaded, templates included.
inline void ResetRun() {
    CustomLocalization::Reset();
    RoomDataTable::instance.reset();
    PlayerData::current.reset();
    Model::Instance() = Model();
    QDEventDispatcher::Clears();
    Tracker::ClearCalls();
    GameRemoteConfigHandler::ResetStatics();
    RemoteConfig::ResetHandlerFactories();
    StartupAdCalls::Reset();
    platform::AdStandIn::Get().Reset();
    platform::RemoteConfigService::Instance().Reset();
    platform::AnalyticsService::Instance().Reset();
    platform::MainThreadDispatcher::Clear();
    LoadSceneManager::Instance.Reset();
    GameManager::SwitchGameState(GameState::Ready);
    engine::Template::ClearCache();
}

struct RunOptions {
    std::optional<std::string> level;  // --level
    bool autoplay = false;             // --autoplay
    bool gpu = false;                  // the offscreen GL renderer, as a window draws (else headless)

    static RunOptions Start(bool gpu) {
        RunOptions o;
        o.gpu = gpu;
        return o;
    }
    static RunOptions Level(std::string name, bool autoplay, bool gpu = false) {
        RunOptions o;
        o.level = std::move(name);
        o.autoplay = autoplay;
        o.gpu = gpu;
        return o;
    }
};

// One run of the game; the constructor does what `tidyhome` does before its first frame.
class GameRun {
public:
    explicit GameRun(const RunOptions& run) {
        ResetRun();
        app::AppOptions options;
        options.headless = true;
        options.dataDir = folder_.Path();
        options.level = run.level;
        options.autoplay = run.autoplay;
        if (run.gpu) {
            // The offscreen renderer; its capture is never due.
            options.screenshot = folder_.Path() / "never.png";
            options.screenshotAt = 1e9;
        }
        app_ = std::make_unique<app::App>(options);
        ok_ = app::InstallGame(*app_, error_) && app_->SetUp(error_);
    }
    ~GameRun() { app_.reset(); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    app::App& app() { return *app_; }
    void Frame() { app_->Frame(kStep); }
    bool InScene(const char* name) {
        const engine::Scene* scene = app_->world().activeScene();
        return scene && scene->name() == name;
    }

private:
    engine::ScopedDataFolder folder_;
    std::unique_ptr<app::App> app_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace bench_game
