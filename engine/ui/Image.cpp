/*
 * Turns a sprite, or a flat colour, into textured quads. Populate fits the rectangle to the
 * sprite's aspect if asked, then branches by image type; whatever needs no special geometry ends
 * as one plain quad. Simple and filled shapes are described in normalised 0..1 points, which
 * Mapper turns into position and uv together, so a partial fill crops the picture instead of
 * squeezing it. Sliced images compute their own grid of positions and uvs.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

namespace {

struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The sprite's texel rectangle as fractions of its texture: x 64 and width 32 in a texture 256
// wide give u 0.25 to 0.375. Without a usable texture the full 0..1 range is returned, which also
// avoids dividing by zero.
UvRect SpriteUv(const Sprite* sprite) {
    if (!sprite || !sprite->texture() || sprite->texture()->width() <= 0 || sprite->texture()->height() <= 0) return {};
    float w = static_cast<float>(sprite->texture()->width());
    float h = static_cast<float>(sprite->texture()->height());
    Rect r = sprite->rect();
    return {r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
}

DrawItem Quad(const std::shared_ptr<Texture>& texture, Color color, std::array<Vec2, 4> corners, std::array<Vec2, 4> uv) {
    DrawItem item;
    item.texture = texture;
    item.color = color;
    item.corners = corners;
    item.uv = uv;
    item.space = DrawSpace::Screen;
    return item;
}

// Normalised (0..1 over the rectangle) point to local position and uv.
struct Mapper {
    Rect rect;
    UvRect uv;
    Vec2 Pos(Vec2 n) const { return {rect.x + n.x * rect.width, rect.y + n.y * rect.height}; }
    Vec2 Uv(Vec2 n) const { return {Lerp(uv.u0, uv.u1, n.x), Lerp(uv.v0, uv.v1, n.y)}; }
};

void AddNormalisedQuad(const Mapper& m, const std::shared_ptr<Texture>& texture, Color color,
                       std::array<Vec2, 4> n, std::vector<DrawItem>& out) {
    out.push_back(Quad(texture, color, {m.Pos(n[0]), m.Pos(n[1]), m.Pos(n[2]), m.Pos(n[3])},
                       {m.Uv(n[0]), m.Uv(n[1]), m.Uv(n[2]), m.Uv(n[3])}));
}

// Where the ray from the centre at angle (degrees, counter-clockwise from +x) leaves the unit square.
Vec2 SquareEdge(float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // Stretches the direction until its larger component reaches half the side: 0 degrees gives
    // (1, 0.5) and 45 degrees the corner (1, 1). Sine and cosine are never both zero, so the
    // division holds.
    float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

// Pie slices of a radial fill, one quad (or a triangle with a doubled corner) per quadrant slice.
void RadialFill(const Mapper& m, const std::shared_ptr<Texture>& texture, Color color, int origin, bool clockwise,
                float amount, std::vector<DrawItem>& out) {
    static constexpr float kStart[4] = {270, 0, 90, 180};  // Bottom, Right, Top, Left
    float start = kStart[std::clamp(origin, 0, 3)];
    float span = amount * 360.0f;
    // The filled arc always runs from a0 up to a1, so a clockwise fill ends at the start angle.
    // Half a fill from the bottom covers 270..450 counter-clockwise, the right half, or 90..270
    // clockwise, the left half.
    float a0 = clockwise ? start - span : start;
    float a1 = clockwise ? start : start + span;
    const Vec2 centre{0.5f, 0.5f};
    for (int q = 0; q < 4; ++q) {
        float q0 = q * 90.0f, q1 = q0 + 90.0f;
        // The arc may lie below 0 or beyond 360, so it is also tried shifted by whole turns. For
        // 270..450, quadrant 0 meets it at k = -1, as -90..90.
        for (int k = -2; k <= 2; ++k) {
            float lo = std::max(q0, a0 + 360.0f * k);
            float hi = std::min(q1, a1 + 360.0f * k);
            if (hi - lo < 1e-4f) continue;
            float mid = q0 + 45.0f;
            Vec2 pa = SquareEdge(lo), pb = SquareEdge(hi);
            // A slice that crosses the quadrant's diagonal needs the square's corner as an extra
            // point; a straight edge from pa to pb would cut the corner off.
            if (lo < mid && hi > mid) {
                Vec2 corner = SquareEdge(mid);
                AddNormalisedQuad(m, texture, color, {centre, pa, corner, pb}, out);
            } else {
                AddNormalisedQuad(m, texture, color, {centre, pa, pb, pb}, out);
            }
        }
    }
}

// Shrinks the rectangle along one side to the sprite's proportions and splits the spare room by
// the pivot, so the pivot point stays put. A square sprite in 200 x 100 becomes 100 wide, moved
// right by 50 with a centred pivot. Degenerate sizes leave the rectangle unchanged.
Rect PreserveAspect(Rect r, Vec2 pivot, const Sprite& sprite) {
    Rect sr = sprite.rect();
    if (sr.width <= 0 || sr.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = sr.width / sr.height;
    float rectRatio = r.width / r.height;
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

}  // namespace

void Image::Populate(const UiDrawContext& context, std::vector<DrawItem>& out) {
    Rect r = context.rect;
    const std::shared_ptr<Texture> texture = sprite ? sprite->texture() : nullptr;
    UvRect uv = SpriteUv(sprite.get());
    if (preserveAspect && sprite && type != ImageType::Sliced) {
        auto* rt = rectTransform();
        r = PreserveAspect(r, rt ? rt->pivot() : Vec2{0.5f, 0.5f}, *sprite);
    }
    Mapper m{r, uv};

    if (type == ImageType::Filled) {
        float amount = Clamp01(fillAmount);
        if (amount <= 0) return;
        switch (fillMethod) {
            case FillMethod::Horizontal: {
                // Origin 1 fills from the far end: an amount of 0.25 covers 0.75..1 instead of
                // 0..0.25.
                float x0 = fillOrigin == 1 ? 1 - amount : 0, x1 = fillOrigin == 1 ? 1 : amount;
                AddNormalisedQuad(m, texture, color, {Vec2{x0, 0}, Vec2{x1, 0}, Vec2{x1, 1}, Vec2{x0, 1}}, out);
                return;
            }
            case FillMethod::Vertical: {
                float y0 = fillOrigin == 1 ? 1 - amount : 0, y1 = fillOrigin == 1 ? 1 : amount;
                AddNormalisedQuad(m, texture, color, {Vec2{0, y0}, Vec2{1, y0}, Vec2{1, y1}, Vec2{0, y1}}, out);
                return;
            }
            case FillMethod::Radial360:
                if (amount >= 1) break;  // full: one plain quad
                RadialFill(m, texture, color, fillOrigin, fillClockwise, amount, out);
                return;
        }
    }

    // A sliced image without a sprite, texture or border has nothing to keep fixed and falls
    // through to the plain quad.
    if (type == ImageType::Sliced && sprite && texture && !sliceBorder.IsZero()) {
        // Converts border texels to canvas units, one to one at 100 pixels per unit and a
        // multiplier of 1. A multiplier of 2 halves the border: 20 texels become 10 units.
        float ppu = sprite->pixelsPerUnit() / 100.0f * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
        float bl = sliceBorder.left / ppu, br = sliceBorder.right / ppu;
        float bb = sliceBorder.bottom / ppu, bt = sliceBorder.top / ppu;
        // Borders wider than the rectangle shrink together.
        if (bl + br > r.width && bl + br > 0) {
            // Borders of 60 and 60 in a width of 80 are scaled by 2/3 to 40 each; the middle
            // column is then empty and gets skipped below.
            float k = r.width / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bb + bt > r.height && bb + bt > 0) {
            float k = r.height / (bb + bt);
            bb *= k;
            bt *= k;
        }
        float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
        float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
        // The uv cuts use the unscaled texel border, so a border shrunk on screen still shows its
        // whole strip of the sprite.
        float us[4] = {uv.u0, uv.u0 + sliceBorder.left / tw, uv.u1 - sliceBorder.right / tw, uv.u1};
        float vs[4] = {uv.v0, uv.v0 + sliceBorder.bottom / th, uv.v1 - sliceBorder.top / th, uv.v1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                // Drops cells without area, such as the left column when the left border is 0.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                out.push_back(Quad(texture, color,
                                   {Vec2{xs[i], ys[j]}, Vec2{xs[i + 1], ys[j]}, Vec2{xs[i + 1], ys[j + 1]},
                                    Vec2{xs[i], ys[j + 1]}},
                                   {Vec2{us[i], vs[j]}, Vec2{us[i + 1], vs[j]}, Vec2{us[i + 1], vs[j + 1]},
                                    Vec2{us[i], vs[j + 1]}}));
            }
        return;
    }

    // Reached by simple images, a full radial fill and sliced images that have no border to apply.
    AddNormalisedQuad(m, texture, color, {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, out);
}

Vec2 Image::PreferredSize() const {
    if (!sprite) return {-1, -1};
    Rect r = sprite->rect();
    // 100 pixels per unit gives one canvas unit per texel, so 256 texels at 200 give 128. A value
    // of zero or less counts as 100.
    float k = sprite->pixelsPerUnit() > 0 ? 100.0f / sprite->pixelsPerUnit() : 1.0f;
    return {r.width * k, r.height * k};
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    Vec2 size = PreferredSize();
    if (!rt || size.x < 0) return;
    // The anchors collapse first because sizeDelta is the full size only when they do not stretch
    // with the parent. Without a sprite the preferred size is negative and the method has already
    // returned.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(size);
}

void Image::Fields(FieldVisitor& visitor) {
    GraphicFields(visitor);
    detail::UiField(visitor, "sprite", sprite);
    detail::UiField(visitor, "imageType", type);  // "type" names the component in templates
    detail::UiField(visitor, "fillMethod", fillMethod);
    detail::UiField(visitor, "fillOrigin", fillOrigin);
    detail::UiField(visitor, "fillAmount", fillAmount);
    detail::UiField(visitor, "fillClockwise", fillClockwise);
    detail::UiField(visitor, "preserveAspect", preserveAspect);
    detail::UiField(visitor, "sliceBorder", sliceBorder);
    detail::UiField(visitor, "fillCenter", fillCenter);
    detail::UiField(visitor, "pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

}  // namespace engine
