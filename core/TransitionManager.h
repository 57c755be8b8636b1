#pragma once
// The one-second cover that hides a screen change: it shows with its sound, and after one second of
// game time it goes away and the change runs, so the new screen appears as the cover leaves.
// The cover must not be this component's own object (hiding it would stop the running wait).
#include <functional>

#include "engine/runtime/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

class TransitionManager : public engine::Behaviour {
public:
    TH_COMPONENT(TransitionManager)
    void Fields(engine::FieldVisitor& visitor) override { visitor.Field("objLoading", objLoading); }

    static constexpr float kCoverSeconds = 1.0f;

    // The full-screen cover.
    engine::Ref<engine::SceneObject> objLoading;

    // Calls are not merged: each waits on its own, and the first to finish hides the cover.
    void PlayTransition(std::function<void()> action = {});
    void DisableTransition();

protected:
    void OnStart() override { DisableTransition(); }

private:
    engine::Routine Cover(std::function<void()> action);
};
