// Tween manager cost: one update of 3000 move tweens on 3000 objects, against a plain loop that
// writes the same eased positions directly (the ratio is the manager's overhead).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

using namespace engine;

constexpr int kObjects = 3000;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kDuration = 2.0f;

// The scene each benchmark starts from. The world is a member, so it exists before the constructor
// body creates objects, and it lives as long as the raw pointers to them.
struct Field {
    World world;
    std::vector<SceneObject*> objects;
    std::vector<Vec3> from, to;
    Field() {
        for (int i = 0; i < kObjects; ++i) {
            objects.push_back(SceneObject::Create("item"));
            // A grid 60 wide and 50 high: object 125 starts at (5, 2, 0) and its target is (8, 7,
            // 0).
            from.push_back({static_cast<float>(i % 60), static_cast<float>(i / 60), 0});
            to.push_back(from.back() + Vec3{3, 5, 0});
            objects.back()->SetPosition(from.back());
        }
    }
};

void BM_PlainSetterLoop(benchmark::State& state) {
    Field f;
    double t = 0;
    for (auto _ : state) {
        t += kStep;
        // One cycle is 4 s, there and back. At t = 3 the phase is 1.5, so p is 0.5 on the way
        // back.
        double phase = std::fmod(t, 2.0 * kDuration) / kDuration;  // yoyo like the tweens
        float p = static_cast<float>(phase <= 1 ? phase : 2 - phase);
        float e = EaseValue(kDefaultEase, p);
        for (int i = 0; i < kObjects; ++i) f.objects[i]->SetPosition(Vec3::Lerp(f.from[i], f.to[i], e));
        // Makes the compiler treat the written positions as observed, so it can't drop the stores.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainSetterLoop);

void BM_TweenUpdate(benchmark::State& state) {
    Field f;
    // Installed before the first Move, which is given no manager of its own.
    TweenManager& tweens = TweenManager::Install(f.world);
    // Looping keeps all the tweens at work for any number of iterations; a single 2 s pass would
    // be over after about 120 updates.
    for (int i = 0; i < kObjects; ++i) Tween::Move(f.objects[i], f.to[i], kDuration).SetLoops(-1, LoopType::Yoyo);
    for (auto _ : state) {
        // Called directly instead of through World::Tick, so the rest of the world's tick stays
        // out of the measurement.
        tweens.Update(kStep, kStep);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TweenUpdate);

// Creating and killing a full load: the pools make this allocation-light after the first round.
void BM_TweenCreateAndKill(benchmark::State& state) {
    Field f;
    TweenManager& tweens = TweenManager::Install(f.world);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) Tween::Move(f.objects[i], f.to[i], kDuration);
        // Part of the timed work, and it lets each round start without the tweens of the last. No
        // update runs in between, so the tweens never advance.
        tweens.KillAll();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TweenCreateAndKill);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Leaves out aggregates such as mean and median. The adjusted time is per iteration in the
        // benchmark's own unit, so the two benchmarks in the ratio must keep the same one.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto base = reporter.times.find("BM_PlainSetterLoop");
    auto tween = reporter.times.find("BM_TweenUpdate");
    // A filter on the command line can leave either benchmark out, and then no ratio is printed.
    if (base != reporter.times.end() && tween != reporter.times.end() && base->second > 0)
        std::printf("ratio tween update / plain setter loop (%d objects): %.2f\n", kObjects, tween->second / base->second);
    benchmark::Shutdown();
    return 0;
}
