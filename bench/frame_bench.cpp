// Frames of the loop, reported per frame and as a ratio to an empty world's frame measured in the
// same run:
//   BM_LevelFrame: a level's worth of synthetic scene (2000 objects, 500 behaviours with a small
//     OnUpdate, running tweens). Goal: under 0.5 ms per frame on one core.
//   BM_RealLevelFrame: Lv7Wc of the room table in the real game (gameplay screen, canvases, popup
//     layer), headless as the game runs it: the frame's UI pass (layout, pointer) included.
//   BM_RealLevelFrameWithDrawList: the same with the frame's draw list built (sprites, UI quads and
//     text), which a window's frame adds before the GPU. Goal for both: 12 000 frames per second.
//   BM_WorstFrameToWinPopup: the autoplayer wins Lv7Wc with the offscreen GL renderer; the slowest
//     frame after the level's first one through the win popup's opening and two seconds of it (the
//     first frame, which uploads the level's art, is reported apart; the start-up and the game scene's
//     load before it are not counted). Goal: no frame over 20 ms. The most main-thread CPU time of one
//     of those frames is reported beside it, which other processes on the machine do not inflate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <vector>

#include "bench/GameRun.h"
#include "engine/render/RenderSystem.h"
#include "gameplay/LevelProbe.h"

#include "engine/runtime/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

struct FrameLoad {
    int objects = 0;
    int behaviours = 0;
    int tweens = 0;
};

constexpr FrameLoad kLevelLoad{2000, 500, 3000};

// Nudges its object every frame, like a tool following the pointer.
class Wobble : public engine::Behaviour {
public:
    void OnUpdate() override {
        phase_ += engine::time::Delta();
        engine::Vec3 p = sceneObject()->localPosition();
        p.x += phase_ > 1 ? -0.001f : 0.001f;
        if (phase_ > 2) phase_ = 0;
        sceneObject()->SetLocalPosition(p);
    }

private:
    float phase_ = 0;
};

// A world filled with `load`: objects in small groups (a parent and its children, as templates
// make them), behaviours spread over them.
struct FrameWorld {
    engine::World world;
    std::vector<engine::SceneObject*> objects;
    int runningTweens = 0;

    explicit FrameWorld(const FrameLoad& load) {
        objects.reserve(static_cast<size_t>(load.objects));
        engine::SceneObject* group = nullptr;
        for (int i = 0; i < load.objects; ++i) {
            engine::SceneObject* o = engine::SceneObject::Create("object", i % 10 == 0 ? nullptr : group);
            if (i % 10 == 0) group = o;
            o->SetLocalPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
            objects.push_back(o);
        }
        const int stride = load.behaviours > 0 ? std::max(1, load.objects / load.behaviours) : 1;
        for (int i = 0; i < load.behaviours && !objects.empty(); ++i)
            objects[static_cast<size_t>(i * stride) % objects.size()]->AddComponent<Wobble>();
        runningTweens = StartTweens(load.tweens);
        world.Tick(kStep);  // OnStart happens here, outside the measured frames
    }

    // Endless yoyo moves spread over `objects`, as slides and popups run them; returns how many run.
    int StartTweens(int count) {
        if (count <= 0 || objects.empty()) return 0;
        engine::TweenManager& tweens = engine::TweenManager::Install(world);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* o = objects[static_cast<size_t>(i) % objects.size()];
            engine::Tween::Move(o, o->position() + engine::Vec3{3, 5, 0}, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
        }
        return tweens.PlayingCount();
    }
};

template <class Body>
double SecondsPerFrame(int frames, Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// The empty world's frame, measured once per run (before any other world exists): the best of a
// few batches.
double EmptyFrameSeconds() {
    static const double seconds = [] {
        FrameWorld empty(FrameLoad{});
        double best = 1e9;
        for (int batch = 0; batch < 5; ++batch)
            best = std::min(best, SecondsPerFrame(20000, [&] { empty.world.Tick(kStep); }));
        return best;
    }();
    return seconds;
}

void Report(benchmark::State& state, double seconds, const FrameWorld& w) {
    state.counters["us_per_frame"] = seconds * 1e6;
    state.counters["x_empty_frame"] = seconds / EmptyFrameSeconds();
    state.counters["objects"] = static_cast<double>(w.objects.size());
    state.counters["behaviours"] = static_cast<double>(w.world.behaviourCount());
    state.counters["tweens"] = w.runningTweens;
}

void BM_EmptyFrame(benchmark::State& state) {
    EmptyFrameSeconds();  // one world at a time: the baseline first
    FrameWorld w(FrameLoad{});
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) w.world.Tick(kStep);
    Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations()), w);
}
BENCHMARK(BM_EmptyFrame);

