#pragma once
// Routines that stop on the first exception. The engine already runs nested routines and waits to
// their end; RunToEnd adds what it does not do: the nested routine's exception comes back to the
// awaiting routine, so an outer routine can end on it.
//   co_await RunToEnd(step->Init());   // throws what the step threw
//   owner->StartRoutine(SeqWrap(Work(), [](std::exception_ptr e) { ... }));
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/runtime/Routine.h"
#include "services/vantor/HttpRequest.h"

namespace Vantor {

class SequenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class SequenceCancelException : public SequenceException {
public:
    SequenceCancelException() : SequenceException("the sequence was cancelled") {}
};

struct RunToEnd {
    explicit RunToEnd(engine::Routine routine) : routine_(std::move(routine)) {}

    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> caller) {
        if (!routine_) return false;
        child_ = engine::detail::StartNestedRoutine(routine_.Release());
        if (!child_ || child_->done) return false;
        caller.promise().wait = engine::RoutineWait{engine::WaitKind::Routine, 0, 0, {}, child_};
        return true;
    }
    void await_resume() const {
        if (child_ && child_->handle)
            if (auto error = child_->handle.promise().error) std::rethrow_exception(error);
        if (child_ && child_->stopped && !child_->done) throw SequenceCancelException();
    }

private:
    engine::Routine routine_;
    std::shared_ptr<engine::RoutineState> child_;
};

// Runs `routine` to its end; an exception inside it (or in a routine it runs with RunToEnd) ends it
// and goes to `dropOut`.
engine::Routine SeqWrap(engine::Routine routine, std::function<void(std::exception_ptr)> dropOut);

// The routines one after the other; the first exception ends the chain and is thrown on.
engine::Routine ChainSequence(std::vector<engine::Routine> routines);
// The routines together; ends when all have ended, then throws the first exception among them.
engine::Routine MultiSequence(std::vector<engine::Routine> routines);
// Waits `frames` frames.
engine::Routine WaitForFrame(int frames);
// Runs the request on a worker (as a scheduled action) and waits for its outcome; throws its exception.
engine::Routine HttpSequence(std::shared_ptr<HttpRequest> request);

}  // namespace Vantor
