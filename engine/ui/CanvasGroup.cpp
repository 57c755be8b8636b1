/*
 * Combines the group settings that apply to an object by visiting its own groups and then those of
 * each ancestor. The three queries share that walk and differ only in how they fold the values;
 * with no group found they return 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

namespace {
template <class F>
void ForEachGroup(const SceneObject* object, F&& f) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            // Stops only after this object's remaining groups are visited, so their result doesn't
            // depend on component order. Alphas 0.5 and 0.5 here give 0.25, whatever the parents
            // hold.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const SceneObject* object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableOf(const SceneObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const SceneObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

void CanvasGroup::Fields(FieldVisitor& visitor) {
    detail::UiField(visitor, "alpha", alpha);
    detail::UiField(visitor, "interactable", interactable);
    detail::UiField(visitor, "blocksRaycasts", blocksRaycasts);
    detail::UiField(visitor, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
