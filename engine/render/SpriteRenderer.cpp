#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/detail/SpriteQuad.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    return detail::QuadBounds(detail::SpriteCorners(*sprite, sceneObject()->LocalToWorld(), flipX, flipY));
}

void SpriteRenderer::Submit(DrawList& list) {
    if (!sprite || color.a <= 0) return;
    DrawItem item;
    item.texture = sprite->texture();
    item.corners = detail::SpriteCorners(*sprite, sceneObject()->LocalToWorld(), flipX, flipY);
    item.uv = detail::SpriteUvs(*sprite);
    item.color = color;
    item.maskInteraction = maskInteraction;
    FillSorting(item);
    list.Add(std::move(item));
}

}  // namespace engine
