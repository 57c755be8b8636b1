/*
 * Moves queued actions to worker threads, one step per host frame event. SchedulerStep takes the
 * head of the queue and asks CanInvoke; a ready action has its Invoke run on the pool, an unready
 * one rejoins the queue. The timed and waiting kinds put their own test before that of the action
 * they wrap, so a chain is ready only when each layer agrees. Here SchedulerStep runs only through
 * the subscription made by InitVAction, so actions queued earlier just wait.
 */
#include "services/vantor/VAction.h"


#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "services/vantor/VGameObj.h"
#include "services/vantor/VSdkException.h"
#include "services/vantor/VThreadPool.h"
#include "services/vantor/VThreadService.h"
#include "services/vantor/VTime.h"
#include "services/vantor/VantorMain.h"

namespace Vantor {

namespace {
VEvent::Id g_schedulerSubscription = 0;
}

VQueue<VAction::Ptr>& VAction::ActionQueue() {
    static VQueue<Ptr>* const queue = new VQueue<Ptr>();  // used by workers until the process ends
    return *queue;
}

void VAction::Schedule() {
    Ptr self = weak_from_this().lock();
    if (TH_ASSERT(self, "VAction::Schedule: make actions with std::make_shared")) ActionQueue().Enqueue(std::move(self));
}

// Reaches an action only while it is queued. Once SchedulerStep has taken it out, Invoke still
// runs, which is why the timed kinds add a flag.
void VAction::Cancel() {
    if (Ptr self = weak_from_this().lock()) ActionQueue().Remove(self);
}

void VAction::InitVAction() {
    if (g_schedulerSubscription) return;
    g_schedulerSubscription = VGameObj::OnUpdateEvent.Subscribe(SchedulerStep);
}

void VAction::SchedulerStep() {
    std::optional<Ptr> action = ActionQueue().TryDequeue();
    if (!action || !*action) return;
    bool canInvoke = false;
    try {
        // The action has already left the queue here, so one whose CanInvoke throws is not tried
        // again.
        canInvoke = (*action)->CanInvoke();
    } catch (...) {
        TH_LOG_ERROR("Vantor: an action was dropped: ", ExceptionMessage(std::current_exception()));
        return;
    }
    if (canInvoke)
        VThreadPool::Instance().Submit([run = *action] { run->Invoke(); });
    else
        ActionQueue().Enqueue(std::move(*action));
}

void VAction::Reset() {
    ActionQueue().Clear();
    if (g_schedulerSubscription) VGameObj::OnUpdateEvent.Unsubscribe(g_schedulerSubscription);
    g_schedulerSubscription = 0;
}

std::exception_ptr UnitAction::Exception() const {
    std::lock_guard lock(mutex_);
    return exception_;
}

// The exception stays inside, so callers see a normal return and must ask Exception(). Neither
// result is cleared by a later run: under a RepeatAction, Done means that some run has succeeded.
void UnitAction::Invoke() {
    try {
        if (action_) action_();
        isDone_.store(true, std::memory_order_release);
    } catch (...) {
        std::lock_guard lock(mutex_);
        exception_ = std::current_exception();
    }
}

DelayAction::DelayAction(Ptr baseAction, int64_t delayMillis)
    : ChainAction(std::move(baseAction)), createTime(VTime::MonotonicMillis()), delayTime(delayMillis) {}
DelayAction::DelayAction(std::function<void()> action, int64_t delayMillis)
    : ChainAction(std::move(action)), createTime(VTime::MonotonicMillis()), delayTime(delayMillis) {}

bool DelayAction::CanInvoke() {
    // Counts from construction, not from Schedule: made at 10000 with a delay of 500, it is ready
    // from 10500.
    return VTime::MonotonicMillis() >= createTime + delayTime && ChainAction::CanInvoke();
}

bool WaitInit::CanInvoke() { return VantorMain::InitState() == ExecState::Succeed && ChainAction::CanInvoke(); }

void MainThreadAction::Invoke() {
    if (VThreadService::IsMainThread()) {
        ChainAction::Invoke();
        return;
    }
    VThreadService::MainThreadActions().Enqueue(std::static_pointer_cast<MainThreadAction>(shared_from_this()));
}

RepeatAction::RepeatAction(Ptr baseAction, int64_t timeSpanMillis)
    : EndAction(std::move(baseAction)), TimeSpan(timeSpanMillis), invokableTime_(VTime::MonotonicMillis()) {}
RepeatAction::RepeatAction(std::function<void()> action, int64_t timeSpanMillis)
    : RepeatAction(std::make_shared<UnitAction>(std::move(action)), timeSpanMillis) {}

bool RepeatAction::CanInvoke() {
    return VTime::MonotonicMillis() >= invokableTime() && EndAction::CanInvoke();
}

void RepeatAction::Invoke() {
    if (cancel_.load(std::memory_order_acquire)) return;
    try {
        EndAction::Invoke();
    } catch (...) {
        TH_LOG_ERROR("Vantor: a repeated action failed: ", ExceptionMessage(std::current_exception()));
    }
    // Set before Schedule, because the scheduler may test the action as soon as it is queued. With
    // TimeSpan 15000, a run from 20000 to 23000 makes the next one possible at 38000.
    invokableTime_.store(VTime::MonotonicMillis() + TimeSpan, std::memory_order_release);
    // A Cancel landing between this test and Schedule leaves one queued entry, which the test at
    // the top of the next Invoke ends.
    if (!cancel_.load(std::memory_order_acquire)) Schedule();
}

void RepeatAction::Cancel() {
    // The flag goes first: if the removal did, a run in progress could queue itself again
    // afterwards.
    cancel_.store(true, std::memory_order_release);
    VAction::Cancel();
}

ScheduleAction::ScheduleAction(Ptr baseAction, int64_t timeSpanMillis)
    : EndAction(std::move(baseAction)), TimeSpan(timeSpanMillis),
      invokableTime_(VTime::MonotonicMillis() + timeSpanMillis) {}
ScheduleAction::ScheduleAction(std::function<void()> action, int64_t timeSpanMillis)
    : ScheduleAction(std::make_shared<UnitAction>(std::move(action)), timeSpanMillis) {}

bool ScheduleAction::CanInvoke() {
    return VTime::MonotonicMillis() >= invokableTime_.load(std::memory_order_acquire) && EndAction::CanInvoke();
}

void ScheduleAction::Invoke() {
    if (!cancel_.load(std::memory_order_acquire)) EndAction::Invoke();
}

void ScheduleAction::Cancel() {
    cancel_.store(true, std::memory_order_release);
    VAction::Cancel();
}

}  // namespace Vantor
