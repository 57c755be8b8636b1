/*
 * Carries analytics envelopes from the threads that make them to the collector, by way of an
 * in-memory queue and a saved copy in the SDK pool. The first queued record, or Init, starts the
 * service: the saved copy is restored, a repeating flush is scheduled, and the stop and continue
 * handlers are attached on the main thread. A stop can move envelopes into the saved copy while
 * their post is still running, so an accepted post is struck from both places. Where both locks
 * are needed, startMutex_ is taken before mutex_, and neither is held during a post.
 */
#include "services/vantor/LogSendService.h"

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"
#include "services/vantor/VAction.h"
#include "services/vantor/VDataPool.h"
#include "services/vantor/VGameObj.h"
#include "services/vantor/VLogText.h"
#include "services/vantor/VSdkException.h"
#include "services/vantor/VThreadService.h"
#include "services/vantor/VantorSettings.h"

namespace Vantor {

namespace {
std::set<std::string> UuidsOf(const std::vector<DataWrapper>& envelopes) {
    std::set<std::string> uuids;
    for (const auto& envelope : envelopes) uuids.insert(envelope.uuid);
    return uuids;
}
}  // namespace

LogSendService& LogSendService::Instance() {
    static LogSendService* const service = new LogSendService();  // workers use it until the process ends
    return *service;
}

// Double-checked start: the first test keeps later calls free of the lock, the second stops a
// thread that waited on startMutex_ from starting the service again.
void LogSendService::EnsureStarted() {
    if (started_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(startMutex_);
    if (started_.load(std::memory_order_acquire)) return;
    // The restore comes before the caller's own record is queued, so at a start the saved
    // envelopes stand ahead of the new one.
    LoadRequests();
    flushing_ = std::make_shared<RepeatAction>([this] { FlushQueue(); }, kFlushMillis);
    flushing_->Schedule();
    // The host's events belong to the main thread; a record queued on a worker subscribes from there.
    std::make_shared<MainThreadAction>([this] { Subscribe(); })->Invoke();
    // Set last, so a thread that sees true also sees the restored queue; others wait on
    // startMutex_ until then.
    started_.store(true, std::memory_order_release);
}

void LogSendService::Subscribe() {
    // An id of 0 means "not subscribed"; a repeated call would otherwise attach the handlers
    // twice.
    if (stopSubscription_) return;
    stopSubscription_ = VGameObj::OnGameStop.Subscribe([this] { SaveRequest(); });
    continueSubscription_ = VGameObj::OnGameContinue.Subscribe([this] { LoadRequests(); });
}

void LogSendService::Enqueue(DataWrapper wrapper) {
    EnsureStarted();
    // EnqueueDropsOldest returns true when the new envelope pushed out the oldest one. mutex_ is
    // not held here, which is why the count of drops is atomic.
    if (waitingQueue_.EnqueueDropsOldest(std::move(wrapper))) dropped_.fetch_add(1, std::memory_order_acq_rel);
}

void LogSendService::SendNow(DataWrapper wrapper) {
    // A stop that starts the service does not reach its own stop handler: the queue (what the start
    // restored, and this record) is saved here.
    Enqueue(wrapper);
    SaveRequest();
    {
        // Marks the record as being posted. Should the game continue before the answer comes,
        // LoadRequests puts the saved copy back into the queue, and without the mark FlushQueue
        // would post it a second time.
        std::lock_guard lock(mutex_);
        inFlight_.insert(wrapper.uuid);
    }
    {
        std::lock_guard lock(postsMutex_);
        // Counted before the thread exists, so a WaitDirectPosts called right after SendNow
        // already waits for this post.
        ++directPosts_;
    }
    // The envelope is moved only here, after its uuid was read above; the thread owns it and can
    // outlive the caller's stack frame.
    std::thread([this, envelope = std::move(wrapper)] {
        bool accepted = false;
        try {
            accepted = envelope.Send();
        } catch (...) {
            // No answer: the saved copy goes out with a later batch.
        }
        {
            std::lock_guard lock(mutex_);
            inFlight_.erase(envelope.uuid);
        }
        if (accepted) RemoveSent({envelope.uuid});
        // The count goes down after RemoveSent, so once WaitDirectPosts returns true the queue and
        // the saved copy already reflect the outcome.
        std::lock_guard lock(postsMutex_);
        --directPosts_;
        postsDone_.notify_all();
    }).detach();
}

bool LogSendService::WaitDirectPosts(double seconds) {
    std::unique_lock lock(postsMutex_);
    return postsDone_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return directPosts_ == 0; });
}

void LogSendService::FlushQueue() {
    LogDrops();
    if (VantorSettings::CollectorHost().empty()) {
        if (!noCollectorLogged_.exchange(true))
            TH_LOG_WARNING("Vantor: no analytics collector is set (settings \"vantor\".collectorHost); records stay "
                           "queued and saved");
        return;
    }
    std::vector<DataWrapper> batch;
    {
        // Only envelopes newly added to inFlight_ join the batch: with A, B and C queued and B
        // being posted by SendNow, the batch is A and C. They stay in the queue until an answer
        // comes, so a failed post loses nothing.
        std::lock_guard lock(mutex_);
        for (auto& envelope : waitingQueue_.ToList())
            if (inFlight_.insert(envelope.uuid).second) batch.push_back(std::move(envelope));
    }
    if (batch.empty()) return;
    const std::set<std::string> uuids = UuidsOf(batch);
    bool answered = false;
    try {
        BatchWrapper(batch).Send();
        // Reached whenever the answer reads as a batch answer, even one that reports failures:
        // rejected envelopes leave the queue too and are not posted again.
        answered = true;
    } catch (...) {
        TH_LOG_WARNING(VLogText::Line("Vantor: a batch of " + std::to_string(batch.size()) +
                                          " records stays queued: ",
                                      ExceptionMessage(std::current_exception())));
    }
    {
        // The marks are cleared after a failure as well; an envelope left in inFlight_ would be
        // passed over by every later flush.
        std::lock_guard lock(mutex_);
        for (const auto& uuid : uuids) inFlight_.erase(uuid);
    }
    if (answered) RemoveSent(uuids);
}

