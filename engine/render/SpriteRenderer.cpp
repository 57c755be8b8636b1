/*
 * Turns a sprite, its tint and its object's transform into one draw item per Submit. Bounds and
 * Submit pass the same transform and flips to SpriteCorners, so the reported area matches what is
 * drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/detail/RenderFields.h"
#include "engine/render/detail/SpriteQuad.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void SpriteRenderer::Fields(FieldVisitor& v) {
    RendererFields(v);
    detail::SpriteField(v, "sprite", sprite);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("maskInteraction", maskInteraction);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    return BoundsOf(detail::SpriteCorners(*sprite, sceneObject()->LocalToWorld(), flipX, flipY));
}

void SpriteRenderer::Submit(DrawList& list) {
    // Nothing is queued for a missing sprite or a fully transparent one; bounds still reports the
    // area of the transparent one.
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
