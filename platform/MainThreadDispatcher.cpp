#include "platform/MainThreadDispatcher.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>
#include <vector>

#include "engine/runtime/World.h"

namespace platform {

namespace {

struct Pending {
    uint64_t postedFrame;
    double dueRealTime;
    std::function<void()> call;
};

struct State {
    engine::World* world = nullptr;  // the world whose frames drain the queue
    std::vector<Pending> queue;
};

State& GetState() {
    static State state;
    return state;
}

// Lives inside the installed system: when the world drops its systems, the queue forgets that world.
struct InstallToken {
    explicit InstallToken(engine::World* w) : world(w) {}
    InstallToken(const InstallToken&) = delete;
    InstallToken& operator=(const InstallToken&) = delete;
    engine::World* world;
    ~InstallToken() {
        State& state = GetState();
        if (state.world == world) {
            state.world = nullptr;
            state.queue.clear();
        }
    }
};

void Drain() {
    State& state = GetState();
    if (state.queue.empty()) return;
    const engine::FrameTime& now = state.world->time();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& item : state.queue)
        (item.postedFrame < now.frameCount && item.dueRealTime <= now.realtimeSinceStartup + 1e-9 ? due : later)
            .push_back(std::move(item));
    state.queue = std::move(later);
    // Calls posted by these calls land in the queue and wait for the next frame.
    for (auto& item : due) item.call();
}

void EnsureInstalled(engine::World& world) {
    State& state = GetState();
    if (state.world == &world) return;
    state.queue.clear();
    state.world = &world;
    auto token = std::make_shared<InstallToken>(&world);
    world.AddSystem(engine::Phase::Input, "platform-callbacks", [token] { Drain(); });
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> call, double delaySeconds) {
    engine::World* world = engine::World::TryCurrent();
    assert(world && "MainThreadDispatcher::Post needs a World: create the engine::World before using a stand-in");
    EnsureInstalled(*world);
    State& state = GetState();
    state.queue.push_back({world->time().frameCount, world->time().realtimeSinceStartup + std::max(0.0, delaySeconds),
                           std::move(call)});
}

size_t MainThreadDispatcher::PendingCount() { return GetState().queue.size(); }

void MainThreadDispatcher::Clear() { GetState().queue.clear(); }

}  // namespace platform
