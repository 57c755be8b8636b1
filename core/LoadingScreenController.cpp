/*
 * Runs a scene load as a routine on the overlay's own object, which is activated before the
 * routine starts and deactivated as its last step. The pre-load action runs before the cover wait,
 * the post-load action after the settle wait and the call that shows the banner.
 */
#include "core/LoadingScreenController.h"

#include <memory>
#include <utility>

#include "core/StartupAdCalls.h"
#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

void LoadingScreenController::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("triggerGarbageCollector", triggerGarbageCollector);
}

void LoadingScreenController::StartAnimating(const std::string& sceneName, std::function<void()> preLoadAction,
                                             std::function<void()> postLoadAction) {
    gameObject()->SetActive(true);
    StartupAdCalls::HideBannerAd();
    StartRoutine(LoadSceneRoutine(sceneName, std::move(preLoadAction), std::move(postLoadAction)));
}

// The parameters are taken by value because the routine outlives the call: references to the
// caller's arguments could dangle after the first wait.
engine::Routine LoadingScreenController::LoadSceneRoutine(std::string sceneName, std::function<void()> preLoadAction,
                                                          std::function<void()> postLoadAction) {
    loading_ = true;
    StartupAdCalls::HideBannerAd();
    if (preLoadAction) preLoadAction();
    co_await engine::Seconds(kCoverSeconds);

    // If no load object comes back, the wait is skipped and the remaining steps still run, so the
    // overlay does not stay up.
    std::shared_ptr<engine::AsyncSceneLoad> load = engine::World::Current().LoadSceneAsync(sceneName);
    while (load && !load->isDone) co_await engine::NextFrame();

    // Comes after the wait for isDone, so assets the new scene already holds are kept.
    if (triggerGarbageCollector) {
        // The caches of the scene that went away: what nothing holds any more is freed.
        engine::Texture::ClearCache();
        engine::Template::ClearCache();
    }
    co_await engine::Seconds(kSettleSeconds);

    StartupAdCalls::ShowBannerAd();
    if (postLoadAction) postLoadAction();
    // Cleared after postLoadAction, so isLoading() is still true while that action runs.
    loading_ = false;
    gameObject()->SetActive(false);
}
