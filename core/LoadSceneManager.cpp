/*
 * Publishes itself as the shared instance on creation and turns each request into a handover to
 * the overlay, which performs the actual load. The tweens are paused and the scene name recorded
 * before the overlay is looked up, so both happen on the direct load as well.
 */
#include "core/LoadSceneManager.h"

#include <utility>

#include "core/LoadingScreenController.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

void LoadSceneManager::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("loadingScreenController", loadingScreenController);
}

void LoadSceneManager::OnCreate() {
    Instance = this;
    engine::World::Current().DontDestroyOnLoad(gameObject());
    // The overlay stays hidden until StartAnimating activates it for a load.
    if (LoadingScreenController* overlay = loadingScreenController.get()) overlay->gameObject()->SetActive(false);
}

void LoadSceneManager::LoadScene(const std::string& sceneName, std::function<void()> preloadAction,
                                 std::function<void()> postLoadAction) {
    engine::log::Info("Loading scene " + sceneName);
    // Counted before the overlay check, so loads without a cover are included.
    ++loadRequests_;
    engine::TweenManager::Get().PauseAll();
    CurrentSceneName = sceneName;
    LoadingScreenController* overlay = loadingScreenController.get();
    if (!TH_ASSERT(overlay, "LoadSceneManager has no loadingScreenController: give it the overlay of the start-up scene")) {
        engine::World::Current().LoadScene(sceneName);  // no cover, but the game goes on
        // On this path neither preloadAction nor postLoadAction runs.
        return;
    }
    overlay->StartAnimating(sceneName, std::move(preloadAction), std::move(postLoadAction));
}
