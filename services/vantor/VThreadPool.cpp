/*
 * Workers and callers share one mutex, which guards the queue, the running count and the stop
 * flag. Submit appends a job and wakes one worker; Work takes jobs from the front and runs them
 * with the lock released. wake_ signals work or a stop, idle_ signals that nothing is left to wait
 * for. Nothing here clears stopping_ once it is set, so a pool that was shut down cannot be
 * started again.
 */
#include "services/vantor/VThreadPool.h"

#include <exception>

#include "engine/log/Log.h"
#include "services/vantor/HttpRequest.h"
#include "services/vantor/VSdkException.h"

namespace Vantor {

VThreadPool& VThreadPool::Instance() {
    static VThreadPool* const pool = new VThreadPool();
    return *pool;
}

VThreadPool::VThreadPool(int workers) {
    for (int i = 0; i < (workers < 1 ? 1 : workers); ++i) threads_.emplace_back([this] { Work(); });
}

VThreadPool::~VThreadPool() { Shutdown(); }

void VThreadPool::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        jobs_.clear();
    }
    HttpRequest::CancelAll();
    wake_.notify_all();
    // A job may itself call Shutdown; its worker is skipped here because a thread cannot join
    // itself.
    for (auto& thread : threads_)
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    idle_.notify_all();
}

void VThreadPool::Submit(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void VThreadPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (jobs_.empty() && running_ == 0) || stopping_; });
}

void VThreadPool::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        try {
            job();
        } catch (...) {
            TH_LOG_ERROR("Vantor: a background job failed: ", ExceptionMessage(std::current_exception()));
        }
        // Destroys the job's captures while the lock is free and running_ still counts the job, so
        // a destructor may call Submit, and WaitIdle does not report idle before the captures are
        // gone.
        job = nullptr;
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace Vantor
