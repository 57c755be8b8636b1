#pragma once
// The scene-load service: kept across scene loads, it pauses the running tweens and lets its overlay
// cover the load. The start-up scene must hold one.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

class LoadingScreenController;

class LoadSceneManager : public engine::Behaviour {
public:
    TH_COMPONENT(LoadSceneManager)
    void Fields(engine::FieldVisitor& visitor) override;

    // The last one created (a later one replaces it).
    static inline engine::Ref<LoadSceneManager> Instance;

    std::string CurrentSceneName;  // the scene last requested
    engine::Ref<LoadingScreenController> loadingScreenController;

    void LoadScene(const std::string& sceneName, std::function<void()> preloadAction = {},
                   std::function<void()> postLoadAction = {});
    // Scene loads requested through this manager (tests and diagnostics).
    int loadRequests() const { return loadRequests_; }

protected:
    void OnCreate() override;

private:
    int loadRequests_ = 0;
};
