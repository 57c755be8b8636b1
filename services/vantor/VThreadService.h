#pragma once
// The bridge back to the main thread: MainThreadActions invoked on a worker wait here, and the host's
// per-frame event runs one of them per frame on the main thread.
#include <memory>
#include <optional>
#include <thread>

#include "services/vantor/HostServices.h"
#include "services/vantor/VQueue.h"

namespace Vantor {

class MainThreadAction;

class VThreadService : public IPioneerService {
public:
    // Records the calling thread as the main thread and attaches MainThreadStep to the host's
    // per-frame event (once).
    static void Init();
    static std::optional<std::thread::id> MainThreadId();
    static bool IsMainThread();
    static VQueue<std::shared_ptr<MainThreadAction>>& MainThreadActions();
    // Runs at most one queued main-thread action.
    static void MainThreadStep();
    // Tests: forgets the main thread, empties the queue, detaches the step.
    static void Reset();

    // The thread that continues the game is the main thread from then on.
    void OnPreContinue() override;
};

}  // namespace Vantor
