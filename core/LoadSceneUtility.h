#pragma once
// Static entry to scene loading; every load goes through LoadSceneManager::Instance.
#include <functional>
#include <string>

class LoadSceneUtility {
public:
    static constexpr const char* GameSceneName = "GameScene";

    static void LoadScene(const std::string& sceneName, std::function<void()> preLoadAction = {},
                          std::function<void()> postloadAction = {});
    // The active scene again, without actions.
    static void ReloadCurrentScene();
    static std::string CurrentSceneName();
};
