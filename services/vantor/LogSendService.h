#pragma once
// The queue of envelopes on their way to the collector. Records are queued from any thread; every
// 15 s a worker posts what waits as one batch. After an answer exactly the envelopes of that batch
// leave the queue (by uuid), so envelopes queued meanwhile are neither lost nor sent twice. At each
// game stop the queue moves into the SDK pool ("Request_Queue", written with the pool file); at each
// continue it comes back. The queue keeps the newest 101 envelopes; what the limit drops is counted
// and logged. With no collector set, envelopes stay queued and saved, and the log says so once.
//
// Records made at the stop (the session record) are queued and saved first, then posted at once on a
// thread of their own (SendNow); an accepted one leaves the queue and the saved copy, any other
// outcome leaves it for the next batch.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "services/vantor/LogWrapper.h"
#include "services/vantor/VEvent.h"
#include "services/vantor/VQueue.h"

namespace Vantor {

class RepeatAction;

class LogSendService {
public:
    static constexpr size_t kQueueSize = 100;  // holds at most kQueueSize + 1
    static constexpr int64_t kFlushMillis = 15'000;
    static constexpr const char* kPoolKey = "Request_Queue";

    // Made at the first use of the run; it starts (restores the saved queue, schedules the flush,
    // follows the host's stop and continue) at the first queued record.
    static LogSendService& Instance();
    // After-first-scene hook: starts the service at once, so what the last run saved goes out within
    // a few frames even when this run queues nothing new.
    static void Init() { Instance().EnsureStarted(); }

    void Enqueue(DataWrapper wrapper);
    // At a game stop: queued, the queue saved into the pool, then posted on a new thread.
    void SendNow(DataWrapper wrapper);

    // One batch of what waits (a worker; the periodic flush runs it).
    void FlushQueue();
    // Game stop: the queue into the pool (merged by uuid with what is saved there).
    void SaveRequest();
    // Game continue (and start): the saved envelopes back into the queue, after what is queued.
    void LoadRequests();

    std::vector<DataWrapper> Queued() const { return waitingQueue_.ToList(); }
    size_t QueuedCount() const { return waitingQueue_.Count(); }
    // Envelopes the limit dropped in this run.
    size_t DroppedCount() const { return dropped_.load(std::memory_order_acquire); }

    // Waits (at most `seconds`) for the posts of SendNow to end; true when none is left.
    bool WaitDirectPosts(double seconds);

    // Tests: an empty queue, not started, nothing in flight.
    static void Reset();

private:
    LogSendService() = default;
    void EnsureStarted();
    void Subscribe();
    // Takes the given uuids out of the queue and of the saved copy (under mutex_).
    void RemoveSent(const std::set<std::string>& uuids);
    void LogDrops();
    std::vector<DataWrapper> ReadSaved() const;
    void WriteSaved(const std::vector<DataWrapper>& envelopes);

    VLimitQueue<DataWrapper> waitingQueue_{kQueueSize};
    std::shared_ptr<RepeatAction> flushing_;
    std::atomic<bool> started_{false};
    std::mutex startMutex_;
    // Guards the moves between the queue and the saved copy and the set in flight.
    mutable std::mutex mutex_;
    std::set<std::string> inFlight_;
    std::atomic<size_t> dropped_{0};
    size_t droppedLogged_ = 0;  // under mutex_
    std::atomic<bool> noCollectorLogged_{false};
    VEvent::Id stopSubscription_ = 0, continueSubscription_ = 0;

    std::mutex postsMutex_;
    std::condition_variable postsDone_;
    int directPosts_ = 0;
};

}  // namespace Vantor
