// One frame of the loop with a level's worth of scene: 2000 objects, 500 behaviours with a small
// OnUpdate, and the running tweens. Reported per frame and as a ratio to an empty world's frame
// measured in the same run. Goal: under 0.5 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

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

}  // namespace

BENCHMARK_MAIN();
