#pragma once
// The force-update check: once per run, after the SDK init completed, compares the A/B versions
// with the app's version and shows the update prompt (OK-only below the minimum version, OK-and-
// cancel below the target version). The prompt survives scene loads.
#include "engine/runtime/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

class VantorPopupForceUpdate;

class CorePopupForceUpdate : public engine::Behaviour {
public:
    TH_COMPONENT(CorePopupForceUpdate)

    // After-first-scene hook: the check runs when the SDK init completes.
    static void Init();
    // The prompt shown in this run, or null.
    static VantorPopupForceUpdate* Shown();
    // Tests: the check may run again.
    static void Reset();

protected:
    void OnCreate() override;

private:
    engine::Routine Check();
};
