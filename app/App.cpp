#include "app/App.h"

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <system_error>
#include <thread>

#include "app/TerminalSink.h"
#include "engine/log/Assert.h"
#include "engine/log/FileSink.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"

namespace app {

namespace {

// The quit signal that arrived (SIGINT, SIGTERM), 0 while none did; set by the handler only.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int signal) {
    quitSignal = signal;
    // A second Ctrl-C while the quit path runs ends the process the default way.
    std::signal(signal, SIG_DFL);
}

// Routes SIGINT and SIGTERM into the run's normal quit path while it lives; the old handlers after.
class QuitSignals {
public:
    QuitSignals() {
        quitSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~QuitSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
    while (!services.empty()) services.pop_back();
    world_.reset();  // teardown hooks may still log
    if (fileSink_) {
        fileSink_->Flush();
        engine::log::RemoveSink(fileSink_);
    }
    if (stderrSink_) engine::log::RemoveSink(stderrSink_);
}

bool App::SetUp(std::string& error) {
    if (world_) return true;
    auto fail = [&](std::string why) {
        error = std::move(why);
        engine::log::Write(engine::log::Level::Error, error, engine::log::Audience::User);
        return false;
    };
    if (!stderrSink_) {
        stderrSink_ = std::make_shared<TerminalSink>(options_.verbose, std::make_shared<engine::log::StderrSink>());
        engine::log::AddSink(stderrSink_);
    }

    if (options_.dataDir) engine::DataFolder::Set(*options_.dataDir);
    const std::filesystem::path folder = engine::DataFolder::Path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return fail("cannot use the data folder " + folder.string());
    if (!fileSink_) {
        fileSink_ = std::make_shared<engine::log::FileSink>(folder / kLogFileName);
        if (!fileSink_->IsOpen()) return fail("cannot write the log file in " + folder.string());
        engine::log::AddSink(fileSink_);
    }
    engine::RemoveStaleTempFiles(folder);
    // Every option has its part (app::InstallGame installs them all); a run set up without one is a
    // mistake of the code that embeds App, refused rather than ignored.
    std::string missing;
    if (!options_.headless && !platformPump) missing = "a windowed run needs platformPump";
    else if (options_.level && !hooks.level) missing = "--level needs hooks.level";
    else if (options_.autoplay && !hooks.autoplay) missing = "--autoplay needs hooks.autoplay";
    else if (options_.screenshot && !hooks.screenshot) missing = "--screenshot needs hooks.screenshot";
    else if (options_.settings && !hooks.settings) missing = "--settings needs hooks.settings";
    if (!TH_ASSERT(missing.empty(), missing, ": install the game first (app::InstallGame)"))
        return fail(missing + ": the game is not installed");

    if (options_.script) {
        std::string why;
        script_ = InputScript::Load(*options_.script, why);
        if (!script_) return fail(why);
    }

    world_ = std::make_unique<engine::World>();
    TH_LOG_INFO("tidyhome starting", options_.headless ? " headless" : "", ", data folder ", folder.string());
    if (script_) script_->Install(*world_);

    std::string why;
    if (hooks.settings && options_.settings && !hooks.settings(*this, *options_.settings, why)) return fail(why);
    if (hooks.setUpGame && !hooks.setUpGame(*this, why)) return fail(why);
    if (hooks.level && options_.level && !hooks.level(*this, *options_.level, why)) return fail(why);
    if (hooks.autoplay && options_.autoplay && !hooks.autoplay(*this, why)) return fail(why);
    if (hooks.screenshot && options_.screenshot &&
        !hooks.screenshot(*this, *options_.screenshot, options_.screenshotAt, why))
        return fail(why);
    return true;
}

int App::Run() {
    std::string error;
    if (!SetUp(error)) {
        if (!stderrSink_) std::fprintf(stderr, "tidyhome: %s\n", error.c_str());
        return 2;
    }
    try {
        {
            QuitSignals signals;
            if (options_.headless)
                RunHeadless();
            else
                RunWindowed();
            if (quitSignal != 0)
                TH_LOG_INFO("tidyhome quitting on ", quitSignal == SIGINT ? "SIGINT" : "SIGTERM");
        }
        world_->SendAppQuit();
        TH_LOG_INFO("tidyhome stopped after ", world_->time().frameCount, " frames, ", world_->time().time,
                    " simulated seconds");
        // The services' teardown may still report (an autoplay cut short), so it happens before the code is read.
        while (!services.empty()) services.pop_back();
    } catch (const std::exception& e) {
        return Stopped(e.what());
    } catch (...) {
        return Stopped("an exception that is not a std::exception");
    }
    return exitCode;
}

int App::Stopped(std::string what) {
    constexpr size_t kMaxWhat = 300;  // the text may carry outside input
    if (what.size() > kMaxWhat) what = what.substr(0, kMaxWhat) + "...";
    TH_LOG_USER_ERROR("tidyhome stopped by an exception after ", world_->time().frameCount, " frames: ", what);
    // The world is in an unknown state: no quit hooks, no saves of game state; what is already
    // written down (preferences, the log) is kept.
    engine::Prefs::Instance().Flush();
    if (fileSink_) fileSink_->Flush();
    return kExceptionExitCode;
}

void App::Frame(double realDeltaSeconds) { world_->Tick(realDeltaSeconds); }

bool App::LimitReached() const {
    if (quitRequested || quitSignal != 0) return true;
    const engine::FrameTime& t = world_->time();
    if (options_.frames && t.frameCount >= *options_.frames) return true;
    if (options_.seconds && t.time + 1e-9 >= *options_.seconds) return true;
    return false;
}

void App::RunHeadless() {
    while (!LimitReached()) Frame(kFixedStep);
}

double App::WindowFrameSeconds(int targetFrameRate) {
    constexpr int kMaxRate = 60;
    return 1.0 / (targetFrameRate > 0 && targetFrameRate < kMaxRate ? targetFrameRate : kMaxRate);
}

void App::RunWindowed() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!LimitReached()) {
        const auto frameBudget = std::chrono::duration<double>(frameSeconds);
        platformPump(*this);
        if (quitRequested) break;
        const auto now = Clock::now();
        Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        if (platformPresent) platformPresent(*this);
        // Without vsync the loop would spin; hold it at the frame rate asked (60 at most).
        const auto spent = Clock::now() - now;
        if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
}

}  // namespace app
