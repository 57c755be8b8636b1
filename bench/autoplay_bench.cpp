// The autoplayer playing the step-list test level (tests/gameplay/fixtures/steplist) from its start to
// its win report, headless at the fixed step: simulated frames per wall second, and the frame's cost as
// a ratio to an empty world's frame (physics and tweens installed) measured in the same run.
// Goal: at least 5000 simulated frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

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
    std::unique_ptr<engine::AudioSystem> audio = engine::AudioSystem::Init(/*headless=*/true);
    engine::World world;
    PlayWorld() {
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

}  // namespace

BENCHMARK_MAIN();
