// The world's routines and delayed calls: starting, stopping, resuming them in their frame steps.
#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace engine {

// ---- routines -------------------------------------------------------------------------------------

namespace detail {
// Without a current world these four readings fall back to 0 instead of failing.
double ScaledTimeNow() { return World::TryCurrent() ? World::TryCurrent()->time().time : 0; }
double RealTimeNow() { return World::TryCurrent() ? World::TryCurrent()->time().realtimeSinceStartup : 0; }
uint64_t FrameCounter() { return World::TryCurrent() ? World::TryCurrent()->time().frameCount : 0; }
uint64_t FixedStepCounter() { return World::TryCurrent() ? World::TryCurrent()->time().fixedStepCount : 0; }
std::shared_ptr<RoutineState> StartNestedRoutine(Routine::Handle handle) {
    World* world = World::TryCurrent();
    if (!world) {
        // No state takes the coroutine over on this path, so its frame is freed before null is
        // returned.
        if (handle) handle.destroy();
        return nullptr;
    }
    return world->StartNested(handle);
}
}  // namespace detail

// The routine runs up to its first wait inside this call, so the returned handle may belong to one
// that has already finished. A refused start returns a default handle with id 0, which tests
// false.
RoutineHandle World::StartRoutine(Behaviour* owner, Routine routine) {
    if (!routine) return {};
    if (!owner || owner->IsDestroyed() || !owner->sceneObject() || !owner->sceneObject()->activeInHierarchy()) {
        TH_LOG_WARNING("StartRoutine: ", owner && owner->sceneObject() ? owner->sceneObject()->name() : "?",
                       " is inactive; the routine does not run");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->id = nextRoutineId_++;
    state->handle = routine.Release();
    RoutineEntry entry{Ref<Behaviour>(owner), state};
    // Listed before it runs, so code inside the routine can already be matched by the stop and
    // query methods. Resume gets the local entry because starts made while it runs may reallocate
    // the list.
    routines_.push_back(entry);
    Resume(entry);
    return {state->id};
}

// Starts a routine that another one awaits. It takes the owner of the routine being resumed and
// records that routine as its waiter, so that finishing can continue the waiter directly. With
// nothing being resumed, the state comes back already done.
std::shared_ptr<RoutineState> World::StartNested(Routine::Handle handle) {
    auto state = std::make_shared<RoutineState>();
    state->id = nextRoutineId_++;
    state->handle = handle;
    RoutineEntry entry{Ref<Behaviour>(resumingOwner_), state};
    if (!resumingOwner_) {
        TH_LOG_ERROR("A routine was awaited outside a running routine; it does not run");
        state->done = true;
        return state;
    }
    state->waiter = resumingState_;
    routines_.push_back(entry);
    Resume(entry);
    return state;
}

namespace {
// Only flags are set: a routine that is running now carries on to its next suspension and is
// skipped afterwards. The stop follows awaited children downwards, so stopping a parent also stops
// its child and grandchild, while stopping the grandchild leaves the other two.
void StopState(RoutineState& state) {
    state.stopped = true;
    if (state.handle && !state.done) {
        auto& wait = state.handle.promise().wait;
        if (wait.child) StopState(*wait.child);
    }
}
}  // namespace

void World::StopRoutine(Behaviour* owner, RoutineHandle handle) {
    for (auto& e : routines_)
        if (e.state->id == handle.id && e.owner.GetEvenIfDestroyed() == owner) StopState(*e.state);
}

// Entries whose owner reference no longer yields a pointer are stopped too, whichever behaviour
// asks.
void World::StopAllRoutines(Behaviour* owner) {
    for (auto& e : routines_)
        if (e.owner.GetEvenIfDestroyed() == owner || !e.owner.GetEvenIfDestroyed()) StopState(*e.state);
}

bool World::IsRoutineRunning(const Behaviour* owner, RoutineHandle handle) const {
    for (auto& e : routines_)
        if (e.state->id == handle.id && e.owner.GetEvenIfDestroyed() == owner) return !e.state->done && !e.state->stopped;
    return false;
}

size_t World::RunningRoutineCount(const Behaviour* owner) const {
    size_t n = 0;
    for (auto& e : routines_)
        if (e.owner.GetEvenIfDestroyed() == owner && !e.state->done && !e.state->stopped) ++n;
    return n;
}

// Decides for the ordinary and the end-of-frame pass, which must not resume each other's waits.
// FixedStep is false here because RunRoutines tests it itself.
bool World::RoutineReady(const RoutineState& state, bool endOfFrame) const {
    const RoutineWait& w = state.handle.promise().wait;
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::None: return true;
        // The 1e-9 absorbs rounding in the clock: a wait until 2.5 is met at 2.4999999999 instead
        // of a frame later.
        case WaitKind::Seconds: return time_.time + 1e-9 >= w.until;
        case WaitKind::RealSeconds: return time_.realtimeSinceStartup + 1e-9 >= w.until;
        case WaitKind::NextFrame: return time_.frameCount > w.frame;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::FixedStep: return false;
        case WaitKind::Until: return !w.predicate || w.predicate();
        // A child that finishes continues its waiter through ResumeWaiter; a child that was
        // stopped does not, so its waiter becomes ready through this check.
        case WaitKind::Routine: return !w.child || w.child->done || w.child->stopped;
    }
    return false;
}