void BM_LevelFrame(benchmark::State& state) {
    EmptyFrameSeconds();
    FrameWorld w(kLevelLoad);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) w.world.Tick(kStep);
    Report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations()), w);
}
BENCHMARK(BM_LevelFrame);

constexpr double kGoalFrameUs = 1e6 / 12000;
constexpr double kGoalWorstFrameMs = 20;
double g_realFrameUs = 0, g_realDrawListFrameUs = 0, g_worstFrameMs = -1, g_firstFrameMs = -1, g_worstFrameCpuMs = -1;

void RealLevelFrames(benchmark::State& state, bool drawList, double& figure) {
    EmptyFrameSeconds();
    bench_game::GameRun run(bench_game::RunOptions::Level("Lv7Wc", false));
    if (!run.ok()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    if (auto* render = engine::RenderSystem::TryGet()) render->SetCountNullFrames(drawList);
    for (int i = 0; i < 120; ++i) run.Frame();  // the level's slide-in and first steps settle
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) run.Frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = seconds * 1e6;
    state.counters["x_empty_frame"] = seconds / EmptyFrameSeconds();
    state.counters["objects"] = static_cast<double>(run.app().world().objectCount());
    state.counters["behaviours"] = static_cast<double>(run.app().world().behaviourCount());
    figure = seconds * 1e6;
}

void BM_RealLevelFrame(benchmark::State& state) { RealLevelFrames(state, false, g_realFrameUs); }
BENCHMARK(BM_RealLevelFrame);

void BM_RealLevelFrameWithDrawList(benchmark::State& state) { RealLevelFrames(state, true, g_realDrawListFrameUs); }
BENCHMARK(BM_RealLevelFrameWithDrawList);

// CPU time of the calling thread: a frame's own work, apart from the time other processes take the core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void BM_WorstFrameToWinPopup(benchmark::State& state) {
    double worst = 0, first = 0, worstCpu = 0;
    uint64_t worstFrame = 0, frames = 0;
    for (auto _ : state) {
        bench_game::GameRun run(bench_game::RunOptions::Level("Lv7Wc", true, true));
        if (!run.ok()) {
            state.SkipWithError(run.error().c_str());
            return;
        }
        uint64_t frame = 0;
        bool levelSeen = false;  // the start-up and the game scene's load come first
        // Through the win and two seconds of the popup (its opening tween and art).
        int after = 120;
        while (after > 0 && frame < 60 * 150) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            run.Frame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const double cpu = ThreadCpuMs() - cpuStart;
            ++frame;
            if (!levelSeen) {
                levelSeen = LevelProbe::FindLevel() != nullptr;
                if (levelSeen) first = std::max(first, ms);  // the level's first frame uploads its art
                continue;
            }
            if (ms > worst) {
                worst = ms;
                worstFrame = frame;
            }
            worstCpu = std::max(worstCpu, cpu);
            if (run.app().quitRequested) --after;
        }
        frames = frame;
    }
    state.counters["first_frame_ms"] = first;
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_frame_cpu_ms"] = worstCpu;
    state.counters["worst_frame_index"] = static_cast<double>(worstFrame);
    state.counters["frames"] = static_cast<double>(frames);
    g_worstFrameMs = worst;
    g_worstFrameCpuMs = worstCpu;
    g_firstFrameMs = first;
}
BENCHMARK(BM_WorstFrameToWinPopup)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (g_realFrameUs > 0)
        std::printf("Lv7Wc headless frame: %.1f us = %.0f frames per second (goal >= 12000: %s)\n", g_realFrameUs,
                    1e6 / g_realFrameUs, g_realFrameUs <= kGoalFrameUs ? "met" : "not met");
    if (g_realDrawListFrameUs > 0)
        std::printf("Lv7Wc frame with its draw list: %.1f us = %.0f frames per second\n", g_realDrawListFrameUs,
                    1e6 / g_realDrawListFrameUs);
    if (g_worstFrameMs >= 0)
        std::printf("slowest frame through the win popup (offscreen GL): %.1f ms (goal <= %.0f ms: %s), the most main-thread "
                    "CPU in one frame %.1f ms; the level's first frame %.1f ms\n",
                    g_worstFrameMs, kGoalWorstFrameMs, g_worstFrameMs <= kGoalWorstFrameMs ? "met" : "not met",
                    g_worstFrameCpuMs, g_firstFrameMs);
    benchmark::Shutdown();
    return 0;
}
