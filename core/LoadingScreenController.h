#pragma once
// The overlay that covers a scene load: it hides the banner, waits kCoverSeconds, loads the scene
// asynchronously, frees unused cached assets, waits kSettleSeconds, shows the banner and hides itself.
#include <functional>
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

class LoadingScreenController : public engine::Behaviour {
public:
    TH_COMPONENT(LoadingScreenController)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kCoverSeconds = 0.75f;
    static constexpr float kSettleSeconds = 0.5f;

    bool triggerGarbageCollector = true;

    // Activates the overlay, hides the banner and starts the loading routine.
    void StartAnimating(const std::string& sceneName, std::function<void()> preLoadAction,
                        std::function<void()> postLoadAction);
    bool isLoading() const { return loading_; }

private:
    engine::Routine LoadSceneRoutine(std::string sceneName, std::function<void()> preLoadAction,
                                     std::function<void()> postLoadAction);
    bool loading_ = false;
};
