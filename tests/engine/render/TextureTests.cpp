#include <gtest/gtest.h>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/PngCodec.h"
#include "engine/render/detail/ShrinkImage.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/Resources.h"

using namespace engine;

TEST(TexelRect, IncludeAccumulatesTheUnion) {
    struct Case {
        TexelRect start, add, expect;
    } cases[] = {
        {{}, {2, 3, 4, 5}, {2, 3, 4, 5}},                 // empty takes the first rect
        {{2, 3, 4, 5}, {}, {2, 3, 4, 5}},                 // adding nothing keeps it
        {{0, 0, 2, 2}, {5, 6, 7, 9}, {0, 0, 7, 9}},       // disjoint rects span both
        {{1, 1, 9, 9}, {3, 3, 4, 4}, {1, 1, 9, 9}},       // contained rect changes nothing
        {{4, 4, 6, 6}, {4, 4, 4, 9}, {4, 4, 6, 6}},       // zero-width rect is empty
    };
    for (auto& c : cases) {
        TexelRect r = c.start;
        r.Include(c.add);
        EXPECT_EQ(r.x0, c.expect.x0);
        EXPECT_EQ(r.y0, c.expect.y0);
        EXPECT_EQ(r.x1, c.expect.x1);
        EXPECT_EQ(r.y1, c.expect.y1);
    }
}

TEST(Texture, DirtyRectCoversEveryWriteUntilCleared) {
    Texture t(32, 16);
    EXPECT_EQ(t.dirtyRect().width(), 32);  // a new texture uploads whole
    t.ClearDirty();
    EXPECT_TRUE(t.dirtyRect().empty());

    t.SetPixel(3, 4, {1, 2, 3, 4});
    t.SetPixel(10, 2, {1, 2, 3, 4});
    t.MarkDirty({-5, 14, 2, 40});  // clamped to the texture
    const TexelRect& d = t.dirtyRect();
    EXPECT_EQ(d.x0, 0);
    EXPECT_EQ(d.y0, 2);
    EXPECT_EQ(d.x1, 11);
    EXPECT_EQ(d.y1, 16);

    t.ClearDirty();
    t.Resize(8, 8);
    EXPECT_EQ(t.dirtyRect().width(), 8);
    EXPECT_EQ(t.storageVersion, 1u);
}

TEST(Texture, PixelsAreStoredBottomRowFirst) {
    Texture t(4, 3);
    t.SetPixel(1, 2, {9, 8, 7, 6});
    EXPECT_EQ(t.pixels()[2 * 4 + 1], (Color32{9, 8, 7, 6}));
    EXPECT_EQ(t.GetPixel(1, 2), (Color32{9, 8, 7, 6}));
}

// A release build (the log-only handler) never reads or writes outside the pixels: the access is
// refused, logged, and the texture stays as it was.
TEST(Texture, PixelsOutsideTheTextureAreRefusedInARelease) {
    engine::assertion::ScopedHandler handler(engine::assertion::LogHandler);
    engine::log::ScopedCapture capture;
    Texture t(4, 3, {1, 1, 1, 1});
    t.ClearDirty();
    const std::vector<Color32> before = t.pixels();
    struct Point {
        int x, y;
    };
    for (const Point p : {Point{-1, 0}, Point{0, -1}, Point{4, 0}, Point{0, 3}, Point{1000, 1000}}) {
        SCOPED_TRACE(Str(p.x, ",", p.y));
        t.SetPixel(p.x, p.y, {9, 9, 9, 9});
        EXPECT_EQ(t.GetPixel(p.x, p.y), Color32{}) << "an outside read gives transparent black";
    }
    t.SetPixels(std::vector<Color32>(5, Color32{9, 9, 9, 9}));  // not 4 x 3
    EXPECT_EQ(t.pixels(), before);
    EXPECT_TRUE(t.dirtyRect().empty());
    EXPECT_EQ(capture.sink().Count("outside the 4x3 texture"), 10u);
    EXPECT_TRUE(capture.Contains("SetPixels got 5 pixels for a 4x3 texture"));
}

TEST(Texture, LoadsRasterisedArtWithTheTopRowLast) {
    auto t = Texture::Load("art/test/checker.png");
    ASSERT_TRUE(t) << "run the assets_art target (TIDYHOME_ASSETS must point at the build's assets)";
    EXPECT_EQ(t->width(), 64);
    EXPECT_EQ(t->height(), 64);
    // The SVG's top-left square is red; bottom row first puts it at high y.
    Color32 topLeft = t->GetPixel(2, 62);
    EXPECT_GT(topLeft.r, 200);
    EXPECT_LT(topLeft.g, 60);
    Color32 bottomDark = t->GetPixel(2, 2);  // the SVG's bottom row starts dark, then white
    Color32 bottomWhite = t->GetPixel(18, 2);
    EXPECT_LT(bottomDark.g, 60);
    EXPECT_GT(bottomWhite.g, 200);
    EXPECT_EQ(Texture::Load("art/test/checker.png"), t) << "cached by path while in use";
}

