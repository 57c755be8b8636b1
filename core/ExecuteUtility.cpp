/*
 * Runs a callback later, as a routine started on a caller component. Each public method checks the
 * caller, then moves its callables into one of the coroutines, which waits once and runs the
 * action if there is one. The coroutines take their callables by value, so these live in the
 * coroutine frame during the wait.
 */
#include "core/ExecuteUtility.h"

#include "engine/runtime/Routine.h"

namespace {

engine::Routine AfterSeconds(float time, std::function<void()> action) {
    co_await engine::Seconds(time);
    if (action) action();
}

engine::Routine AfterFrame(std::function<void()> action) {
    co_await engine::NextFrame();
    if (action) action();
}

engine::Routine WhenTrue(std::function<bool()> condition, std::function<void()> action) {
    co_await engine::Until(std::move(condition));
    if (action) action();
}

}  // namespace

engine::RoutineHandle ExecuteUtility::ExecuteAfterSeconds(engine::Behaviour* caller, float time,
                                                          std::function<void()> action) {
    // Without a caller there is nothing to run the routine: the handle is empty and the action is
    // dropped.
    if (!caller) return {};
    return caller->StartRoutine(AfterSeconds(time, std::move(action)));
}

engine::RoutineHandle ExecuteUtility::ExecuteNextFrame(engine::Behaviour* caller, std::function<void()> action) {
    if (!caller) return {};
    return caller->StartRoutine(AfterFrame(std::move(action)));
}

engine::RoutineHandle ExecuteUtility::ExecuteWithCondition(engine::Behaviour* caller, float /*time*/,
                                                           std::function<bool()> condition,
                                                           std::function<void()> action) {
    if (!caller) return {};
    // Calling an empty std::function throws, so a missing condition is replaced by one that
    // already holds.
    if (!condition) condition = [] { return true; };
    return caller->StartRoutine(WhenTrue(std::move(condition), std::move(action)));
}
