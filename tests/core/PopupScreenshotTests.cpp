// A popup over the dark background with a toast, through the real renderer (SDL's offscreen driver),
// compared with tests/core/golden/popup_dark_toast.png. Skipped without a GL context.
// TIDYHOME_UPDATE_GOLDENS=1 rewrites the golden instead (look at it before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "PopupTestSupport.h"
#include "core/PopupUtility.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/support/GoldenImage.h"
#include "tests/support/OffscreenTestSupport.h"

namespace {

constexpr int kW = 540, kH = 960;  // half the logical screen

class PopupScreenshotTest : public PopupTest {
protected:
    void SetUp() override {
        if (auto error = game_test::StartOffscreen(render_, *ui_))
            GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << *error;
    }

    // A room behind the popups: wall, window, floor and a table, on the main canvas.
    void BuildRoom() {
        auto* canvasObject = engine::SceneObject::Create("MainCanvas");
        canvasObject->AddComponent<engine::Canvas>();
        Panel(canvasObject, {0, 1}, {1, 1}, {0, 0}, {0, 1300}, {0.96f, 0.88f, 0.7f, 1});  // wall
        Panel(canvasObject, {0, 0}, {1, 0}, {0, 0}, {0, 620}, {0.62f, 0.42f, 0.26f, 1});    // floor
        Panel(canvasObject, {0.5f, 1}, {0.5f, 1}, {0, -420}, {520, 420}, {0.55f, 0.8f, 0.95f, 1});  // window
        Panel(canvasObject, {0.5f, 0}, {0.5f, 0}, {260, 200}, {420, 60}, {0.45f, 0.28f, 0.16f, 1});  // table top
    }
    static void Panel(engine::SceneObject* parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                      engine::Vec2 position, engine::Vec2 size, engine::Color color) {
        auto* o = engine::SceneObject::Create("Panel", parent);
        auto* rect = engine::RectTransform::Of(o);
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot({0.5f, anchorMin.y == anchorMax.y ? anchorMin.y : 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        o->AddComponent<engine::Image>()->color = color;
    }
    static engine::Color32 At(const engine::Texture& img, float x, float y) {
        int px = std::clamp(static_cast<int>(x * kW / 1080), 0, kW - 1);
        int py = std::clamp(kH - 1 - static_cast<int>(y * kH / 1920), 0, kH - 1);
        return img.GetPixel(px, py);
    }
    static void ExpectNear(engine::Color32 got, engine::Color32 want, const char* where, int tolerance = 8) {
        EXPECT_NEAR(got.r, want.r, tolerance) << where;
        EXPECT_NEAR(got.g, want.g, tolerance) << where;
        EXPECT_NEAR(got.b, want.b, tolerance) << where;
    }
    // Rasteriser and glyph rounding: a small per-pixel tolerance, a few edge pixels may differ more.
    static void ExpectGolden(const engine::Texture& image, const std::string& name) {
        test_support::ExpectGolden(image, "tests/core/golden", name, {/*perChannel=*/16, /*maxBadPerPixels=*/400});
    }

    engine::RenderSystem render_;
};

TEST_F(PopupScreenshotTest, PopupOverTheDarkBackgroundWithAToast) {
    BuildRoom();
    ASSERT_TRUE(BuildStandardSystem());
    PopupUtility::ShowPopupNoConnection();
    Run(0.5);
    PopupUtility::OpenPopupLiteMessage("Progress saved");
    Run(0.5);
    auto image = engine::Screenshot::Capture(kW, kH);
    ASSERT_TRUE(image);

    // Black at alpha 0.647 over the wall and the floor.
    const float keep = 1 - 0.647f;
    auto darkened = [keep](engine::Color c) {
        return engine::Color32{static_cast<uint8_t>(c.r * keep * 255 + 0.5f), static_cast<uint8_t>(c.g * keep * 255 + 0.5f),
                               static_cast<uint8_t>(c.b * keep * 255 + 0.5f), 255};
    };
    ExpectNear(At(*image, 60, 300), darkened({0.96f, 0.88f, 0.7f, 1}), "wall under the dark background");
    ExpectNear(At(*image, 60, 1800), darkened({0.62f, 0.42f, 0.26f, 1}), "floor under the dark background");
    ExpectNear(At(*image, 540, 1000), {255, 246, 232, 255}, "the popup's panel is not darkened");
    ExpectNear(At(*image, 540, 1155), {108, 194, 74, 255}, "its OK button", 40);
    // The toast: its dark plate near the bottom, in front of the dark background.
    const engine::Color32 toast = At(*image, 150, 1460);
    EXPECT_LT(toast.r, 40);
    EXPECT_LT(toast.g, 40);
    ExpectGolden(*image, "popup_dark_toast");
}

}  // namespace
