// Start-up cost: wall time from loading the start-up scene to the first frame of "GameScene", run
// headless at a fixed 1/60 s step, so the bar's, the full bar's and the overlay's waits cost only
// the frames they span. Baseline: the same number of frames of an empty world, measured in the same
// run; the difference is what the start-up itself costs. Goal: under 200 ms per start-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CustomLocalization.h"
#include "core/GameRemoteConfigHandler.h"
#include "core/GameScenes.h"
#include "core/LoadSceneManager.h"
#include "core/Model.h"
#include "core/PlayerData.h"
#include "core/QDEventDispatcher.h"
#include "core/RemoteConfig.h"
#include "core/RoomDataTable.h"
#include "core/StartupAdCalls.h"
#include "engine/runtime/World.h"
#include "engine/storage/ScopedDataFolder.h"
#include "engine/tween/TweenManager.h"
#include "platform/AnalyticsService.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/RemoteConfigService.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kFrameLimit = 100000;
int g_startupFrames = 0;  // frames one start-up took; the baseline runs as many

// A first run of the game: nothing loaded, nothing saved.
void ResetRun() {
    CustomLocalization::Reset();
    RoomDataTable::instance.reset();
    PlayerData::current.reset();
    Model::Instance() = Model();
    QDEventDispatcher::Clears();
    GameRemoteConfigHandler::ResetStatics();
    RemoteConfig::ResetHandlerFactories();
    StartupAdCalls::Reset();
    platform::RemoteConfigService::Instance().Reset();
    platform::AnalyticsService::Instance().Reset();
    platform::MainThreadDispatcher::Clear();
    LoadSceneManager::Instance.Reset();
}

void BM_StartupToFirstGameSceneFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ResetRun();
        auto folder = std::make_unique<engine::ScopedDataFolder>();
        auto world = std::make_unique<engine::World>();
        engine::TweenManager::Install(*world);
        bool built = false;
        GameScenes::buildGameScene = [&](engine::Scene&) { built = true; };
        GameScenes::Register(*world);
        state.ResumeTiming();

        GameScenes::Start(*world);
        int frames = 0;
        while (!built && frames < kFrameLimit) {
            world->Tick(kStep);
            ++frames;
        }
        world->Tick(kStep);  // the first frame of the game scene
        ++frames;

        state.PauseTiming();
        if (!built) state.SkipWithError("GameScene was never loaded");
        g_startupFrames = frames;
        world.reset();
        folder.reset();
        GameScenes::buildGameScene = nullptr;
        state.ResumeTiming();
    }
    state.counters["frames"] = g_startupFrames;
}
BENCHMARK(BM_StartupToFirstGameSceneFrame)->Unit(benchmark::kMillisecond);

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
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedRealTime();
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
    auto startup = reporter.times.find("BM_StartupToFirstGameSceneFrame");
    auto empty = reporter.times.find("BM_EmptyWorldSameFrames");
    if (startup != reporter.times.end() && empty != reporter.times.end() && empty->second > 0) {
        std::printf("start-up to the first GameScene frame: %.2f ms over %d frames (goal < 200 ms)\n", startup->second,
                    g_startupFrames);
        std::printf("ratio start-up / empty world, same frames: %.2f; start-up's own cost %.2f ms\n",
                    startup->second / empty->second, startup->second - empty->second);
    }
    benchmark::Shutdown();
    return 0;
}
