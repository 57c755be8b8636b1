#include "engine/render/detail/DecodePool.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace engine::detail {

DecodePool& DecodePool::Instance() {
    static DecodePool pool;
    return pool;
}

// Leaves a core to the main thread, which keeps building the scene meanwhile.
DecodePool::DecodePool()
    : workerLimit_(std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8) - 1) {}

DecodePool::~DecodePool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void DecodePool::Submit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        if (idle_ == 0 && workers_.size() < workerLimit_) workers_.emplace_back([this] { Work(); });
    }
    wake_.notify_one();
}

void DecodePool::Work() {
    // Below the main thread: on a busy machine the frame goes first; a decode it needs now it takes over.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (stopping_) return;
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace engine::detail
