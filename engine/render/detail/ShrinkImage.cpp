/*
 * Walks the output texels row by row, sums colour times alpha and alpha over the source block of
 * each, and divides colour by the alpha sum but alpha by the texel count.
 */
#include "engine/render/detail/ShrinkImage.h"

#include <algorithm>
#include <cstdint>

namespace engine::detail {

std::vector<Color32> ShrinkImage(const std::vector<Color32>& pixels, int width, int height, int divisor) {
    // The caller then gets a copy at the input's own size.
    if (divisor <= 1 || width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        return pixels;
    const int w = ShrunkSide(width, divisor), h = ShrunkSide(height, divisor);
    std::vector<Color32> out(static_cast<size_t>(w) * h);
    for (int oy = 0; oy < h; ++oy) {
        const int y0 = oy * divisor, y1 = std::min(y0 + divisor, height);
        for (int ox = 0; ox < w; ++ox) {
            // With width 5 and divisor 2 the third block covers only x = 4, so n below counts
            // fewer texels.
            const int x0 = ox * divisor, x1 = std::min(x0 + divisor, width);
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y) {
                const Color32* row = pixels.data() + static_cast<size_t>(y) * width;
                for (int x = x0; x < x1; ++x) {
                    const Color32 c = row[x];
                    r += uint32_t{c.r} * c.a;
                    g += uint32_t{c.g} * c.a;
                    b += uint32_t{c.b} * c.a;
                    a += c.a;
                }
            }
            const uint32_t n = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            Color32& o = out[static_cast<size_t>(oy) * w + ox];
            if (a == 0) continue;  // wholly transparent: stays {0, 0, 0, 0}
            // Adding half the divisor rounds to nearest: one opaque red texel among three clear
            // ones gives (65025 + 127) / 255 = 255 and alpha (255 + 2) / 4 = 64.
            o.r = static_cast<uint8_t>((r + a / 2) / a);
            o.g = static_cast<uint8_t>((g + a / 2) / a);
            o.b = static_cast<uint8_t>((b + a / 2) / a);
            o.a = static_cast<uint8_t>((a + n / 2) / n);
        }
    }
    return out;
}

}  // namespace engine::detail
