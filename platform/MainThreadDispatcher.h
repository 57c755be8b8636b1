#pragma once
// Hands a stand-in's answers to the game on a later frame of the main thread, the way the outside
// SDKs deliver their callbacks: never inside the call that asked, always at the start of a frame
// (frame step 1), optionally after a delay of real time.
#include <cstddef>
#include <functional>

namespace platform {

class MainThreadDispatcher {
public:
    // Runs `call` in the first frame after the current one whose real time is at least
    // `delaySeconds` past now. The calls wait in the current world (a service of it) and are dropped
    // with it; with no world the call is refused (asserted) and never runs.
    static void Post(std::function<void()> call, double delaySeconds = 0);
    // Calls waiting to run.
    static size_t PendingCount();
    // Drops every waiting call (tests).
    static void Clear();
};

}  // namespace platform
