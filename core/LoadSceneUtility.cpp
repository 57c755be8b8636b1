/*
 * Forwards static calls to the current LoadSceneManager, looked up on each call so that a
 * replacement is picked up. Loading needs a manager and ends the process without one, while asking
 * for the scene name just gives an empty string.
 */
#include "core/LoadSceneUtility.h"

#include <cstdlib>
#include <utility>

#include "core/LoadSceneManager.h"
#include "engine/log/Assert.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"

namespace {

LoadSceneManager& Manager() {
    LoadSceneManager* manager = LoadSceneManager::Instance.get();
    // Nothing can load a scene without it: ends the process in every build rather than touch null.
    if (!TH_ASSERT(manager, "No LoadSceneManager: the start-up scene must hold one (GameScenes::Register builds it)"))
        std::abort();
    return *manager;
}

}  // namespace

void LoadSceneUtility::LoadScene(const std::string& sceneName, std::function<void()> preLoadAction,
                                 std::function<void()> postloadAction) {
    Manager().LoadScene(sceneName, std::move(preLoadAction), std::move(postloadAction));
}

void LoadSceneUtility::ReloadCurrentScene() {
    engine::Scene* active = engine::World::Current().activeScene();
    // The active scene's name comes first because the manager's name is the last one requested,
    // which may not be active yet.
    LoadScene(active ? active->name() : CurrentSceneName());
}

std::string LoadSceneUtility::CurrentSceneName() {
    LoadSceneManager* manager = LoadSceneManager::Instance.get();
    return manager ? manager->CurrentSceneName : std::string();
}
