#include "platform/MainThreadDispatcher.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/log/Assert.h"
#include "engine/runtime/World.h"

namespace platform {

namespace {

struct Pending {
    uint64_t postedFrame;
    double dueRealTime;
    std::function<void()> call;
};

// The waiting calls of one world, a service of it: they go with their world.
struct CallQueue {
    std::vector<Pending> items;
};

void Drain(engine::World& world, CallQueue& queue) {
    if (queue.items.empty()) return;
    const engine::FrameTime& now = world.time();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& item : queue.items)
        (item.postedFrame < now.frameCount && item.dueRealTime <= now.realtimeSinceStartup + 1e-9 ? due : later)
            .push_back(std::move(item));
    queue.items = std::move(later);
    // Calls posted by these calls land in the queue and wait for the next frame.
    for (auto& item : due) item.call();
}

CallQueue* CurrentQueue() {
    engine::World* world = engine::World::TryCurrent();
    return world ? world->TryGet<CallQueue>() : nullptr;
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> call, double delaySeconds) {
    engine::World* world = engine::World::TryCurrent();
    if (!TH_ASSERT(world, "MainThreadDispatcher::Post needs a World: create the engine::World before using a stand-in"))
        return;  // no frame would ever deliver it
    CallQueue* queue = world->TryGet<CallQueue>();
    if (!queue) {
        queue = &world->Emplace<CallQueue>();
        world->AddSystem(engine::Phase::Input, "platform-callbacks", [world, queue] { Drain(*world, *queue); });
    }
    queue->items.push_back({world->time().frameCount, world->time().realtimeSinceStartup + std::max(0.0, delaySeconds),
                            std::move(call)});
}

size_t MainThreadDispatcher::PendingCount() {
    const CallQueue* queue = CurrentQueue();
    return queue ? queue->items.size() : 0;
}

void MainThreadDispatcher::Clear() {
    if (CallQueue* queue = CurrentQueue()) queue->items.clear();
}

}  // namespace platform
