/*
 * Turns a string and its style into one textured quad, and measures the same string for layouts.
 * Populate picks a size, builds a style in pixels, renders only when the cache key differs, and
 * places the quad back in canvas units. PreferredSize measures at scale 1 and keeps its own key,
 * so drawing and layout queries never invalidate each other.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/TextRenderer.h"
#include "engine/ui/detail/UiFields.h"

namespace engine {

detail::TextStyle Text::StyleFor(int size, float scale, const Rect& rect) const {
    detail::TextStyle style;
    style.font = font;
    // Canvas units become pixels here: size 40 at scale 1.5 asks for 60. The floor of 1 keeps tiny
    // scales from asking for size 0.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    style.color = color;
    style.markup = richText;
    style.wrap = wrapping;
    style.wrapWidth = rect.width * scale;
    style.lineSpacing = lineSpacing;
    style.alignment = alignment;
    style.maxHeight = verticalOverflow == VerticalWrapMode::Truncate ? rect.height * scale : -1.0f;
    return style;
}

int Text::BestFitSize(const Rect& rect, float scale) const {
    // With minSize above maxSize the range collapses to maxSize: 50 and 20 give 20 to 20.
    int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(lo, maxSize);
    auto fits = [&](int size) {
        detail::TextStyle style = StyleFor(size, scale, rect);
        // Lifts the height limit so that the full text height is compared, not one cut to the
        // rectangle.
        style.maxHeight = -1;
        detail::TextBlock b = detail::TextRenderer::Measure(text, style);
        return static_cast<float>(b.width) <= rect.width * scale + 0.5f && static_cast<float>(b.height) <= rect.height * scale + 0.5f;
    };
    // The smallest size is used even when it does not fit. Past this line lo is known to fit, and
    // the search keeps that true.
    if (!fits(lo)) return lo;
    while (lo < hi) {  // largest size that fits
        // Rounds up so that mid is above lo: for 10 and 11 it tries 11. Rounding down would try 10
        // again and never end.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void Text::Populate(const UiDrawContext& context, std::vector<DrawItem>& out) {
    if (text.empty()) {
        texture_.reset();
        cacheKey_.clear();
        return;
    }
    const float scale = context.scaleFactor > 0 ? context.scaleFactor : 1.0f;
    const Rect& r = context.rect;
    const int size = bestFit ? BestFitSize(r, scale) : fontSize;
    const detail::TextStyle style = StyleFor(size, scale, r);
    auto c8 = [](float v) { return std::to_string(std::lround(Clamp01(v) * 255.0f)); };
    // Holds what affects the texture. Alpha is left out because the quad applies it, and alignment
    // % 3 keeps only the column: UpperLeft (0) and MiddleLeft (3) share a texture, since vertical
    // alignment only moves the quad.
    std::string key = Str(text, '\x1f', style.font, '\x1f', style.pixelSize, '\x1f', c8(color.r), ',', c8(color.g), ',',
                          c8(color.b), '\x1f', style.markup, style.wrap, '\x1f',
                          style.wrap ? std::lround(style.wrapWidth) : 0L, '\x1f', std::lround(style.maxHeight), '\x1f',
                          style.lineSpacing, '\x1f', static_cast<int>(alignment) % 3);
    if (key != cacheKey_) {
        detail::TextBlock block;
        texture_ = detail::TextRenderer::Render(text, style, &block);
        blockWidth_ = block.width;
        blockHeight_ = block.height;
        cacheKey_ = std::move(key);
    }
    renderedSize_ = size;
    renderedBlock_ = {static_cast<float>(blockWidth_) / scale, static_cast<float>(blockHeight_) / scale};
    // The key is stored even when rendering gave no texture, so the same text is not tried again
    // until something in the key changes.
    if (!texture_) return;

    // The texture is a whole number of pixels; its quad keeps that size so glyphs stay crisp.
    const Vec2 quad{static_cast<float>(texture_->width()) / scale, static_cast<float>(texture_->height()) / scale};
    const float x = r.x + (r.width - quad.x) * AnchorAlignX(alignment);
    // y grows upwards here. In a rectangle from 0 to 100, a quad 20 high with MiddleLeft gets top
    // = 100 - 80 * 0.5 = 60 and y = 40.
    const float top = r.yMax() - (r.height - quad.y) * AnchorAlignFromTop(alignment);
    const float y = top - quad.y;
    DrawItem item;
    item.texture = texture_;
    item.color = {1, 1, 1, color.a};  // colours are in the texture
    item.space = DrawSpace::Screen;
    item.corners = {Vec2{x, y}, Vec2{x + quad.x, y}, Vec2{x + quad.x, y + quad.y}, Vec2{x, y + quad.y}};
    out.push_back(std::move(item));
}

Vec2 Text::PreferredSize() const {
    if (text.empty()) return {0, 0};
    auto* rt = rectTransform();
    const float width = wrapping && rt ? rt->rect().width : 0.0f;
    // Width is 0 when wrapping is off or there is no RectTransform, so resizing the rectangle then
    // does not force a new measurement.
    std::string key = Str(text, '\x1f', font, '\x1f', fontSize, '\x1f', richText, '\x1f', lineSpacing, '\x1f', width);
    if (key == preferredKey_) return preferred_;
    detail::TextStyle style = StyleFor(fontSize, 1.0f, {});
    style.wrap = false;
    detail::TextBlock unwrapped = detail::TextRenderer::Measure(text, style);
    float height = static_cast<float>(unwrapped.height);
    if (width > 0) {
        style.wrap = true;
        style.wrapWidth = width;
        height = static_cast<float>(detail::TextRenderer::Measure(text, style).height);
    }
    preferred_ = {static_cast<float>(unwrapped.width), height};
    preferredKey_ = std::move(key);
    return preferred_;
}

void Text::TextFields(FieldVisitor& visitor) {
    GraphicFields(visitor);
    detail::UiField(visitor, "text", text);
    detail::UiField(visitor, "font", font);
    detail::UiField(visitor, "fontSize", fontSize);
    detail::UiField(visitor, "alignment", alignment);
    detail::UiField(visitor, "wrapping", wrapping);
    detail::UiField(visitor, "verticalOverflow", verticalOverflow);
    detail::UiField(visitor, "richText", richText);
    detail::UiField(visitor, "bestFit", bestFit);
    detail::UiField(visitor, "minSize", minSize);
    detail::UiField(visitor, "maxSize", maxSize);
    detail::UiField(visitor, "lineSpacing", lineSpacing);
}

void Text::Fields(FieldVisitor& visitor) { TextFields(visitor); }

}  // namespace engine