// A loaded texture decodes when its pixels are first read, or ahead on a worker thread; either way
// the pixels are the file's, and an unchanged one may drop its CPU copy and read it back the same.
TEST(Texture, LoadedPixelsDecodeLazilyOrAheadAndSurviveADroppedCopy) {
    const auto reference = [] {
        Texture::ClearCache();
        auto t = Texture::Load("art/test/checker.png");
        return t ? t->pixels() : std::vector<Color32>{};
    }();
    ASSERT_EQ(reference.size(), 64u * 64u);
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded on first read");
        Texture::ClearCache();
        Texture::SetDecodeAhead(ahead);
        auto t = Texture::Load("art/test/checker.png");
        Texture::SetDecodeAhead(false);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 64) << "the size comes from the header";
        EXPECT_EQ(t->dirtyRect().width(), 64);
        if (!ahead) {
            EXPECT_FALSE(t->cpuCopyResident());
        }
        EXPECT_EQ(t->pixels(), reference);
        EXPECT_TRUE(t->DropCpuCopy());
        EXPECT_FALSE(t->cpuCopyResident());
        EXPECT_EQ(t->GetPixel(2, 62), reference[62 * 64 + 2]);
        EXPECT_EQ(t->pixels(), reference);
        EXPECT_FALSE(t->DropCpuCopy()) << "read back after a drop: the CPU wants it, the copy stays";
        EXPECT_TRUE(t->cpuCopyResident());
        t->SetPixel(0, 0, {1, 2, 3, 4});
        EXPECT_FALSE(t->DropCpuCopy()) << "a changed texture keeps its pixels";
        EXPECT_EQ(t->GetPixel(0, 0), (Color32{1, 2, 3, 4}));
    }
    EXPECT_FALSE(Texture::Create(2, 2)->DropCpuCopy()) << "made in code: nothing to decode again";

    Texture::ClearCache();
}

