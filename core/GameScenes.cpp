#include "core/GameScenes.h"

#include <vector>

#include "ads/AdvertisementManager.h"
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
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "services/UMPManager.h"

namespace {

constexpr int kOverlaySortingOrder = 1000;  // above every canvas of both scenes

engine::Image* AddPicture(engine::SceneObject* object, const char* path) {
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Load(path);
    image->raycastTarget = false;
    return image;
}

// The loading bar across the lower part of the screen: its back, and the fill picture uncovered
// from the left by the slider's fill area (both pictures share one frame).
engine::Slider* BuildLoadingBar(engine::SceneObject* canvas) {
    constexpr engine::Vec2 kBarSize{800, 64};
    auto* bar = engine::SceneObject::Create("LoadingBar", canvas);
    auto* barRect = engine::RectTransform::Of(bar);
    barRect->SetAnchors({0.5f, 0.2f}, {0.5f, 0.2f});
    barRect->SetSizeDelta(kBarSize);
    AddPicture(bar, "art/ui/loading_back.png");
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->interactable = false;  // shows progress; the player cannot drag it

    auto* area = engine::SceneObject::Create("Fill Area", bar);
    auto* areaRect = engine::RectTransform::Of(area);
    areaRect->SetAnchors({0, 0}, {0, 1});
    areaRect->SetSizeDelta({0, 0});
    area->AddComponent<engine::RectMask2D>();
    auto* fill = engine::SceneObject::Create("Fill", area);
    auto* fillRect = engine::RectTransform::Of(fill);
    fillRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetAnchoredPosition({0, 0});
    fillRect->SetSizeDelta(kBarSize);
    AddPicture(fill, "art/ui/loading_fill.png");
    slider->fillRect = areaRect;
    return slider;
}

// The game's face: its name and its picture on the splash background. `blockTaps`: the background
// catches the pointer (the overlay does, while a scene loads).
void BuildFace(engine::SceneObject* canvas, bool blockTaps) {
    auto* background = engine::SceneObject::Create("Background", canvas);
    engine::RectTransform::Of(background)->StretchToParent();
    AddPicture(background, "art/ui/splash_bg.png")->raycastTarget = blockTaps;

    auto* title = engine::SceneObject::Create("Title", canvas);
    auto* titleRect = engine::RectTransform::Of(title);
    titleRect->SetAnchors({0.5f, 0.8f}, {0.5f, 0.8f});
    titleRect->SetSizeDelta({900, 180});
    auto* text = title->AddComponent<engine::Text>();
    text->text = GameScenes::kGameTitle;
    text->fontSize = 132;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrapping = false;
    text->color = {0x4b / 255.0f, 0x3b / 255.0f, 0x47 / 255.0f, 1};  // the art's outline colour
    text->raycastTarget = false;

    auto* logo = engine::SceneObject::Create("Logo", canvas);
    auto* logoRect = engine::RectTransform::Of(logo);
    logoRect->SetAnchors({0.5f, 0.52f}, {0.5f, 0.52f});
    logoRect->SetSizeDelta({640, 560});
    AddPicture(logo, "art/ui/splash_logo.png")->preserveAspect = true;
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
    BuildFace(overlay, true);  // the start-up's face stays while the game scene loads
    manager->loadingScreenController = overlay->AddComponent<LoadingScreenController>();
    roots.push_back(service);

    // The ad facade first: its start-up listens for the remote configuration and the consent,
    // which the objects below raise from their first frames on.
    auto* ads = engine::SceneObject::Create("AdvertisementManager");
    ads->AddComponent<AdvertisementManager>();
    roots.push_back(ads);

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
    BuildFace(canvas, false);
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
