#pragma once
// Actions: units of SDK work on one global queue. Once per frame the scheduler (on the main thread)
// takes one action from the head: when it may run, it goes to a worker thread (VThreadPool) and
// leaves the queue; otherwise it goes back to the tail. So at most one action starts per frame, and
// with N actions waiting each is looked at about every N frames. Actions are made with make_shared.
//
//   std::make_shared<RepeatAction>([] { Flush(); }, 15'000)->Schedule();
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "services/vantor/VQueue.h"

namespace Vantor {

class VAction : public std::enable_shared_from_this<VAction> {
public:
    using Ptr = std::shared_ptr<VAction>;
    virtual ~VAction() = default;

    // The exception the action ended with, or none.
    virtual std::exception_ptr Exception() const = 0;
    // It ran successfully.
    virtual bool Done() const = 0;
    // Adds the action to the queue (any thread).
    void Schedule();
    // Takes the action out of the queue.
    virtual void Cancel();
    virtual void Invoke() = 0;
    virtual bool CanInvoke() = 0;

    static VQueue<Ptr>& ActionQueue();
    // Attaches SchedulerStep to the host's per-frame event (once).
    static void InitVAction();
    // One scheduler step; the host's per-frame event calls it.
    static void SchedulerStep();
    // Tests: empties the queue and detaches the scheduler.
    static void Reset();
};

// An action that may always start.
class StartAction : public VAction {
public:
    bool CanInvoke() override { return true; }
};

// Runs a callback; done when it returns, its exception kept (not done) when it throws.
class UnitAction : public StartAction {
public:
    explicit UnitAction(std::function<void()> action) : action_(std::move(action)) {}
    std::exception_ptr Exception() const override;
    bool Done() const override { return isDone_.load(std::memory_order_acquire); }
    void Invoke() override;

private:
    std::function<void()> action_;
    mutable std::mutex mutex_;
    std::exception_ptr exception_;
    std::atomic<bool> isDone_{false};
};

// Wraps another action and passes everything to it.
class ChainAction : public VAction {
public:
    explicit ChainAction(Ptr baseAction) : BaseAction(std::move(baseAction)) {}
    explicit ChainAction(std::function<void()> action) : BaseAction(std::make_shared<UnitAction>(std::move(action))) {}
    std::exception_ptr Exception() const override { return BaseAction->Exception(); }
    bool Done() const override { return BaseAction->Done(); }
    void Invoke() override { BaseAction->Invoke(); }
    bool CanInvoke() override { return BaseAction->CanInvoke(); }

    const Ptr BaseAction;
};

// May start once delayMillis have passed since it was made.
class DelayAction : public ChainAction {
public:
    DelayAction(Ptr baseAction, int64_t delayMillis);
    DelayAction(std::function<void()> action, int64_t delayMillis);
    bool CanInvoke() override;

    const int64_t createTime;  // on the monotonic clock (VTime::MonotonicMillis)
    const int64_t delayTime;
};

// May start once the SDK init has succeeded; while it has not (or failed), it stays queued.
class WaitInit : public ChainAction {
public:
    using ChainAction::ChainAction;
    bool CanInvoke() override;
};

// Runs its base on the main thread: at once there, else through the main-thread queue (one per frame).
class MainThreadAction : public ChainAction {
public:
    using ChainAction::ChainAction;
    void Invoke() override;
};

// Base of the timed actions: passes everything to its base.
class EndAction : public VAction {
public:
    explicit EndAction(Ptr baseAction) : BaseAction(std::move(baseAction)) {}
    std::exception_ptr Exception() const override { return BaseAction->Exception(); }
    bool Done() const override { return BaseAction->Done(); }
    void Invoke() override { BaseAction->Invoke(); }
    bool CanInvoke() override { return BaseAction->CanInvoke(); }

    const Ptr BaseAction;
};

// Runs its base, then again not before TimeSpan after the end of each run; the first run may come
// at once. It re-queues itself only after a run, so runs never overlap.
class RepeatAction : public EndAction {
public:
    RepeatAction(Ptr baseAction, int64_t timeSpanMillis);
    RepeatAction(std::function<void()> action, int64_t timeSpanMillis);
    bool CanInvoke() override;
    void Invoke() override;
    void Cancel() override;

    int64_t invokableTime() const { return invokableTime_.load(std::memory_order_acquire); }
    const int64_t TimeSpan;

private:
    std::atomic<int64_t> invokableTime_;
    std::atomic<bool> cancel_{false};
};

// Runs its base once, not before TimeSpan after it was made.
class ScheduleAction : public EndAction {
public:
    ScheduleAction(Ptr baseAction, int64_t timeSpanMillis);
    ScheduleAction(std::function<void()> action, int64_t timeSpanMillis);
    bool CanInvoke() override;
    void Invoke() override;
    void Cancel() override;

    const int64_t TimeSpan;

private:
    std::atomic<int64_t> invokableTime_;
    std::atomic<bool> cancel_{false};
};

}  // namespace Vantor