// Shrunk art averages each block, colour weighted by alpha (a transparent texel's colour must not
// darken an edge), and a block cut by an odd edge averages only the texels it has.
TEST(ShrinkImage, AveragesBlocksByAlphaAndKeepsOddEdges) {
    const Color32 red{200, 0, 0, 255}, clear{0, 0, 0, 0}, blue{0, 0, 100, 255}, halfGreen{0, 250, 0, 128};
    struct Case {
        const char* what;
        int width, height, divisor;
        std::vector<Color32> pixels;
        int wantWidth, wantHeight;
        std::vector<Color32> want;
    };
    const Case cases[] = {
        {"opaque colours mix evenly", 2, 2, 2, {red, blue, red, blue}, 1, 1, {{100, 0, 50, 255}}},
        {"transparent texels add no colour", 2, 2, 2, {red, clear, clear, clear}, 1, 1, {{200, 0, 0, 64}}},
        {"colour weighted by alpha", 2, 1, 2, {red, halfGreen}, 1, 1, {{133, 84, 0, 192}}},
        {"a wholly transparent block stays clear", 2, 2, 2, {clear, clear, clear, clear}, 1, 1, {clear}},
        {"odd sides keep their last texel", 3, 1, 2, {red, red, blue}, 2, 1, {red, blue}},
        {"a quarter per side", 4, 4, 4, std::vector<Color32>(16, blue), 1, 1, {blue}},
        {"divisor 1 keeps the image", 2, 1, 1, {red, blue}, 2, 1, {red, blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(detail::ShrunkSide(c.width, c.divisor), c.wantWidth);
        EXPECT_EQ(detail::ShrunkSide(c.height, c.divisor), c.wantHeight);
        EXPECT_EQ(detail::ShrinkImage(c.pixels, c.width, c.height, c.divisor), c.want);
    }
}

// Decoding shrunk, a few rows at a time, gives what shrinking the whole decode gives, also where the
// blocks are cut by the edges; a cut-off file fails with a reason instead of giving half an image.
TEST(ShrinkImage, DecodingShrunkMatchesShrinkingTheWholeDecode) {
    for (const char* path : {"art/test/checker.png", "art/test/sponge.png"}) {
        const auto bytes = Resources::ReadBytes(path);
        ASSERT_TRUE(bytes) << "run the assets_art target (TIDYHOME_ASSETS must point at the build's assets)";
        detail::DecodedImage whole, shrunk;
        std::string error;
        ASSERT_TRUE(detail::DecodePng(bytes->data(), bytes->size(), whole, error)) << error;
        for (int divisor : {2, 3, 4}) {
            SCOPED_TRACE(std::string(path) + " by " + std::to_string(divisor));
            ASSERT_TRUE(detail::DecodePngShrunk(bytes->data(), bytes->size(), divisor, shrunk, error)) << error;
            EXPECT_EQ(shrunk.width, detail::ShrunkSide(whole.width, divisor));
            EXPECT_EQ(shrunk.height, detail::ShrunkSide(whole.height, divisor));
            EXPECT_EQ(shrunk.pixels, detail::ShrinkImage(whole.pixels, whole.width, whole.height, divisor));
        }
        error.clear();
        EXPECT_FALSE(detail::DecodePngShrunk(bytes->data(), bytes->size() / 2, 2, shrunk, error));
        EXPECT_FALSE(error.empty());
    }
}

// Loaded art shrinks for an upload from a worker's decode or from its pixels alike, and the shrunk copy
// leaves the texture's own pixels whole; art that changed, or made in code, does not shrink.
TEST(Texture, LoadedArtShrinksForAnUploadAndStillReadsWhole) {
    Texture::ClearCache();
    const std::vector<Color32> whole = [] {
        auto t = Texture::Load("art/test/checker.png");
        return t ? t->pixels() : std::vector<Color32>{};
    }();
    ASSERT_EQ(whole.size(), 64u * 64u);
    const std::vector<Color32> want = detail::ShrinkImage(whole, 64, 64, 2);
    for (bool onWorker : {true, false}) {
        SCOPED_TRACE(onWorker ? "shrunk by the worker's decode" : "shrunk from the pixels");
        Texture::ClearCache();
        auto t = Texture::Load("art/test/checker.png");
        ASSERT_TRUE(t);
        if (onWorker) t->QueueDecode(2);
        std::vector<Color32> shrunk;
        ASSERT_TRUE(t->TakeShrunkPixels(2, shrunk));
        EXPECT_EQ(shrunk, want);
        EXPECT_EQ(t->pixels(), whole) << "a CPU read still gets the whole art";
        ASSERT_TRUE(t->TakeShrunkPixels(2, shrunk));
        EXPECT_EQ(shrunk, want) << "again, from the pixels now resident";
        t->SetPixel(0, 0, {1, 2, 3, 4});
        EXPECT_FALSE(t->TakeShrunkPixels(2, shrunk)) << "changed art goes up whole";
    }
    std::vector<Color32> untouched;
    EXPECT_FALSE(Texture::Create(4, 4)->TakeShrunkPixels(2, untouched));
    EXPECT_TRUE(untouched.empty());
    Texture::ClearCache();
}

TEST(Texture, ABrokenLoadedPngReadsTransparentAndSaysSo) {
    std::string path = ::testing::TempDir() + "/truncated.png";
    {
        auto t = Texture::Create(8, 8, {255, 0, 0, 255});
        ASSERT_TRUE(t->WritePng(path));
    }
    auto bytes = ReadFile(path);
    ASSERT_TRUE(bytes);
    Resources::SetRoot(::testing::TempDir());
    ASSERT_TRUE(AtomicWrite(::testing::TempDir() + "/truncated_cut.png", bytes->substr(0, 40)));
    log::ScopedCapture capture;
    auto t = Texture::Load("truncated_cut.png");
    Resources::ResetRoot();
    ASSERT_TRUE(t) << "the header is whole";
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->GetPixel(3, 3), Color32{});
    EXPECT_TRUE(capture.Contains("truncated_cut.png"));
    EXPECT_TRUE(capture.Contains("reads as transparent"));
    EXPECT_FALSE(t->DropCpuCopy());
    Texture::ClearCache();
}

TEST(Texture, PngRoundTripKeepsPixels) {
    auto t = Texture::Create(3, 2, {10, 20, 30, 255});
    t->SetPixel(2, 1, {200, 0, 100, 128});
    std::string path = ::testing::TempDir() + "/roundtrip.png";
    ASSERT_TRUE(t->WritePng(path));
    auto back = Texture::LoadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), t->pixels());
}

TEST(Texture, MissingOrBrokenFilesLogAndGiveNull) {
    log::ScopedCapture capture;
    EXPECT_EQ(Texture::Load("art/test/nothing-here.png"), nullptr);
    EXPECT_TRUE(capture.Contains("art/test/nothing-here.png"));
    EXPECT_EQ(Sprite::Load("art/test/also-missing.png"), nullptr);
    EXPECT_TRUE(capture.Contains("sprite 'art/test/also-missing.png' is missing"));

    std::string path = ::testing::TempDir() + "/broken.png";
    {
        auto t = Texture::Create(1, 1);
        ASSERT_TRUE(t->WritePng(path));
    }
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_TRUE(f);
    std::fseek(f, 20, SEEK_SET);
    std::fputs("garbage garbage garbage", f);
    std::fclose(f);
    EXPECT_EQ(Texture::LoadFile(path), nullptr);
    EXPECT_TRUE(capture.Contains("not a readable PNG"));
}

TEST(Sprite, BoundsFollowPivotAndPixelsPerUnit) {
    auto tex = Texture::Create(200, 100);
    Sprite centred(tex, {0, 0, 200, 100});
    EXPECT_EQ(centred.localBounds(), (Rect{-1, -0.5f, 2, 1}));
    Sprite corner(tex, {50, 0, 100, 50}, {0, 0}, 50);
    EXPECT_EQ(corner.localBounds(), (Rect{0, 0, 2, 1}));
    EXPECT_EQ(corner.size(), (Vec2{2, 1}));
}
