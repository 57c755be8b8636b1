#include "tools/autoplay/LevelButtonsHint.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/LevelProbe.h"
#include "tools/autoplay/Autoplayer.h"

namespace autoplay {

namespace {

// Depth first, in child order: the order the template lists its buttons in.
engine::Button* FirstPressable(engine::SceneObject* object) {
    if (!object->activeInHierarchy()) return nullptr;
    if (auto* button = object->GetComponent<engine::Button>(); button && button->IsInteractable()) return button;
    for (engine::SceneObject* child : object->children())
        if (engine::Button* found = FirstPressable(child)) return found;
    return nullptr;
}

}  // namespace

bool PressLevelButtons(Autoplayer& player, const LevelProbe& probe) {
    if (player.holding()) {
        player.Release();  // the click lands on the release
        return true;
    }
    BaseCustomLv* level = probe.level();
    if (!level) return true;
    if (engine::Button* button = FirstPressable(level->sceneObject())) {
        const engine::Vec2 screen = engine::RectTransform::Of(button->sceneObject())->ScreenPosition();
        player.Press(engine::Camera::MainScreenToWorld(screen), engine::Ref<engine::SceneObject>(button->sceneObject()));
    }
    return true;
}

}  // namespace autoplay
