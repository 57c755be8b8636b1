// Image geometry (simple, filled, sliced, preserve aspect) and text rendering into textures:
// measured through the UI's draw list, headless.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"

using namespace engine;
using engine::test::Bounds;
using engine::test::UiFixture;

namespace {

// Area of a quad given as 4 corners (shoelace), for pie slices drawn as quads.
float Area(const DrawItem& item) {
    float a = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = item.corners[i], q = item.corners[(i + 1) % 4];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) * 0.5f;
}

struct ImageFixture : UiFixture {
    Image* image = nullptr;  // 400x200 at the centre: screen x 340..740, y 860..1060
    void SetUp() override {
        UiFixture::SetUp();
        image = Panel("image", canvasObject, {0, 0}, {400, 200});
        image->sprite = Sprite::Create(Texture::Create(64, 32, {255, 255, 255, 255}));
    }
};

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    Rect screen;     // bounds of the single quad
    float uMin, uMax, vMin, vMax;
};

TEST_F(ImageFixture, LinearFillsCutTheQuadAndItsUv) {
    const FillCase cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.25f, {340, 860, 100, 200}, 0, 0.25f, 0, 1},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, {640, 860, 100, 200}, 0.75f, 1, 0, 1},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, {340, 960, 400, 100}, 0, 1, 0, 0.5f},
        {"vertical from the top", FillMethod::Vertical, 1, 0.25f, {340, 860, 400, 50}, 0, 1, 0.75f, 1},
        {"over-full clamps", FillMethod::Horizontal, 0, 3.0f, {340, 860, 400, 200}, 0, 1, 0, 1},
    };
    image->type = ImageType::Filled;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        auto items = Draw().items();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_RECT_NEAR(Bounds(items[0]), c.screen, 1e-3f);
        float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
        for (auto& uv : items[0].uv) {
            u0 = std::min(u0, uv.x);
            u1 = std::max(u1, uv.x);
            v0 = std::min(v0, uv.y);
            v1 = std::max(v1, uv.y);
        }
        EXPECT_NEAR(u0, c.uMin, 1e-5f);
        EXPECT_NEAR(u1, c.uMax, 1e-5f);
        EXPECT_NEAR(v0, c.vMin, 1e-5f);
        EXPECT_NEAR(v1, c.vMax, 1e-5f);
        EXPECT_EQ(items[0].texture, image->sprite->texture());
    }
    image->fillAmount = 0;
    EXPECT_TRUE(Draw().items().empty());
}

TEST_F(ImageFixture, RadialFillCoversItsShareOfTheRect) {
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    const float full = 400 * 200;
    for (float amount : {0.1f, 0.25f, 0.5f, 0.8f, 0.999f}) {
        image->fillAmount = amount;
        float area = 0;
        auto items = Draw().items();
        for (auto& item : items) area += Area(item);
        // Equal angles are not equal areas of a rectangle in general, but in its own (0..1)
        // square the pie through the corners keeps the share at quarter turns.
        if (amount == 0.25f || amount == 0.5f) {
            EXPECT_NEAR(area, full * amount, 1.0f) << amount;
        }
        EXPECT_GT(area, 0) << amount;
        EXPECT_LE(area, full + 1) << amount;
    }
    // A quarter from the bottom, clockwise: the lower-left quadrant of the rectangle.
    image->fillAmount = 0.25f;
    image->fillOrigin = static_cast<int>(Origin360::Bottom);
    image->fillClockwise = true;
    Rect b{1e9f, 1e9f, 0, 0};
    float x1 = -1e9f, y1 = -1e9f;
    const DrawList drawn = Draw();
    for (auto& item : drawn.items()) {
        Rect r = Bounds(item);
        b.x = std::min(b.x, r.x);
        b.y = std::min(b.y, r.y);
        x1 = std::max(x1, r.xMax());
        y1 = std::max(y1, r.yMax());
    }
    EXPECT_RECT_NEAR((Rect{b.x, b.y, x1 - b.x, y1 - b.y}), (Rect{340, 960, 200, 100}), 1e-2f);
}

