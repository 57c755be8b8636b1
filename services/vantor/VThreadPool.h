#pragma once
// The SDK's worker threads: jobs run in submission order on the first free worker. A job's
// exception is caught and logged; nothing reaches the submitter.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Vantor {

class VThreadPool {
public:
    static constexpr int kWorkers = 2;

    // Made on first use and never destroyed (a job may still be running when the process ends).
    static VThreadPool& Instance();

    explicit VThreadPool(int workers = kWorkers);
    ~VThreadPool();
    // Drops the queued jobs, cancels the SDK's web requests and waits for the running jobs; later
    // submissions are dropped. The app calls it at the end of the run.
    void Shutdown();
    VThreadPool(const VThreadPool&) = delete;
    VThreadPool& operator=(const VThreadPool&) = delete;

    void Submit(std::function<void()> job);
    // Blocks until no job is queued or running (tests, shutdown).
    void WaitIdle();
    int workerCount() const { return static_cast<int>(threads_.size()); }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace Vantor
