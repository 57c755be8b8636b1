/*
 * Keeps one manager across scene loads, switches its screens and scales the canvas. Both
 * ActiveScreen overloads end in ActivateWhere, which turns matches on and other showing screens
 * off in a single walk. Initialize hands each screen its manager pointer.
 */
#include "core/UIManager.h"

#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

void UIManager::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("screens", screens);
    visitor.Field("canvas", canvas);
    visitor.Field("camUI", camUI);
    visitor.Field("transition", transition);
}

void UIManager::OnCreate() {
    UIManager* registered = instance.get();
    if (!registered) {
        instance = this;
        engine::World::Current().DontDestroyOnLoad(gameObject());
    } else if (registered != this) {
        // A later duplicate removes its own object and leaves the registered manager in place.
        engine::SceneObject::Destroy(gameObject());
    }
}

void UIManager::Initialize(GameManager* manager) {
    _gameManager = manager;
    for (const auto& ref : screens)
        if (ScreenUI* screen = ref.get()) screen->Initialize(this);
    ResUi();
}

ScreenUI* UIManager::ActivateWhere(const std::function<bool(ScreenUI*)>& isTarget) {
    engine::TweenManager::Get().KillAll();
    ScreenUI* result = nullptr;
    // By index: a screen's activation may touch the list.
    for (size_t i = 0; i < screens.size(); ++i) {
        ScreenUI* screen = screens[i].get();
        if (!screen) continue;
        // Works in array order, so a target early in the list becomes active before the old screen
        // is turned off. If several screens match, the last one is returned.
        if (isTarget(screen)) {
            screen->Active();
            result = screen;
        } else if (screen->isShowing) {
            screen->DeActive();
        }
    }
    return result;
}

// Unlike ActivateWhere, does not test isShowing and leaves running tweens alone.
void UIManager::DeActiveAllScreen(bool /*showTopUI*/) {
    for (size_t i = 0; i < screens.size(); ++i)
        if (ScreenUI* screen = screens[i].get()) screen->DeActive();
}

void UIManager::ResetTransition() {
    if (engine::SceneObject* cover = transition.get()) cover->SetActive(false);
}

void UIManager::ResUi() { ApplyScreenMatch(canvas.get()); }

float UIManager::MatchFor(float width, float height) {
    if (width <= 0) return 1;
    // A 1080 by 1920 screen just reaches the limit and gives 0; 1536 by 2048 has a ratio of about
    // 1.33 and gives 1.
    return height / width >= 1.7777778f ? 0.0f : 1.0f;
}

void UIManager::ApplyScreenMatch(engine::Canvas* target) {
    const engine::Vec2 screen = engine::UiSystem::ScreenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    engine::log::Info(engine::Str("width=", w, " Height= ", h));
    if (target) target->matchWidthOrHeight = MatchFor(static_cast<float>(w), static_cast<float>(h));
}
