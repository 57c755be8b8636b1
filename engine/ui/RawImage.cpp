/*
 * Draws one textured quad over the element's screen rectangle, pairing the uv window's corners
 * with the rectangle's in the same order.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/detail/UiFields.h"

namespace engine {

void RawImage::Populate(const UiDrawContext& context, std::vector<DrawItem>& out) {
    const Rect& r = context.rect;
    DrawItem item;
    item.texture = texture;
    item.color = color;
    item.space = DrawSpace::Screen;
    item.corners = {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}};
    const Rect& u = uvRect;
    item.uv = {Vec2{u.x, u.y}, Vec2{u.xMax(), u.y}, Vec2{u.xMax(), u.yMax()}, Vec2{u.x, u.yMax()}};
    out.push_back(std::move(item));
}

// The uv window scales the size: a 256x128 texture with a uvRect 0.5 wide and 1 high prefers
// 128x128. Without a texture both axes are -1.
Vec2 RawImage::PreferredSize() const {
    if (!texture) return {-1, -1};
    return {static_cast<float>(texture->width()) * uvRect.width, static_cast<float>(texture->height()) * uvRect.height};
}

void RawImage::Fields(FieldVisitor& visitor) {
    GraphicFields(visitor);
    detail::UiField(visitor, "uvRect", uvRect);
}

}  // namespace engine
