/*
 * Gathers min, preferred and flexible size along one axis (0 is width, otherwise height) from an
 * object's enabled components.
 */
#include "engine/ui/detail/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

LayoutSizes LayoutUtility::SizesOf(const RectTransform& element, int axis) {
    LayoutSizes s;
    SceneObject* o = element.sceneObject();
    if (!o) return s;
    if (auto* group = o->GetComponent<LayoutGroup>(); group && group->enabled()) s = group->CalculateSizes(axis);
    for (auto* g : o->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        Vec2 p = g->PreferredSize();
        float v = axis == 0 ? p.x : p.y;
        // A negative preferred size leaves the value as it was.
        if (v >= 0) s.preferred = std::max(s.preferred, v);
    }
    if (auto* le = o->GetComponent<LayoutElement>(); le && le->enabled()) {
        float mn = axis == 0 ? le->minWidth : le->minHeight;
        float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        // Negative means unset, while zero does override: a preferredWidth of 0 replaces a group's
        // 120.
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    // Runs last because the override may be smaller: min 50 with preferred 30 gives preferred 50.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace engine::detail
