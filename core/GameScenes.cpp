#include "core/GameScenes.h"

#include <vector>

#include "core/GameStartController.h"
#include "core/LoadSceneManager.h"
#include "core/LoadSceneUtility.h"
#include "core/LoadingScreenController.h"
#include "core/RemoteConfig.h"
#include "core/SerializeEventHandler.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "services/UMPManager.h"

namespace {

constexpr int kOverlaySortingOrder = 1000;  // above every canvas of both scenes

engine::Image* AddImage(engine::SceneObject* object, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// The loading bar: a dark track across the lower part of the screen, filled from the left.
engine::Slider* BuildLoadingBar(engine::SceneObject* canvas) {
    auto* bar = engine::SceneObject::Create("LoadingBar", canvas);
    auto* barRect = engine::RectTransform::Of(bar);
    barRect->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
    barRect->SetSizeDelta({800, 48});
    AddImage(bar, {0.15f, 0.2f, 0.25f, 1});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->interactable = false;  // shows progress; the player cannot drag it

    auto* area = engine::SceneObject::Create("Fill Area", bar);
    engine::RectTransform::Of(area)->StretchToParent(6, 6, 6, 6);
    auto* fill = engine::SceneObject::Create("Fill", area);
    auto* fillRect = engine::RectTransform::Of(fill);
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    AddImage(fill, {0.35f, 0.8f, 0.45f, 1});
    slider->fillRect = fillRect;
    return slider;
}

}  // namespace

void GameScenes::Register(engine::World& world) {
    world.RegisterScene(kStartupSceneName, BuildStartupScene);
    world.RegisterScene(LoadSceneUtility::GameSceneName, BuildGameScene);
}

void GameScenes::Start(engine::World& world) { world.LoadScene(kStartupSceneName); }

void GameScenes::BuildStartupScene(engine::Scene&) {
    engine::World& world = engine::World::Current();
    // Every reference is set before any OnCreate runs, as a template instantiation would.
    world.SuspendLifecycle();
    std::vector<engine::SceneObject*> roots;

    auto* service = engine::SceneObject::Create("LoadSceneManager");
    auto* manager = service->AddComponent<LoadSceneManager>();
    auto* overlay = engine::SceneObject::Create("LoadingScreen", service);
    overlay->AddComponent<engine::Canvas>()->sortingOrder = kOverlaySortingOrder;
    engine::RectTransform::Of(overlay);
    AddImage(overlay, {0.08f, 0.1f, 0.14f, 1});
    manager->loadingScreenController = overlay->AddComponent<LoadingScreenController>();
    roots.push_back(service);

    auto* services = engine::SceneObject::Create("Services");
    services->AddComponent<RemoteConfig>();
    roots.push_back(services);
    auto* consent = engine::SceneObject::Create("UMPManager");
    consent->AddComponent<UMPManager>();
    roots.push_back(consent);
    auto* saver = engine::SceneObject::Create("SerializeEventHandler");
    saver->AddComponent<SerializeEventHandler>();
    roots.push_back(saver);

    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvas);
    auto* background = engine::SceneObject::Create("Background", canvas);
    engine::RectTransform::Of(background)->StretchToParent();
    AddImage(background, {0.55f, 0.78f, 0.9f, 1});
    auto* controller = canvas->AddComponent<GameStartController>();
    controller->loading = BuildLoadingBar(canvas);
    roots.push_back(canvas);

    world.ResumeLifecycle();
    for (auto* root : roots) world.RunCreateHooks(root);
}

void GameScenes::BuildGameScene(engine::Scene& scene) {
    if (buildGameScene) {
        buildGameScene(scene);
        return;
    }
    engine::log::Warning("GameScene has no content yet: the game screens fill it (GameScenes::buildGameScene)");
}