TEST_F(ImageFixture, PreserveAspectAndSlicedGeometry) {
    image->rectTransform()->SetSizeDelta({400, 400});
    image->preserveAspect = true;  // 2:1 sprite in a square: full width, half height, centred
    auto items = Draw().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_RECT_NEAR(Bounds(items[0]), (Rect{340, 860, 400, 200}), 1e-3f);

    image->preserveAspect = false;
    image->type = ImageType::Sliced;
    image->sliceBorder = {8, 8, 8, 8};
    items = Draw().items();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_RECT_NEAR(Bounds(items[0]), (Rect{340, 1152, 8, 8}), 1e-3f);  // the bottom-left corner keeps its texels
    EXPECT_RECT_NEAR(Bounds(items[4]), (Rect{348, 768, 384, 384}), 1e-3f);
    EXPECT_NEAR(items[4].uv[0].x, 8.0f / 64, 1e-6f);
    image->fillCenter = false;
    EXPECT_EQ(Draw().items().size(), 8u);
}

TEST_F(UiFixture, RawImageShowsItsUvWindow) {
    auto* o = Box("raw", canvasObject, {0, 0}, {100, 100});
    auto* raw = o->AddComponent<RawImage>();
    raw->texture = Texture::Create(4, 4);
    raw->uvRect = {0.5f, 0, 0.5f, 0.5f};
    auto items = Draw().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].uv[0], (Vec2{0.5f, 0}));
    EXPECT_EQ(items[0].uv[2], (Vec2{1, 0.5f}));
    EXPECT_EQ(items[0].texture, raw->texture);
    EXPECT_FALSE(items[0].material);
    raw->material = Material::Create();
    items = Draw().items();
    EXPECT_EQ(items[0].material, raw->material);
    EXPECT_EQ(items[0].materialId, static_cast<int>(raw->material->id()));
}

// ---- text ---------------------------------------------------------------------------------------

struct TextFixture : UiFixture {
    Text* AddText(const std::string& s, Vec2 size, const char* font = "DejaVu Sans") {
        auto* o = Box("text", canvasObject, {0, 0}, size);
        auto* t = o->AddComponent<Text>();
        t->text = s;
        t->font = font;
        t->fontSize = 40;
        t->color = {1, 1, 1, 1};
        return t;
    }
    // Columns and rows of the texture that hold any ink.
    static Rect Ink(const Texture& t) {
        int x0 = t.width(), x1 = -1, y0 = t.height(), y1 = -1;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (t.GetPixel(x, y).a > 64) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
    }
};

TEST_F(TextFixture, RendersLatinAndCjkWithTheirFonts) {
    auto* latin = AddText("Hello", {600, 100});
    auto* cjk = AddText("你好世界", {600, 100}, "WenQuanYi Micro Hei");
    log::ScopedCapture capture;
    auto items = Draw().items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(capture.Contains("not found"));
    ASSERT_TRUE(latin->texture());
    ASSERT_TRUE(cjk->texture());
    // Four full-width glyphs at size 40 are about 160 px wide; each one inks most of its em box.
    EXPECT_NEAR(cjk->texture()->width(), 160, 8);
    EXPECT_GT(Ink(*cjk->texture()).width, 140);
    EXPECT_GT(Ink(*latin->texture()).width, 60);
    // Upper-left alignment: the quad starts at the rectangle's top-left corner (x 240, y 910).
    EXPECT_NEAR(Bounds(items[0]).x, 240, 1e-3f);
    EXPECT_NEAR(Bounds(items[0]).y, 910, 1e-3f);
    EXPECT_EQ(items[0].texture, latin->texture());
}

