#pragma once
// Owner of the full screens and of the main canvas's scaling. One screen shows at a time; every
// screen change kills all running tweens first, so the new screen starts from a clean slate.
#include <functional>
#include <string_view>
#include <vector>

#include "core/ScreenUI.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

class GameManager;

class UIManager : public engine::Behaviour {
public:
    TH_COMPONENT(UIManager)
    void Fields(engine::FieldVisitor& visitor) override;

    // The first manager created; null before.
    static UIManager* Instance() { return instance.get(); }

    // The screens in the order they are walked (authored: home, room select, gameplay).
    std::vector<engine::Ref<ScreenUI>> screens;
    engine::Ref<GameManager> _gameManager;
    engine::Ref<engine::Canvas> canvas;
    // Kept for the scene's set-up; the UI draws without a camera.
    engine::Ref<engine::Camera> camUI;
    engine::Ref<engine::SceneObject> transition;

    // Stores the manager, initialises every screen in array order, then scales the main canvas.
    void Initialize(GameManager* manager);

    // Activates the screens that are a T (again when they show already) and deactivates every other
    // screen that shows; returns the T, or null. showTopUI has no effect.
    template <class T>
    T* ActiveScreen(bool showTopUI = true) {
        (void)showTopUI;
        return static_cast<T*>(ActivateWhere([](ScreenUI* s) { return dynamic_cast<T*>(s) != nullptr; }));
    }
    // The same for one given screen.
    ScreenUI* ActiveScreen(ScreenUI* target) {
        return ActivateWhere([target](ScreenUI* s) { return s == target; });
    }
    // The first screen of the array that is a T, or null.
    template <class T>
    T* GetScreen() const {
        for (const auto& ref : screens)
            if (auto* t = dynamic_cast<T*>(ref.get())) return t;
        return nullptr;
    }
    void DeActiveAllScreen(bool showTopUI = true);
    void ResetTransition();
    void ResUi();

    // The game scene's canvas rule: match width (0) when the screen is 16:9 or taller, else height (1).
    static float MatchFor(float width, float height);
    // Reads the UI screen size, logs it and sets the canvas's match from MatchFor.
    static void ApplyScreenMatch(engine::Canvas* canvas);

protected:
    void OnCreate() override;

private:
    ScreenUI* ActivateWhere(const std::function<bool(ScreenUI*)>& isTarget);

    static inline engine::Ref<UIManager> instance;
};
