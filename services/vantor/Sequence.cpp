/*
 * Builds larger routines out of smaller ones, in a row, side by side or around an HTTP request,
 * and carries exceptions outwards to whoever awaits them. SeqWrap is where they stop, handed to a
 * callback.
 */
#include "services/vantor/Sequence.h"

#include <algorithm>
#include <functional>

namespace Vantor {

engine::Routine SeqWrap(engine::Routine routine, std::function<void(std::exception_ptr)> dropOut) {
    std::exception_ptr error;
    try {
        co_await RunToEnd(std::move(routine));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && dropOut) dropOut(error);
}

engine::Routine ChainSequence(std::vector<engine::Routine> routines) {
    // Each routine starts only after the one before it has ended, so those behind a failure never
    // run.
    for (auto& routine : routines) co_await RunToEnd(std::move(routine));
}

engine::Routine MultiSequence(std::vector<engine::Routine> routines) {
    std::vector<std::shared_ptr<engine::RoutineState>> running;
    for (auto& routine : routines)
        if (routine) running.push_back(engine::detail::StartNestedRoutine(routine.Release()));
    std::function<bool()> allEnded = [running] {
        // A stopped routine counts as ended; otherwise one that was stopped early would hold the
        // wait forever.
        return std::all_of(running.begin(), running.end(), [](const auto& state) { return !state || state->done || state->stopped; });
    };
    co_await engine::Until(std::move(allEnded));
    // "First" means first in the list, not first in time.
    for (const auto& state : running)
        if (state && state->handle)
            if (auto error = state->handle.promise().error) std::rethrow_exception(error);
}

engine::Routine WaitForFrame(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
}

engine::Routine HttpSequence(std::shared_ptr<HttpRequest> request) {
    request->Schedule();
    // A failed request ends the wait through its exception.
    std::function<bool()> ended = [request] { return request->Done() || request->Exception() != nullptr; };
    co_await engine::Until(std::move(ended));
    if (auto error = request->Exception()) std::rethrow_exception(error);
}

}  // namespace Vantor
