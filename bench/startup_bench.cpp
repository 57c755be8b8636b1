// Start-up of the real game: wall time from setting up the app (engine systems, saved state, the
// start-up scene with its loading bar) to the end of the first frame of "GameScene" built from its
// templates and art, as `tidyhome --headless` runs it at the fixed 1/60 s step. A second case starts
// the offscreen GL renderer as a window would, so every texture is decoded and uploaded (skipped when
// no GL context can be had). Each start-up is a first one: templates are parsed again.
// Baseline: the same number of frames of an empty world, same run. Goal: under 80 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/GameRun.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenManager.h"

namespace {

using bench_game::kStep;
constexpr int kFrameLimit = 100000;
constexpr double kGoalMs = 80;
int g_startupFrames = 0;  // frames one start-up took; the baseline runs as many

void Startup(benchmark::State& state, bool gpu) {
    for (auto _ : state) {
        auto run = std::make_unique<bench_game::GameRun>(bench_game::RunOptions::Start(gpu));
        int frames = 0;
        while (run->ok() && !run->InScene("GameScene") && frames < kFrameLimit) {
            run->Frame();
            ++frames;
        }
        if (run->ok()) {
            run->Frame();  // the first frame of the game scene
            ++frames;
        }
        state.PauseTiming();
        const bool reached = run->ok() && run->InScene("GameScene");
        const std::string error = run->error();
        run.reset();
        state.ResumeTiming();
        if (!reached) {
            state.SkipWithError(error.empty() ? "GameScene was never loaded" : error.c_str());
            break;
        }
        g_startupFrames = frames;
    }
    state.counters["frames"] = g_startupFrames;
}

void BM_StartupToFirstGameSceneFrame(benchmark::State& state) { Startup(state, false); }
BENCHMARK(BM_StartupToFirstGameSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_StartupWithGpuUpload(benchmark::State& state) { Startup(state, true); }
BENCHMARK(BM_StartupWithGpuUpload)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_EmptyWorldSameFrames(benchmark::State& state) {
    const int frames = g_startupFrames > 0 ? g_startupFrames : 230;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::TweenManager::Install(*world);
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i) world->Tick(kStep);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_EmptyWorldSameFrames)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) times[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;  // in each benchmark's unit (ms here)
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto empty = reporter.times.find("BM_EmptyWorldSameFrames");
    for (const char* name : {"BM_StartupToFirstGameSceneFrame", "BM_StartupWithGpuUpload"}) {
        auto startup = reporter.times.find(name);
        if (startup == reporter.times.end()) continue;
        std::printf("%s: %.2f ms to the first GameScene frame over %d frames (goal < %.0f ms: %s)\n", name,
                    startup->second, g_startupFrames, kGoalMs, startup->second < kGoalMs ? "met" : "not met");
        if (empty != reporter.times.end() && empty->second > 0)
            std::printf("  ratio to an empty world over the same frames: %.2f; the start-up's own cost %.2f ms\n",
                        startup->second / empty->second, startup->second - empty->second);
    }
    benchmark::Shutdown();
    return 0;
}
