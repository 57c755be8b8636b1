#pragma once
// Pixel work of the erasable mask: the disc / capsule erase, the opaque sample count and the copy of a
// changed rectangle. Pixels are bottom row first, index = x + width * y.
//
// Erase rule, per pixel of the box [min(a, b) - r, max(a, b) + r) clamped to the texture:
//   skip it when alpha <= kErasedAlpha; centre c = b when not joined, else the point of the segment a..b
//   nearest to the pixel (float maths, t clamped to 0..1); erase (alpha = 0) when |pixel - c|^2 <= r^2.
//   Joined with a == b erases nothing (the stroke did not move by a whole pixel).
// Erase() gives exactly the pixels of that rule, row spans at a time, and skips the disc the previous
// erase left clean; EraseReference() is the plain per-pixel loop, kept for the tests and the benchmark.
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"
#include "gameplay/Vector2Int.h"

namespace gameplay::detail {

struct EraseResult {
    int erased = 0;           // pixels whose alpha went to 0
    engine::TexelRect changed;  // covers every erased pixel; empty when none
};

// Half-widths of the rows of a disc of radius r, by |dy| (0..r): the exact integer ones of the rule's
// disc, and those of the discs half a pixel larger and smaller that bound its rim.
struct DiscTable {
    int radius = -1;
    std::vector<int64_t> exact;  // largest h with h^2 + dy^2 <= r^2
    std::vector<double> outer;   // sqrt((r + 0.5)^2 - dy^2)
    std::vector<double> inner;   // sqrt((r - 0.5)^2 - dy^2), -1 where that disc does not reach
    void Build(int r);
};

// Pixels within `radius` of the centre are known to hold no opaque pixel (radius < 0: none known).
// Erase keeps it up to date; whoever makes pixels opaque again (refill, reload) resets it.
struct CleanDisc {
    Vector2Int center;
    int radius = -1;
};

// What one mask keeps between erases: the clean disc and the row tables of the radii in use.
struct BrushState {
    CleanDisc clean;
    DiscTable brush, cleanRows;
    void ForgetClean() { clean = {}; }
};

class MaskBrush {
public:
    // Alpha at or below this is transparent: never counted as opaque, never erased.
    static constexpr uint8_t kErasedAlpha = 10;
    // Mask pixel coordinates are clamped to this range before any integer maths.
    static constexpr float kCoordinateLimit = 1.0e7f;

    // a: the stroke's previous pixel, b: this erase's pixel; joined: a stroke is in progress.
    // With a state, the known clean disc is not visited again, and is then moved to b.
    static EraseResult Erase(std::vector<engine::Color32>& pixels, int width, int height, Vector2Int a, Vector2Int b,
                             bool joined, int radius, BrushState* state = nullptr);
    static EraseResult EraseReference(std::vector<engine::Color32>& pixels, int width, int height, Vector2Int a,
                                      Vector2Int b, bool joined, int radius);
    // The rule's distance test for one pixel (alpha not looked at).
    static bool Covers(Vector2Int a, Vector2Int b, bool joined, int radius, int px, int py);

    // Pixels with alpha above kErasedAlpha among every `skip`-th one from index 0.
    static int CountOpaqueSamples(const std::vector<engine::Color32>& pixels, int skip);
    // Rows of `rect` from one buffer of the given width to another.
    static void CopyRect(const std::vector<engine::Color32>& from, std::vector<engine::Color32>& to, int width,
                         const engine::TexelRect& rect);
    // Float pixel coordinate to int, truncating toward zero, within +-kCoordinateLimit.
    static int ToPixel(float value);
};

}  // namespace gameplay::detail
