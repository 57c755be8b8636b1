/*
 * Shows or hides a screen by switching its scene object together with the isShowing flag.
 */
#include "core/ScreenUI.h"

#include "core/UIManager.h"
#include "engine/scene/SceneObject.h"

void ScreenUI::Initialize(UIManager* ui) { uiManager = ui; }

void ScreenUI::Active() {
    gameObject()->SetActive(true);
    isShowing = true;
}

void ScreenUI::DeActive() {
    isShowing = false;
    gameObject()->SetActive(false);
}
