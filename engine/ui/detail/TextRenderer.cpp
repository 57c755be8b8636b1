/*
 * Turns styled text into lines and then into a texture. Measure and Render both go through
 * BuildLayout, so they agree on size for the same input: it parses the runs, decodes them into one
 * flat glyph list, wraps each paragraph and drops lines past the height limit. Render then draws
 * every line run by run into a buffer with the top row first and flips it into the texture. Lines
 * hold indices into the glyph list and glyphs hold indices into the run list, so neither list may
 * be reordered once lines exist.
 */
#include "engine/ui/detail/TextRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/detail/FontLibrary.h"

namespace engine::detail {

namespace {

// One code point with its UTF-8 bytes, kept for handing back to SDL_ttf, and its index in
// Layout::runs.
struct Glyph {
    uint32_t cp;
    std::string bytes;
    int run;
};

struct Line {
    size_t begin = 0, end = 0;  // glyph range, trailing spaces excluded
    int width = 0;
};

struct Layout {
    std::vector<Glyph> glyphs;
    std::vector<TextRun> runs;
    std::vector<Line> lines;
    TTF_Font* font = nullptr;
    int lineSkip = 0;
    int fontHeight = 0;
    int width = 0;
    int height = 0;
};

// Splits UTF-8 into code points. The bytes E2 82 AC start with cp = 2, then become 0x82 and
// finally 0x20AC.
void Decode(const std::string& s, int run, std::vector<Glyph>& out) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Length 0 marks a byte that cannot start a sequence, such as a stray continuation byte.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        uint32_t cp = 0;
        if (ok) {
            cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
            for (size_t k = 1; k < len; ++k) {
                unsigned char d = static_cast<unsigned char>(s[i + k]);
                if ((d & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (d & 0x3F);
            }
        }
        if (!ok) {
            out.push_back({0xFFFD, "\xEF\xBF\xBD", run});  // a bad byte shows as the replacement mark
            // Only one byte is skipped, so valid text right after a broken sequence is still
            // decoded.
            ++i;
            continue;
        }
        out.push_back({cp, s.substr(i, len), run});
        i += len;
    }
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Scripts written without spaces: a line may break before or after any of these.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFD);
}

std::string Join(const std::vector<Glyph>& g, size_t begin, size_t end) {
    std::string s;
    // A tab is measured and drawn as a single space.
    for (size_t i = begin; i < end; ++i) s += g[i].cp == '\t' ? std::string(" ") : g[i].bytes;
    return s;
}

// Measures the joined string instead of adding up glyph widths, so kerning counts. A failed
// measurement gives 0.
int Width(TTF_Font* font, const std::vector<Glyph>& g, size_t begin, size_t end) {
    if (end <= begin) return 0;
    std::string s = Join(g, begin, end);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

size_t TrimEnd(const std::vector<Glyph>& g, size_t begin, size_t end) {
    while (end > begin && IsSpace(g[end - 1].cp)) --end;
    return end;
}

// Lines of one paragraph [begin, end) (no line feeds inside).
void WrapParagraph(Layout& L, size_t begin, size_t end, const TextStyle& style) {
    const auto& g = L.glyphs;
    const bool wrap = style.wrap && style.wrapWidth > 0;
    // An empty paragraph still adds a line of width 0, which keeps blank lines in the height.
    if (!wrap || begin == end) {
        size_t e = TrimEnd(g, begin, end);
        L.lines.push_back({begin, e, Width(L.font, g, begin, e)});
        return;
    }
    // Half a pixel of slack keeps text on one line when wrapWidth is a rounded-down fraction: 200
    // pixels still fit in 199.6.
    const float limit = style.wrapWidth + 0.5f;
    size_t lineStart = begin;
    size_t i = begin;
    while (i < end) {
        // Next word: up to and including its trailing spaces, or one glyph of a no-space script.
        size_t wordEnd = i;
        if (BreaksAnywhere(g[i].cp)) {
            wordEnd = i + 1;
        } else {
            while (wordEnd < end && !IsSpace(g[wordEnd].cp) && !BreaksAnywhere(g[wordEnd].cp)) ++wordEnd;
        }
        while (wordEnd < end && IsSpace(g[wordEnd].cp)) ++wordEnd;

        // Spaces at the end of a line do not count against the limit. With 10-pixel glyphs and a
        // wrapWidth of 70, "aaa bbb ccc" keeps "aaa bbb" (70) and moves "ccc" down, as the whole
        // would be 110.
        size_t visibleEnd = TrimEnd(g, lineStart, wordEnd);
        if (static_cast<float>(Width(L.font, g, lineStart, visibleEnd)) <= limit) {
            i = wordEnd;
            continue;
        }
        if (i > lineStart) {  // the word goes to a new line
            size_t e = TrimEnd(g, lineStart, i);
            L.lines.push_back({lineStart, e, Width(L.font, g, lineStart, e)});
            // i stays put, so the same word is tried again at the start of the new line.
            lineStart = i;
            continue;
        }
        // A single word wider than the line: cut it between glyphs.
        size_t cut = i + 1;
        while (cut < visibleEnd && static_cast<float>(Width(L.font, g, lineStart, cut + 1)) <= limit) ++cut;
        // At least one glyph is taken even if it is wider than the limit; otherwise the loop would
        // not advance.
        L.lines.push_back({lineStart, cut, Width(L.font, g, lineStart, cut)});
        lineStart = cut;
        while (lineStart < end && IsSpace(g[lineStart].cp)) ++lineStart;
        i = lineStart;
    }
    // Lines are pushed only when something overflows, so the last one that fits is still pending
    // here.
    if (lineStart < end) {
        size_t e = TrimEnd(g, lineStart, end);
        L.lines.push_back({lineStart, e, Width(L.font, g, lineStart, e)});
    }
}

bool BuildLayout(const std::string& text, const TextStyle& style, Layout& L) {
    L.font = FontLibrary::Get().Font(style.font, style.pixelSize);
    if (!L.font || text.empty()) return false;
    L.runs = RichText::Parse(text, style.color, style.markup);
    for (size_t r = 0; r < L.runs.size(); ++r) Decode(L.runs[r].text, static_cast<int>(r), L.glyphs);
    if (L.glyphs.empty()) return false;
    size_t start = 0;
    for (size_t i = 0; i <= L.glyphs.size(); ++i) {
        // The end of the text acts as a final line feed, which flushes the last paragraph. Text
        // ending in a line feed therefore gets an empty last line.
        if (i == L.glyphs.size() || L.glyphs[i].cp == '\n') {
            size_t end = i;
            // Drops the carriage return of a CR LF pair.
            if (end > start && L.glyphs[end - 1].cp == '\r') --end;
            WrapParagraph(L, start, end, style);
            start = i + 1;
        }
    }
    L.fontHeight = TTF_FontHeight(L.font);
    L.lineSkip = static_cast<int>(std::lround(TTF_FontLineSkip(L.font) * std::max(0.0f, style.lineSpacing)));
    if (style.maxHeight >= 0) {
        // Line number fit, counted from 0, ends at fit * lineSkip + fontHeight. With lineSkip 40,
        // fontHeight 38 and maxHeight 100 the ends are 38, 78 and 118, so two lines stay.
        size_t fit = 0;
        while (fit < L.lines.size() && static_cast<float>(static_cast<int>(fit) * L.lineSkip + L.fontHeight) <= style.maxHeight + 0.5f) ++fit;
        L.lines.resize(fit);
    }
    // A height limit too small for even one line leaves nothing to show.
    if (L.lines.empty()) return false;
    for (auto& line : L.lines) L.width = std::max(L.width, line.width);
    // The last line adds its full font height, not a line skip: three lines of 40 and 38 make 118.
    L.height = static_cast<int>(L.lines.size() - 1) * L.lineSkip + L.fontHeight;
    return L.width > 0 || L.height > 0;
}

Color32 ToColor32(Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

TextBlock TextRenderer::Measure(const std::string& text, const TextStyle& style) {
    Layout L;
    if (!BuildLayout(text, style, L)) return {};
    return {L.width, L.height, static_cast<int>(L.lines.size())};
}

std::shared_ptr<Texture> TextRenderer::Render(const std::string& text, const TextStyle& style, TextBlock* block) {
    Layout L;
    if (block) *block = {};
    if (!BuildLayout(text, style, L)) return nullptr;
    const int W = std::max(1, L.width), H = std::max(1, L.height);
    // The background has the text colour at zero alpha, so filtering at glyph edges does not blend
    // in a foreign colour.
    const Color32 base = ToColor32({style.color.r, style.color.g, style.color.b, 0});
    std::vector<Color32> top(static_cast<size_t>(W) * H, base);  // rows top first while composing
    const float alignX = AnchorAlignX(style.alignment);

    for (size_t li = 0; li < L.lines.size(); ++li) {
        const Line& line = L.lines[li];
        // Places the line within the widest one: W 200, line width 120 and alignX 0.5 give 40.
        const int x0 = static_cast<int>(std::lround((W - line.width) * alignX));
        const int y0 = static_cast<int>(li) * L.lineSkip;
        size_t s = line.begin;
        while (s < line.end) {
            size_t e = s;
            while (e < line.end && L.glyphs[e].run == L.glyphs[s].run) ++e;
            // Measured from the start of the line, so the segment lands where the layout put it.
            const int offset = Width(L.font, L.glyphs, line.begin, s);
            const std::string segment = Join(L.glyphs, s, e);
            const TextRun& run = L.runs[static_cast<size_t>(L.glyphs[s].run)];
            const Color32 rgb = ToColor32(run.color);
            // Drawn in white because only the alpha is read, as coverage; the run's colour is
            // applied per pixel below.
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(L.font, segment.c_str(), SDL_Color{255, 255, 255, 255});
            // A fixed format puts alpha in the top byte, which the shift by 24 relies on.
            SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (rendered) SDL_FreeSurface(rendered);
            if (surface && SDL_LockSurface(surface) == 0) {
                for (int y = 0; y < surface->h; ++y) {
                    const int ty = y0 + y;
                    // A glyph may reach outside the measured box, so rows and columns beyond the
                    // buffer are skipped.
                    if (ty < 0 || ty >= H) continue;
                    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
                    for (int x = 0; x < surface->w; ++x) {
                        const int tx = x0 + offset + x;
                        if (tx < 0 || tx >= W) continue;
                        const uint32_t coverage = (row[x] >> 24) & 0xFF;
                        if (!coverage) continue;
                        // Scales coverage by the run's alpha with rounding: 128 and 128 give 16511
                        // / 255 = 64.
                        const auto a = static_cast<uint8_t>((coverage * rgb.a + 127) / 255);
                        Color32& dst = top[static_cast<size_t>(ty) * W + tx];
                        // Where segments overlap, the higher alpha wins instead of being blended,
                        // and a tie goes to the later one.
                        if (a >= dst.a) dst = {rgb.r, rgb.g, rgb.b, a};
                    }
                }
                SDL_UnlockSurface(surface);
            }
            if (surface) SDL_FreeSurface(surface);
            s = e;
        }
    }

    auto texture = Texture::Create(W, H);
    auto& pixels = texture->mutablePixels();
    // Row y goes to row H - 1 - y, since the texture receives its bottom row first.
    for (int y = 0; y < H; ++y)
        std::copy_n(top.begin() + static_cast<std::ptrdiff_t>(y) * W, W,
                    pixels.begin() + static_cast<std::ptrdiff_t>(H - 1 - y) * W);
    texture->MarkAllDirty();
    if (block) *block = {L.width, L.height, static_cast<int>(L.lines.size())};
    return texture;
}

}  // namespace engine::detail
