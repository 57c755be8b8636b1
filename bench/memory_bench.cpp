// Peak memory of the real game in a window, against what a window costs before the game draws anything.
// Peak resident size is per process, so each case is a child process of its own, and its peak is the
// kernel's figure for it (the maximum resident size wait4 reports):
//   floor:  an empty window with its OpenGL context (the engine's window, as the game opens it), frames
//           that only clear and swap, nothing drawn (this program);
//   engine: the engine's renderer on that window (GL backend, shaders) drawing empty frames (this program);
//   home:   `tidyhome --frames 600`: the start-up and the home screen, ten seconds;
//   level:  `tidyhome --level Lv7Wc --autoplay`: the start-up and the level won by the built-in player;
//   frames: the same level in this program's own window loop, on through two seconds of the win popup,
//           for its slowest frame from the level's second one (the frame's own work, without the wait
//           for the next 60th of a second) and the most main-thread CPU time of one frame.
// Goal: the game's peak in a window under 130 MiB. Needs a display: xvfb-run -a build/release/bench/memory_bench
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <filesystem>
#include <vector>

#include "app/App.h"
#include "app/GameSetup.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/World.h"
#include "engine/storage/ScopedDataFolder.h"
#include "gameplay/LevelProbe.h"

namespace {

constexpr double kGoalMiB = 130;
constexpr int kFloorFrames = 120;

long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0) return std::atol(line.c_str() + n);
    return -1;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A window asks its player for consent; the runs here answer it through the settings, as a player would.
std::string SettingsFile(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "bench_settings.json";
    std::ofstream(file) << R"({"consent": {"demoAnswer": "granted"}})";
    return file.string();
}

// What a child prints for its parent: one line of numbers.
void Report(double worstFrameMs, double worstCpuMs) {
    std::printf("peak_kb %ld rss_anon_kb %ld rss_file_kb %ld worst_frame_ms %.2f worst_cpu_ms %.2f\n",
                StatusKb("VmHWM:"), StatusKb("RssAnon:"), StatusKb("RssFile:"), worstFrameMs, worstCpuMs);
}

int Floor() {
    std::string error;
    auto window = engine::Window::Create({}, error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < kFloorFrames; ++i) {
        window->PumpEvents();
        window->Swap();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    Report(0, 0);
    return 0;
}

int EngineFloor() {
    engine::World world;
    engine::RenderSystem render;
    if (auto result = render.Init(engine::RenderMode::Window); !result) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    for (int i = 0; i < kFloorFrames; ++i) {
        render.window()->PumpEvents();
        world.Tick(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    Report(0, 0);
    return 0;
}

// The game in a window, frames paced at 60 per second as the windowed loop paces them.
int LevelFrames() {
    engine::ScopedDataFolder folder;
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.level = "Lv7Wc";
    options.autoplay = true;
    options.settings = SettingsFile(folder.Path());
    app::App game(options);
    std::string error;
    if (!app::InstallGame(game, error) || !game.SetUp(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    double worst = 0, worstCpu = 0;
    bool levelSeen = false;
    int after = 120;  // two seconds of the win popup after the result
    for (int frame = 0; frame < 60 * 150 && after > 0; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        if (game.platformPump) game.platformPump(game);
        game.Frame(app::App::kFixedStep);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (levelSeen) {
            worst = std::max(worst, ms);
            worstCpu = std::max(worstCpu, ThreadCpuMs() - cpuStart);
        }
        // Counted from the level's second frame: the start-up, the game scene's load and the level's
        // first frame (its art) come before, as in frame_bench.
        levelSeen = levelSeen || LevelProbe::FindLevel() != nullptr;
        if (game.quitRequested) --after;
        const auto budget = std::chrono::duration<double>(app::App::kFixedStep);
        const auto spent = std::chrono::steady_clock::now() - start;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    Report(worst, worstCpu);
    return 0;
}

struct Figures {
    long peakKb = -1;
    double worstMs = -1, worstCpuMs = -1;
};

// Runs `argv` (argv[0] the program) to its end; its peak resident size, and the frame figures it printed.
Figures RunChild(const std::vector<std::string>& args) {
    Figures f;
    int pipes[2];
    if (pipe(pipes) != 0) return f;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipes[1], STDOUT_FILENO);
        close(pipes[0]);
        close(pipes[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipes[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = read(pipes[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
    close(pipes[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return f;
    f.peakKb = usage.ru_maxrss;
    if (const size_t at = out.rfind("peak_kb "); at != std::string::npos) {
        long ignored = 0, anon = 0, file = 0;
        std::sscanf(out.c_str() + at, "peak_kb %ld rss_anon_kb %ld rss_file_kb %ld worst_frame_ms %lf worst_cpu_ms %lf",
                    &ignored, &anon, &file, &f.worstMs, &f.worstCpuMs);
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    // As app/main.cpp sets it for the game: freed texture copies go back to the system.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        const std::string mode = argv[2];
        if (mode == "floor") return Floor();
        if (mode == "engine") return EngineFloor();
        if (mode == "frames") return LevelFrames();
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::printf("memory_bench needs a display; run it as: xvfb-run -a %s\n", argv[0]);
        return 0;
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string game = (self.parent_path().parent_path() / "tidyhome").string();  // build/tidyhome
    engine::ScopedDataFolder folder;
    const std::string data = folder.Path().string();
    const std::string settings = SettingsFile(folder.Path());
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool game;
    };
    const Case cases[] = {
        {"empty window with its GL context, nothing drawn", {self.string(), "--child", "floor"}, false},
        {"the engine's renderer on it, empty frames", {self.string(), "--child", "engine"}, false},
        {"tidyhome --frames 600 (start-up, home screen)", {game, "--frames", "600", "--settings", settings, "--data-dir", data + "/home"}, true},
        {"tidyhome --level Lv7Wc --autoplay", {game, "--level", "Lv7Wc", "--autoplay", "--settings", settings, "--data-dir", data + "/level"}, true},
        {"the same level on through its win popup, in-process", {self.string(), "--child", "frames"}, true},
    };
    std::printf("%-54s %9s %14s %10s\n", "case", "peak MiB", "slowest frame", "most CPU");
    double gamePeak = 0;
    for (const Case& c : cases) {
        const Figures f = RunChild(c.args);
        if (f.peakKb < 0) {
            std::printf("%-54s failed\n", c.what);
            continue;
        }
        if (c.game) gamePeak = std::max(gamePeak, f.peakKb / 1024.0);
        std::printf("%-54s %9.1f", c.what, f.peakKb / 1024.0);
        if (c.game && f.worstMs >= 0) std::printf(" %11.1f ms %7.1f ms", f.worstMs, f.worstCpuMs);
        std::printf("\n");
    }
    std::printf("peak memory of the game in a window: %.1f MiB (goal < %.0f MiB: %s)\n", gamePeak, kGoalMiB,
                gamePeak > 0 && gamePeak < kGoalMiB ? "met" : "not met");
    return 0;
}
