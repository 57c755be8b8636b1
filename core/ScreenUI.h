#pragma once
// Base of the full screens (home, room select, gameplay); one shows at a time under UIManager.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class UIManager;

class ScreenUI : public engine::Behaviour {
public:
    // The owning manager, set by Initialize.
    engine::Ref<UIManager> uiManager;
    bool isShowing = false;

    // Stores the manager; screens that register handlers override it and call the base.
    virtual void Initialize(UIManager* ui);
    // Activates the screen's object; also when it shows already (the screen re-runs its activation).
    virtual void Active();
    virtual void DeActive();
};