// Runs the coroutine to its next wait or its end. The resuming owner and state are saved and put
// back because a routine may start others while it runs, and StartNested reads both to find its
// parent.
void World::Resume(RoutineEntry& entry) {
    auto state = entry.state;  // keep alive across the resume
    Behaviour* previousOwner = resumingOwner_;
    auto previousState = std::move(resumingState_);
    resumingOwner_ = entry.owner.GetEvenIfDestroyed();
    resumingState_ = state;
    // Cleared before resuming, so a wait found afterwards was set by this run and an old child is
    // not taken for a current one.
    state->handle.promise().wait = {};
    state->handle.resume();
    resumingOwner_ = previousOwner;
    resumingState_ = std::move(previousState);
    if (state->handle.done()) {
        state->done = true;
        // The exception is rethrown only to read its message. It goes no further, and the waiter
        // continues as after a normal finish.
        if (auto error = state->handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                TH_LOG_ERROR("Routine stopped by an exception: ", e.what());
            } catch (...) {
                TH_LOG_ERROR("Routine stopped by an unknown exception");
            }
        }
        ResumeWaiter(state);
    }
}

void World::ResumeWaiter(const std::shared_ptr<RoutineState>& finished) {
    auto waiter = finished->waiter.lock();
    if (!waiter || waiter->done || waiter->stopped || !waiter->handle) return;
    // Only a waiter suspended on this routine; one that is running now (the nested routine ended
    // without waiting) goes straight on by itself.
    const RoutineWait& w = waiter->handle.promise().wait;
    if (w.kind != WaitKind::Routine || w.child != finished) return;
    for (auto& e : routines_) {
        if (e.state != waiter) continue;
        RoutineEntry entry = e;  // copy: resuming may append entries
        Behaviour* owner = entry.owner.get();
        // The waiter's object may have become inactive while the child ran, so this is checked
        // again before resuming.
        if (!owner || !owner->sceneObject()->activeInHierarchy()) {
            StopState(*waiter);
            return;
        }
        Resume(entry);
        return;
    }
}

// Makes one pass over the entries present at its start. Routines started meanwhile have already
// run to their first wait inside Resume and are first examined in a later pass.
void World::RunRoutines(bool endOfFrame, bool fixedStep) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry entry = routines_[i];  // copy: resuming may append entries
        RoutineState& st = *entry.state;
        if (st.done || st.stopped) continue;
        Behaviour* owner = entry.owner.get();
        // Only the object's state counts, not the behaviour's enabled flag, so routines of a
        // disabled behaviour go on.
        if (!owner || !owner->sceneObject()->activeInHierarchy()) {
            StopState(st);
            continue;
        }
        bool ready;
        if (fixedStep) {
            const RoutineWait& w = st.handle.promise().wait;
            // For this wait, frame is compared with the fixed-step count: a wait holding 40 is
            // ready once the count reaches 41.
            ready = w.kind == WaitKind::FixedStep && w.frame < time_.fixedStepCount;
        } else {
            ready = RoutineReady(st, endOfFrame);
        }
        if (ready) Resume(entry);
    }
}

// ---- delayed calls --------------------------------------------------------------------------------

void World::AddInvoke(Behaviour* owner, const std::string& name, float delay, float repeat, std::function<void()> call) {
    if (!owner || !call) return;
    // A negative delay counts as 0, and a repeat of -1 marks a single call. The owner's id is
    // stored beside the reference so that entries can be matched without following it.
    invokes_.push_back({Ref<Behaviour>(owner), owner->id(), name, time_.time + std::max(0.0f, delay),
                        repeat > 0 ? repeat : -1.0, std::move(call)});
}

// Only marks entries; RunInvokes erases them after its loop, so a call may cancel itself or others
// without shifting the indices in use.
void World::CancelInvoke(const Behaviour* owner, const std::string* name) {
    if (!owner) return;
    for (auto& e : invokes_)
        if (e.ownerId == owner->id() && (!name || e.name == *name)) e.cancelled = true;
}

bool World::IsInvoking(const Behaviour* owner, const std::string* name) const {
    if (!owner) return false;
    for (auto& e : invokes_)
        if (!e.cancelled && e.ownerId == owner->id() && e.owner && (!name || e.name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        if (!invokes_[i].owner) {  // owner destroyed: the call is dropped
            invokes_[i].cancelled = true;
            continue;
        }
        if (invokes_[i].due > time_.time + 1e-9) continue;
        auto call = invokes_[i].call;  // the call may add invokes (reallocating the list)
        Behaviour* owner = invokes_[i].owner.get();
        const std::string hook = "delayed call \"" + invokes_[i].name + "\"";
        // Rescheduled before the call, so a cancel made inside it is not overwritten. Adding to
        // due rather than to the current time keeps the rhythm: due at 11 with repeat 0.5 gives
        // 11.5 and 12, even if a frame comes late. A late entry still runs once per pass.
        if (invokes_[i].repeat > 0)
            invokes_[i].due += invokes_[i].repeat;
        else
            invokes_[i].cancelled = true;
        // When the guarded call reports failure, all of this behaviour's entries with that name
        // are cancelled, so a failing repeat does not fail again every interval.
        if (!GuardHook(owner, hook, call)) CancelInvoke(owner, &invokes_[i].name);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                   invokes_.end());
}

}  // namespace engine
