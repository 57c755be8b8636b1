#pragma once
// A few worker threads that decode images off the main thread, tasks taken in submission order.
// One per process (threads are the process's): tasks decode shared image data and reach no world.
// Tasks still queued when the process ends are dropped; running ones finish first.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::detail {

class DecodePool {
public:
    static DecodePool& Instance();
    ~DecodePool();
    void Submit(std::function<void()> task);
    size_t workerCount() const { return workerLimit_; }

private:
    DecodePool();
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;  // started on the first tasks, up to workerLimit_
    size_t workerLimit_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace engine::detail
