#pragma once
// Alpha, interactability and raycast blocking for a whole subtree. Alphas of nested groups multiply;
// a group with ignoreParentGroups starts afresh.
#include <string_view>

#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    TH_COMPONENT(CanvasGroup)
    void Fields(FieldVisitor& visitor) override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Effective values for an object: the product of the enabled groups on it and above it.
    static float AlphaOf(const SceneObject* object);
    static bool InteractableOf(const SceneObject* object);
    static bool BlocksRaycastsOf(const SceneObject* object);
};

}  // namespace engine
