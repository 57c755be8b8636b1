#pragma once
// The application: data folder, log sinks, the world and the frame loop.
//
// Headless runs advance a fixed step of 1/60 s as fast as the CPU allows. Windowed runs need the
// platform layer: it sets `platformPump` (events into engine::Input; may set quitRequested) and
// `platformPresent` (shows the frame), and the loop then advances by the real elapsed time.
// Both stop at --frames / --seconds or when quitRequested is set.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace engine::log {
class FileSink;
}

namespace app {

class App {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr const char* kLogFileName = "tidyhome.log";

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Data folder, log sinks, world, scripted input, game set-up. False with a message (also logged)
    // on a setup error; then Run returns 2.
    bool SetUp(std::string& error);
    // What Run returns when an exception escaped the frame loop.
    static constexpr int kExceptionExitCode = 3;

    // Sets up when not done yet, then runs frames until a limit or a quit. The exit code: 0 (or what
    // a game part set in exitCode), 2 for a setup error (printed to stderr), kExceptionExitCode when
    // an exception escaped a frame (logged, the preferences and the log flushed).
    int Run();
    // One frame of `realDeltaSeconds`.
    void Frame(double realDeltaSeconds);
    bool LimitReached() const;

    const AppOptions& options() const { return options_; }
    engine::World& world() { return *world_; }
    bool isSetUp() const { return world_ != nullptr; }

    // Windowed mode: installed by the platform layer before Run.
    std::function<void(App&)> platformPump;
    // Real seconds a windowed frame takes at least (the platform layer sets it from the display settings).
    double frameSeconds = kFixedStep;
    // A window's frame time for the asked frame rate: at most 60 frames per second; 60 when none is asked.
    static double WindowFrameSeconds(int targetFrameRate);
    std::function<void(App&)> platformPresent;
    bool quitRequested = false;
    // What Run returns after a run that set up (a game part may set it, e.g. a lost autoplay: 1).
    int exitCode = 0;

    // Game modules install themselves here (app::InstallGame); a used option whose hook is missing
    // is a set-up mistake (asserted). Each returns false with a reason in `error` to stop the start.
    struct Hooks {
        std::function<bool(App&, std::string& error)> setUpGame;  // scenes and the first scene load
        std::function<bool(App&, const std::string& level, std::string& error)> level;
        std::function<bool(App&, std::string& error)> autoplay;
        std::function<bool(App&, const std::filesystem::path& file, std::string& error)> settings;
        // Arranges the --screenshot capture at second `at` (the last frame when empty).
        std::function<bool(App&, const std::filesystem::path& file, std::optional<double> at, std::string& error)>
            screenshot;
    };
    Hooks hooks;

    // Parts of the run the game set-up keeps (the renderer, the preloader, the autoplayer, end-of-run
    // checks); released before the world, newest first. What the world's objects use (audio, UI,
    // physics, tweens) is a world service instead (World::Emplace), released after them.
    std::vector<std::shared_ptr<void>> services;

private:
    void RunHeadless();
    int Stopped(std::string what);
    void RunWindowed();

    AppOptions options_;
    std::shared_ptr<engine::log::Sink> stderrSink_;
    std::shared_ptr<engine::log::FileSink> fileSink_;
    std::unique_ptr<engine::World> world_;
    std::optional<InputScript> script_;
};

}  // namespace app
