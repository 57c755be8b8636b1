/*
 * Looks up a graphic's RectTransform and canvas through its scene object on each call, giving null
 * when either link is absent, and visits the fields that concrete graphics share.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return sceneObject() ? sceneObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
    auto* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

void Graphic::GraphicFields(FieldVisitor& visitor) {
    detail::UiField(visitor, "color", color);
    detail::UiField(visitor, "raycastTarget", raycastTarget);
}

}  // namespace engine