TEST_F(TextFixture, ColourTagsColourTheirGlyphs) {
    auto* t = AddText("<color=#FF0000>II</color><color=#0000FF>II</color>", {600, 100});
    t->color = {0, 1, 0, 0.5f};
    auto items = Draw().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].color.a, 0.5f, 1e-6f);  // the label's alpha rides on the quad
    const Texture& tex = *t->texture();
    Rect ink = Ink(tex);
    int midY = static_cast<int>(ink.y + ink.height / 2);
    int reds = 0, blues = 0, others = 0;
    for (int x = 0; x < tex.width(); ++x) {
        Color32 p = tex.GetPixel(x, midY);
        if (p.a < 128) continue;
        if (p.r == 255 && p.g == 0 && p.b == 0) ++reds;
        else if (p.r == 0 && p.g == 0 && p.b == 255) ++blues;
        else ++others;
        if (x < tex.width() / 2) {
            EXPECT_EQ(p.r, 255) << x;  // red on the left, blue on the right
        }
    }
    EXPECT_GT(reds, 4);
    EXPECT_GT(blues, 4);
    EXPECT_EQ(others, 0);
}

TEST_F(TextFixture, WrapsAlignsAndFits) {
    auto* t = AddText("one two three four five six seven", {300, 400});
    t->alignment = TextAnchor::LowerRight;
    auto items = Draw().items();
    ASSERT_EQ(items.size(), 1u);
    const int lines = t->texture()->height() / 40;
    EXPECT_GE(lines, 2);  // wrapped at 300 units
    EXPECT_LE(t->texture()->width(), 300);
    Rect q = Bounds(items[0]);
    EXPECT_NEAR(q.xMax(), 540 + 150, 1e-3f);  // lower-right corner of the rectangle
    EXPECT_NEAR(q.yMax(), 960 + 200, 1e-3f);

    t->wrapping = false;
    Draw();
    EXPECT_GT(t->texture()->width(), 300);
    EXPECT_NEAR(t->preferredWidth(), static_cast<float>(t->texture()->width()), 1.0f);

    // Best fit: the largest size at which the text still fits 300 units on one line.
    t->bestFit = true;
    t->minSize = 8;
    t->maxSize = 60;
    Draw();
    EXPECT_LT(t->renderedFontSize(), 40);
    EXPECT_LE(t->texture()->width(), 300);

    // A canvas scaled down renders its text at the pixel size it shows at.
    t->bestFit = false;
    ui->SetScreenSize({1080, 1800});
    canvas->matchWidthOrHeight = 1;  // 0.9375 pixels per canvas unit
    Draw();
    const float preferred = t->preferredWidth();
    EXPECT_NEAR(t->renderedBlockSize().x, preferred, preferred * 0.03f);  // same size in canvas units
    EXPECT_NEAR(t->texture()->width(), preferred * 0.9375f, preferred * 0.03f);
}

TEST_F(TextFixture, MissingFontLogsAndFallsBack) {
    log::ScopedCapture capture;
    auto* t = AddText("fallback", {600, 100}, "No Such Font Family");
    Draw();
    EXPECT_TRUE(capture.Contains("No Such Font Family"));
    ASSERT_TRUE(t->texture());
    EXPECT_GT(Ink(*t->texture()).width, 50);
}

TEST_F(TextFixture, TextureIsKeptWhileOnlyTheAlphaChanges) {
    auto* label = Box("label", canvasObject, {0, 0}, {600, 100})->AddComponent<TextMeshLabel>();
    label->text = "00:30";
    Draw();
    auto first = label->texture();
    label->color.a = 0.3f;  // a fade
    Draw();
    EXPECT_EQ(label->texture(), first);
    label->text = "00:29";
    Draw();
    EXPECT_NE(label->texture(), first);
    EXPECT_EQ(label->TypeName(), "TextMeshLabel");
    label->text.clear();
    EXPECT_TRUE(Draw().items().empty());
}

}  // namespace
