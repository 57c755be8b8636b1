#pragma once
// Lays text out in lines (rich-text colours, word wrap, CJK breaks anywhere) and rasterises it with
// SDL_ttf into an RGBA texture: the glyphs carry their colour; alpha is coverage times run alpha.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine::detail {

struct TextStyle {
    std::string font;
    int pixelSize = 32;
    Color color = Color::White();
    bool markup = true;
    bool wrap = false;
    float wrapWidth = 0;    // pixels; used when wrap is set
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;  // only the horizontal part matters here
    float maxHeight = -1;   // pixels; lines that do not fit are dropped (negative: no limit)
};

struct TextBlock {
    int width = 0;
    int height = 0;
    int lineCount = 0;
};

class TextRenderer {
public:
    static TextBlock Measure(const std::string& text, const TextStyle& style);
    // Null for text with nothing to show.
    static std::shared_ptr<Texture> Render(const std::string& text, const TextStyle& style, TextBlock* block = nullptr);
};

}  // namespace engine::detail
