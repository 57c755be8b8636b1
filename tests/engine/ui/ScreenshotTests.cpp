// UI through the real renderer (SDL's offscreen driver): a filled image and colour-tagged text in
// English and Chinese, compared with tests/engine/ui/golden/<name>.png. Skipped without a GL context.
// TIDYHOME_UPDATE_GOLDENS=1 rewrites the goldens instead (look at them before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/support/GoldenImage.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace engine;

namespace {
constexpr int kW = 270, kH = 480;  // a quarter of the logical screen

// The GL driver keeps allocations it never frees (and unloads the code that made them); they are not
// ours to find, so the leak check ignores what is allocated while a GL test runs.
struct DriverLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
    DriverLeaksIgnored() { __lsan_disable(); }
    ~DriverLeaksIgnored() { __lsan_enable(); }
#endif
};

struct UiGlFixture : ::testing::Test {
    DriverLeaksIgnored leaksIgnored;  // first member: covers the whole life of the fixture
    World world;
    RenderSystem render;
    UiSystem* ui = nullptr;
    SceneObject* canvasObject = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RenderInitResult r = render.Init(RenderMode::Offscreen);
        if (!r) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << r.error;
        ui = &UiSystem::Install(world);
        canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        auto* background = SceneObject::Create("background", canvasObject);
        RectTransform::Of(background)->StretchToParent();
        background->AddComponent<Image>()->color = {0.12f, 0.14f, 0.2f, 1};
    }

    SceneObject* Box(const char* name, Vec2 position, Vec2 size) {
        auto* o = SceneObject::Create(name, canvasObject);
        RectTransform::Of(o)->Place({0.5f, 0.5f}, position, size);
        return o;
    }
    std::shared_ptr<Texture> Frame() {
        world.Tick(1.0 / 60);
        auto image = Screenshot::Capture(kW, kH);
        EXPECT_TRUE(image);
        return image;
    }
    // Pixel at a logical screen point (y down).
    static Color32 At(const Texture& img, float x, float y) {
        int px = std::clamp(static_cast<int>(x * kW / 1080), 0, kW - 1);
        int py = std::clamp(kH - 1 - static_cast<int>(y * kH / 1920), 0, kH - 1);
        return img.GetPixel(px, py);
    }
    void ExpectGolden(const Texture& image, const std::string& name) {
        // Rasteriser and glyph rounding: 16 per channel; a few edge pixels (1 in 400) may differ more.
        test_support::ExpectGolden(image, "tests/engine/ui/golden", name, {16, 400});
    }
};

void ExpectColor(Color32 got, Color32 want, const char* where, int tolerance = 10) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

TEST_F(UiGlFixture, FilledImageAtAQuarter) {
    // A progress bar: grey track, green fill at 0.25 from the left (screen x 240..840, y 900..1020).
    Box("track", {0, 0}, {600, 120})->AddComponent<Image>()->color = {0.4f, 0.4f, 0.4f, 1};
    auto* fill = Box("fill", {0, 0}, {600, 120})->AddComponent<Image>();
    fill->color = {0.2f, 0.8f, 0.3f, 1};
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.25f;
    // A radial fill at a quarter, clockwise from the top: the upper-right quarter of a 300x300 square.
    auto* pie = Box("pie", {0, 400}, {300, 300})->AddComponent<Image>();
    pie->color = {0.9f, 0.6f, 0.1f, 1};
    pie->type = ImageType::Filled;
    pie->fillMethod = FillMethod::Radial360;
    pie->fillOrigin = static_cast<int>(Origin360::Top);
    pie->fillAmount = 0.25f;
    auto image = Frame();
    ASSERT_TRUE(image);
    ExpectColor(At(*image, 300, 960), {51, 204, 77, 255}, "filled quarter");
    ExpectColor(At(*image, 500, 960), {102, 102, 102, 255}, "track beyond the fill");
    ExpectColor(At(*image, 640, 510), {230, 153, 26, 255}, "pie: upper-right");
    ExpectColor(At(*image, 440, 510), {31, 36, 51, 255}, "pie: upper-left is empty");
    ExpectGolden(*image, "filled_image");
}

TEST_F(UiGlFixture, TextInEnglishAndChineseWithColourTags) {
    auto* en = Box("english", {0, 200}, {1000, 160})->AddComponent<Text>();
    en->text = "Clean the <color=#FF5050>kitchen</color>!";
    en->fontSize = 80;
    en->alignment = TextAnchor::MiddleCenter;
    en->color = {1, 1, 1, 1};
    auto* zh = Box("chinese", {0, -200}, {1000, 160})->AddComponent<Text>();
    zh->text = "打扫<color=#50C8FF>厨房</color>吧";
    zh->font = "WenQuanYi Micro Hei";
    zh->fontSize = 100;
    zh->alignment = TextAnchor::MiddleCenter;
    zh->color = {1, 1, 1, 1};
    auto image = Frame();
    ASSERT_TRUE(image);
    // Some ink of each colour in each line.
    auto count = [&](float y0, float y1, auto pred) {
        int n = 0;
        for (int y = static_cast<int>(y0 * kH / 1920); y < static_cast<int>(y1 * kH / 1920); ++y)
            for (int x = 0; x < kW; ++x)
                if (pred(image->GetPixel(x, kH - 1 - y))) ++n;
        return n;
    };
    auto white = [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    auto red = [](Color32 p) { return p.r > 200 && p.g < 120 && p.b < 120; };
    auto blue = [](Color32 p) { return p.b > 200 && p.r < 120; };
    EXPECT_GT(count(680, 840, white), 40);
    EXPECT_GT(count(680, 840, red), 40);
    EXPECT_GT(count(1080, 1240, white), 40);
    EXPECT_GT(count(1080, 1240, blue), 40);
    ExpectGolden(*image, "text_en_zh");
}

}  // namespace
