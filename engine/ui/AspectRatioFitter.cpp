/*
 * Sizes an element to the largest rectangle of a given ratio that fits its parent, overwriting the
 * element's own anchors and size on each call.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

void AspectRatioFitter::Apply(Vec2 parentSize) {
    if (aspectMode != AspectMode::FitInParent || !(aspectRatio > 0) || !std::isfinite(aspectRatio)) return;
    if (!(parentSize.x > 0) || !(parentSize.y > 0)) return;
    auto* rt = sceneObject() ? sceneObject()->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // Full width is tried first: in a 400 by 200 parent, ratio 1 gives 400 by 400, too tall, so
    // 200 by 200.
    Vec2 size{parentSize.x, parentSize.x / aspectRatio};
    if (size.y > parentSize.y) size = {parentSize.y * aspectRatio, parentSize.y};
    rt->Drive({0, 0}, {1, 1}, size - parentSize, {0, 0});
}

void AspectRatioFitter::Fields(FieldVisitor& visitor) {
    detail::UiField(visitor, "aspectMode", aspectMode);
    detail::UiField(visitor, "aspectRatio", aspectRatio);
}

}  // namespace engine
