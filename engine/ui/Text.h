#pragma once
// A label: UTF-8 text in a font family at a size, aligned in its rectangle, optionally wrapped and
// fitted, with <color=#hex> markup. Rendered with SDL_ttf into a texture that is rebuilt only when
// something that changes its pixels changes (a fade of the alpha does not).
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

namespace detail {
struct TextStyle;
}

enum class VerticalWrapMode { Truncate, Overflow };
TH_ENUM_NAMES(VerticalWrapMode, {0, "Truncate"}, {1, "Overflow"})

class Text : public Graphic {
public:
    TH_COMPONENT(Text)
    void Fields(FieldVisitor& visitor) override;

    std::string text;
    // Family name looked up through fontconfig ("DejaVu Sans", "WenQuanYi Micro Hei") or a font file;
    // a missing family logs an error and falls back to DejaVu Sans.
    std::string font = "DejaVu Sans";
    int fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrapping = true;  // wrap at the rectangle's width; off: lines run past it
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool richText = true;
    // Largest size in [minSize, maxSize] at which the text fits the rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    float lineSpacing = 1;

    void Populate(const UiDrawContext& context, std::vector<DrawItem>& out) override;
    // Width without wrapping; height wrapped at the current width (canvas units).
    Vec2 PreferredSize() const override;
    float preferredWidth() const { return PreferredSize().x; }
    float preferredHeight() const { return PreferredSize().y; }

    // From the last draw: the texture (null when nothing shows), the size used (best fit) and the
    // text block's size in canvas units.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int renderedFontSize() const { return renderedSize_; }
    Vec2 renderedBlockSize() const { return renderedBlock_; }

protected:
    void TextFields(FieldVisitor& visitor);

private:
    detail::TextStyle StyleFor(int size, float scale, const Rect& rect) const;
    int BestFitSize(const Rect& rect, float scale) const;

    mutable std::string preferredKey_;  // layouts ask every frame: measure only after a change
    mutable Vec2 preferred_{};
    std::string cacheKey_;
    std::shared_ptr<Texture> texture_;
    int blockWidth_ = 0, blockHeight_ = 0;  // pixels of the last rendered text
    int renderedSize_ = 0;
    Vec2 renderedBlock_{};
};

}  // namespace engine