// Takes mutex_ itself, which is not recursive, so callers must have released it.
void LogSendService::RemoveSent(const std::set<std::string>& uuids) {
    {
        std::lock_guard lock(mutex_);
        waitingQueue_.RemoveWhere([&](const DataWrapper& envelope) { return uuids.count(envelope.uuid) != 0; });
        std::vector<DataWrapper> saved = ReadSaved();
        const size_t before = saved.size();
        std::erase_if(saved, [&](const DataWrapper& envelope) { return uuids.count(envelope.uuid) != 0; });
        // Written back only when an envelope was really removed, so the pool text is left alone
        // when the batch was never saved.
        if (saved.size() != before) WriteSaved(saved);
    }
    // The file must not bring back what the collector has, should the process end now.
    VDataPool::Instance().SaveIfChanged();
}

void LogSendService::SaveRequest() {
    // Called before the lock is taken, because LogDrops locks mutex_ too.
    LogDrops();
    std::lock_guard lock(mutex_);
    std::vector<DataWrapper> saved = ReadSaved();
    std::set<std::string> known = UuidsOf(saved);
    // Empties the queue into the list, behind what was saved earlier. An envelope whose uuid is
    // already saved is left out, so repeated stops do not duplicate it.
    for (auto& envelope : waitingQueue_.Clear())
        if (known.insert(envelope.uuid).second) saved.push_back(std::move(envelope));
    // Applies the queue's limit to the merged list, oldest first: 60 saved and 50 queued make 110,
    // so the first 9 go and 101 remain. These drops are logged by a later LogDrops call.
    if (saved.size() > kQueueSize + 1) {
        const size_t drop = saved.size() - (kQueueSize + 1);
        saved.erase(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped_.fetch_add(drop, std::memory_order_acq_rel);
    }
    WriteSaved(saved);
}

void LogSendService::LoadRequests() {
    std::lock_guard lock(mutex_);
    if (!VDataPool::Instance().HasKey(kPoolKey)) return;
    std::set<std::string> known = UuidsOf(waitingQueue_.ToList());
    for (auto& envelope : ReadSaved())
        if (known.insert(envelope.uuid).second && waitingQueue_.EnqueueDropsOldest(std::move(envelope)))
            dropped_.fetch_add(1, std::memory_order_acq_rel);
    // The envelopes now live in the queue alone; ReadSaved takes "null" as an empty list because
    // it is not an array.
    VDataPool::Instance().PutText(kPoolKey, "null");
}

void LogSendService::LogDrops() {
    const size_t dropped = dropped_.load(std::memory_order_acquire);
    size_t newly = 0;
    {
        std::lock_guard lock(mutex_);
        if (dropped == droppedLogged_) return;
        newly = dropped - droppedLogged_;
        droppedLogged_ = dropped;
    }
    TH_LOG_WARNING("Vantor: the analytics queue was full (", kQueueSize + 1, " records): ", newly,
                   " of the oldest were dropped");
}

std::vector<DataWrapper> LogSendService::ReadSaved() const {
    std::vector<DataWrapper> envelopes;
    const std::optional<std::string> text = VDataPool::Instance().GetText(kPoolKey);
    if (!text) return envelopes;
    const engine::JsonReadResult read = engine::ParseBoundedJson(*text, "data/Sdk/Data.txt \"Request_Queue\"");
    if (!read) {
        TH_LOG_ERROR(VLogText::Line("Vantor: the saved analytics queue is not JSON: ", read.error));
        return envelopes;
    }
    if (!read.value.is_array()) return envelopes;
    // Entries that are not envelopes are skipped one by one, so a damaged entry does not cost the
    // others.
    for (const auto& item : read.value)
        if (auto envelope = DataWrapper::FromJson(item)) envelopes.push_back(std::move(*envelope));
    return envelopes;
}

void LogSendService::WriteSaved(const std::vector<DataWrapper>& envelopes) {
    if (envelopes.empty()) {
        VDataPool::Instance().PutText(kPoolKey, "null");
        return;
    }
    std::string text = "[";
    for (size_t i = 0; i < envelopes.size(); ++i) {
        if (i) text += ',';
        text += envelopes[i].ToJson();
    }
    text += ']';
    VDataPool::Instance().PutText(kPoolKey, std::move(text));
}

// Waits first, so that a post still running does not change the fresh state; the wait gives up
// after 10 seconds. The saved copy in the pool is left as it is.
void LogSendService::Reset() {
    LogSendService& service = Instance();
    service.WaitDirectPosts(10);
    std::lock_guard start(service.startMutex_);
    std::lock_guard lock(service.mutex_);
    service.waitingQueue_.Clear();
    if (service.flushing_) service.flushing_->Cancel();
    service.flushing_.reset();
    service.started_.store(false, std::memory_order_release);
    service.inFlight_.clear();
    service.dropped_.store(0);
    service.droppedLogged_ = 0;
    service.noCollectorLogged_.store(false);
    if (service.stopSubscription_) VGameObj::OnGameStop.Unsubscribe(service.stopSubscription_);
    if (service.continueSubscription_) VGameObj::OnGameContinue.Unsubscribe(service.continueSubscription_);
    service.stopSubscription_ = service.continueSubscription_ = 0;
}

}  // namespace Vantor
