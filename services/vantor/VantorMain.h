#pragma once
// Runs the SDK's init steps (VGenerics::GetInstances<IVInit>(), in order) one after the other on the
// host object. A step that throws ends the init as Failed: later steps do not run, OnInitComplete is
// not raised, and WaitInit actions never run in this run.
#include "services/vantor/ExecState.h"
#include "services/vantor/VEvent.h"

namespace Vantor {

class VantorMain {
public:
    // Any thread.
    static ExecState InitState();
    static bool InitComplete() { return InitState() == ExecState::Succeed; }
    // Main thread: raised once the last step has ended.
    static inline VEvent OnInitComplete;

    // Hook before the first scene loads: starts the init when it never ran or failed.
    static void Init();

    // Tests: back to NotStarted, no subscribers.
    static void Reset();
};

}  // namespace Vantor
