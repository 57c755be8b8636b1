// The span-based erase must give exactly the pixels of the per-pixel rule.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "gameplay/detail/MaskBrush.h"

namespace {

using engine::Color32;
using gameplay::detail::EraseResult;
using gameplay::detail::MaskBrush;

std::vector<Color32> RandomPixels(std::mt19937& rng, int w, int h) {
    // The values sit on both sides of the limit, 10 kept and 11 erased, and 255 is listed three
    // times so that many pixels are fully opaque.
    static constexpr uint8_t kAlphas[] = {0, 10, 11, 200, 255, 255, 255};
    std::uniform_int_distribution<int> pick(0, 6);
    std::vector<Color32> pixels(static_cast<size_t>(w) * h);
    for (auto& p : pixels) p = {40, 80, 120, kAlphas[pick(rng)]};
    return pixels;
}

TEST(MaskBrush, SpanEraseMatchesThePerPixelRuleOnRandomStrokes) {
    // A fixed seed repeats the same strokes on every run with a given library, so a reported
    // stroke number can be replayed.
    std::mt19937 rng(7);
    const int w = 97, h = 83;
    auto fast = RandomPixels(rng, w, h);
    auto slow = fast;
    // Points run from -40 to 140 around a 97 x 83 picture, so strokes also start, end or pass
    // outside it and the clipping is tested.
    std::uniform_int_distribution<int> coord(-40, 140), radius(0, 40), step(-6, 6), coin(0, 3);
    Vector2Int last{coord(rng), coord(rng)};
    gameplay::detail::BrushState clean;
    for (int i = 0; i < 600; ++i) {
        // This is also true for stroke 0. The remembered disc must be forgotten with each refill,
        // or the fast erase could skip pixels that are opaque again.
        if (i % 97 == 0) {  // a refill makes pixels opaque again and forgets the clean disc
            fast = RandomPixels(rng, w, h);
            slow = fast;
            clean.ForgetClean();
        }
        // Mostly short joined moves (a held tool), sometimes jumps, sub-pixel stalls and new strokes.
        Vector2Int next = coin(rng) == 0 ? Vector2Int{coord(rng), coord(rng)}
                                         : Vector2Int{last.x + step(rng), last.y + step(rng)};
        const bool joined = coin(rng) != 0;
        const int r = radius(rng);
        EraseResult a = MaskBrush::Erase(fast, w, h, last, next, joined, r, &clean);
        EraseResult b = MaskBrush::EraseReference(slow, w, h, last, next, joined, r);
        ASSERT_EQ(a.erased, b.erased) << "stroke " << i;
        ASSERT_TRUE(fast == slow) << "stroke " << i;
        if (b.erased > 0) {
            // The reported rectangle covers every erased pixel (it is what gets uploaded).
            engine::TexelRect u = a.changed;
            u.Include(b.changed);
            EXPECT_TRUE(u.x0 == a.changed.x0 && u.y0 == a.changed.y0 && u.x1 == a.changed.x1 &&
                        u.y1 == a.changed.y1)
                << "stroke " << i;
        } else {
            // With nothing erased the rectangle must be empty, not merely small.
            EXPECT_TRUE(a.changed.empty());
        }
        last = next;
    }
}

TEST(MaskBrush, AlphaTenIsNeverErasedAndElevenIs) {
    std::vector<Color32> pixels = {{1, 2, 3, 10}, {1, 2, 3, 11}, {1, 2, 3, 0}};
    // The stroke is not joined, so it stamps one disc at (1, 0), and radius 5 reaches all three
    // pixels. Only alpha 11 counts as erased.
    EraseResult r = MaskBrush::Erase(pixels, 3, 1, {1, 0}, {1, 0}, false, 5);
    EXPECT_EQ(r.erased, 1);
    EXPECT_EQ(pixels[0], (Color32{1, 2, 3, 10}));
    EXPECT_EQ(pixels[1], (Color32{1, 2, 3, 0}));  // colour kept, alpha only
    EXPECT_EQ(MaskBrush::CountOpaqueSamples({{0, 0, 0, 10}, {0, 0, 0, 11}, {0, 0, 0, 255}}, 1), 2);
}

TEST(MaskBrush, BoxEndIsExclusiveAndJoinedStallErasesNothing) {
    std::vector<Color32> pixels(21 * 21, Color32{0, 0, 0, 255});
    // Radius 3 around (10, 10): the box ends at x = 13 exclusive, so (13, 10) stays although |d| = r.
    MaskBrush::Erase(pixels, 21, 21, {10, 10}, {10, 10}, false, 3);
    // The start of the box is inclusive: x = 7 is also exactly 3 away from the centre, yet it is
    // erased, unlike x = 13.
    EXPECT_EQ(pixels[7 + 21 * 10].a, 0);
    EXPECT_EQ(pixels[13 + 21 * 10].a, 255);
    EXPECT_EQ(MaskBrush::Erase(pixels, 21, 21, {2, 2}, {2, 2}, true, 3).erased, 0);
    EXPECT_EQ(pixels[2 + 21 * 2].a, 255);
}

TEST(MaskBrush, FarOffPointsAreClampedNotOverflowed) {
    EXPECT_EQ(MaskBrush::ToPixel(3.99f), 3);
    EXPECT_EQ(MaskBrush::ToPixel(-3.99f), -3);
    // The limit has to be applied before the conversion, since turning a float beyond the range of
    // int into an int is undefined in C++.
    EXPECT_EQ(MaskBrush::ToPixel(1e30f), static_cast<int>(MaskBrush::kCoordinateLimit));
    std::vector<Color32> pixels(16, Color32{0, 0, 0, 255});
    auto copy = pixels;
    // The stroke is 20 million long, and its square, 4e14, does not fit in 32 bits.
    const int erased = MaskBrush::Erase(pixels, 4, 4, {-10000000, 1}, {10000000, 1}, true, 1).erased;
    EXPECT_EQ(erased, MaskBrush::EraseReference(copy, 4, 4, {-10000000, 1}, {10000000, 1}, true, 1).erased);
    EXPECT_TRUE(pixels == copy);
    EXPECT_GE(erased, 4);  // the row the stroke runs along
}

// A release build refuses buffers that do not match the sizes given: nothing is read or written
// outside them, nothing is erased or copied.
TEST(MaskBrush, MismatchedSizesAreRefusedInARelease) {
    // The handler logs a failed assertion and lets the code go on, so the refusal behind it can be
    // tested.
    engine::assertion::ScopedHandler handler(engine::assertion::LogHandler);
    engine::log::ScopedCapture capture;
    const std::vector<Color32> opaque(16, Color32{0, 0, 0, 255});
    struct Size {
        int width, height;
    };
    // 8 x 8 and 4 x 5 ask for 64 and 20 values where 16 exist. -4 x -4 does multiply to 16, so
    // checking the product alone would let it through.
    for (const Size size : {Size{8, 8}, Size{4, 5}, Size{-4, -4}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        for (const bool reference : {false, true}) {
            std::vector<Color32> pixels = opaque;
            const EraseResult r =
                reference ? MaskBrush::EraseReference(pixels, size.width, size.height, {2, 2}, {6, 6}, false, 3)
                          : MaskBrush::Erase(pixels, size.width, size.height, {2, 2}, {6, 6}, false, 3);
            EXPECT_EQ(r.erased, 0);
            EXPECT_TRUE(r.changed.empty());
            EXPECT_TRUE(pixels == opaque);
        }
    }
    EXPECT_TRUE(capture.Contains("mask pixels must hold width x height values"));

    struct CopyCase {
        size_t toSize;
        int width;
        engine::TexelRect rect;
    };
    // In turn: rows up to 6 in a picture of 4 rows, a negative left edge, a third row where width
    // 8 leaves two, and a target of 8 values against a source of 16.
    for (const CopyCase& c : {CopyCase{16, 4, {0, 2, 4, 6}}, CopyCase{16, 4, {-1, 0, 2, 2}}, CopyCase{16, 8, {0, 0, 8, 3}},
                              CopyCase{8, 4, {0, 0, 4, 2}}}) {
        std::vector<Color32> to(c.toSize, Color32{});
        MaskBrush::CopyRect(opaque, to, c.width, c.rect);
        EXPECT_TRUE(to == std::vector<Color32>(c.toSize, Color32{})) << c.rect.x0 << "," << c.rect.y0;
    }
    EXPECT_TRUE(capture.Contains("CopyRect"));
}

}  // namespace
