// The autoplayer playing levels headless at the fixed step, as `tidyhome --headless --level L --autoplay`
// does: simulated frames per wall second after the level's load, and the frame's cost as a ratio to an
// empty world's frame (physics and tweens installed) measured in the same run.
//   BM_AutoplayRoomTableLevel: Lv7Wc of the room table in the real game (gameplay screen, UI, popups,
//     art, sounds); also the whole run from set-up to the result. Goals: 12 000 frames per second
//     after the load; the whole run under 120 ms.
//   BM_AutoplayStepListLevel: the step-list test level (tests/gameplay/fixtures/steplist) on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/GameRun.h"

#include "core/AudioManager.h"
#include "core/PlayerData.h"
#include "core/RoomDataTable.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/World.h"
#include "engine/scene/Template.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/BaseLvType1.h"
#include "tools/autoplay/Autoplayer.h"
#include "tools/autoplay/LevelLauncher.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
const std::filesystem::path kFixture = std::filesystem::path(TIDYHOME_SOURCE_DIR) / "tests/gameplay/fixtures/steplist";

// A headless world as the app sets it up for a level: physics, tweens, audio without a device.
struct PlayWorld {
    engine::ScopedDataFolder folder;
    engine::World world;
    PlayWorld() {
        engine::AudioSystem::Install(world, /*headless=*/true);
        engine::Physics2D::Install(world);
        engine::TweenManager::Install(world);
        PlayerData::current = std::make_shared<PlayerData>();
    }
    ~PlayWorld() { PlayerData::current.reset(); }
};

std::shared_ptr<const RoomDataTable> FixtureTable() {
    static const std::shared_ptr<const RoomDataTable> table = [] {
        std::string error;
        auto parsed = RoomDataTable::Parse(engine::ReadFile(kFixture / "room_table.json").value_or(""),
                                           "room_table.json", error);
        if (!parsed) engine::log::Error("autoplay_bench: " + error);
        return parsed;
    }();
    return table;
}

// The empty world's frame, measured once per run before any other world exists.
double EmptyFrameSeconds() {
    static const double seconds = [] {
        PlayWorld empty;
        constexpr int kFrames = 20000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) empty.world.Tick(kStep);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
    }();
    return seconds;
}

void BM_AutoplayStepListLevel(benchmark::State& state) {
    EmptyFrameSeconds();
    // The game's info lines are not built, as with the app's console.
    struct QuietLog {
        engine::log::Level previous = engine::log::MinLevel();
        QuietLog() { engine::log::SetMinLevel(engine::log::Level::Warning); }
        ~QuietLog() { engine::log::SetMinLevel(previous); }
    } quiet;
    engine::Template::ScopedRoot templates(kFixture / "templates");
    const auto table = FixtureTable();
    if (!table) {
        state.SkipWithError("the fixture room table does not load");
        return;
    }
    uint64_t frames = 0;
    double seconds = 0;
    int wins = 0;
    for (auto _ : state) {
        PlayWorld play;
        std::string error;
        const auto choice = autoplay::FindLevel(*table, "Kitchen:1", error);
        if (!choice || !autoplay::OpenStandalone(*choice, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        autoplay::Autoplayer player(play.world, {"Kitchen", 1});
        const auto start = std::chrono::steady_clock::now();
        uint64_t runFrames = 0;
        while (!player.done() && runFrames < 60 * 120) {
            play.world.Tick(kStep);
            ++runFrames;
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        frames += runFrames;
        seconds += elapsed;
        wins += player.result().result == "won";
    }
    state.counters["frames_per_second"] = static_cast<double>(frames) / seconds;
    state.counters["frames_per_run"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["x_empty_frame"] = seconds / static_cast<double>(frames) / EmptyFrameSeconds();
    state.counters["wins"] = wins;
}
BENCHMARK(BM_AutoplayStepListLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr double kGoalFramesPerSecond = 12000;
constexpr double kGoalWholeRunMs = 120;
std::map<std::string, double> g_figures;

void BM_AutoplayRoomTableLevel(benchmark::State& state) {
    EmptyFrameSeconds();
    uint64_t frames = 0;
    double playSeconds = 0, wholeSeconds = 0;
    int wins = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto run = std::make_unique<bench_game::GameRun>(bench_game::RunOptions::Level("Lv7Wc", true));
        if (!run->ok()) {
            state.SkipWithError(run->error().c_str());
            return;
        }
        const auto loaded = std::chrono::steady_clock::now();
        uint64_t runFrames = 0;
        while (!run->app().quitRequested && runFrames < 60 * 120) {
            run->Frame();
            ++runFrames;
        }
        const auto end = std::chrono::steady_clock::now();
        wins += run->app().exitCode == 0 && run->app().quitRequested;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
        frames += runFrames;
        playSeconds += std::chrono::duration<double>(end - loaded).count();
        wholeSeconds += std::chrono::duration<double>(end - start).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames_per_second"] = static_cast<double>(frames) / playSeconds;
    state.counters["frames_per_run"] = static_cast<double>(frames) / n;
    state.counters["load_ms"] = (wholeSeconds - playSeconds) / n * 1e3;
    state.counters["whole_run_ms"] = wholeSeconds / n * 1e3;
    state.counters["x_empty_frame"] = playSeconds / static_cast<double>(frames) / EmptyFrameSeconds();
    state.counters["wins"] = wins;
    g_figures["fps"] = static_cast<double>(frames) / playSeconds;
    g_figures["whole"] = wholeSeconds / n * 1e3;
}
BENCHMARK(BM_AutoplayRoomTableLevel)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (g_figures.count("fps"))
        std::printf("Lv7Wc autoplay: %.0f simulated frames per second after the load (goal >= %.0f: %s); "
                    "whole run %.1f ms (goal < %.0f ms: %s)\n",
                    g_figures["fps"], kGoalFramesPerSecond, g_figures["fps"] >= kGoalFramesPerSecond ? "met" : "not met",
                    g_figures["whole"], kGoalWholeRunMs, g_figures["whole"] < kGoalWholeRunMs ? "met" : "not met");
    benchmark::Shutdown();
    return 0;
}
