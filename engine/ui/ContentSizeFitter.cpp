/*
 * Resizes an element to its content's minimum or preferred size, leaving unconstrained axes alone.
 * Width is settled before height, so height is measured against the new width, which matters where
 * content height depends on width.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/LayoutUtility.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

void ContentSizeFitter::Apply() {
    auto* rt = sceneObject() ? sceneObject()->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    for (int axis = 0; axis < 2; ++axis) {
        FitMode fit = axis == 0 ? horizontalFit : verticalFit;
        if (fit == FitMode::Unconstrained) continue;
        LayoutSizes s = detail::LayoutUtility::SizesOf(*rt, axis);
        float size = fit == FitMode::MinSize ? s.min : s.preferred;
        // Read afresh for each axis because the horizontal pass may have just resized the
        // rectangle; an equal size skips the write.
        Vec2 current = rt->size();
        if ((axis == 0 ? current.x : current.y) != size)
            rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
    }
}

void ContentSizeFitter::Fields(FieldVisitor& visitor) {
    detail::UiField(visitor, "horizontalFit", horizontalFit);
    detail::UiField(visitor, "verticalFit", verticalFit);
}

}  // namespace engine
