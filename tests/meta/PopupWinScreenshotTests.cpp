// The win popup over the won room, through the real renderer (SDL's offscreen driver), once its
// buttons have flown in; compared with tests/meta/golden/popup_win.png. Skipped without a GL context.
// TIDYHOME_UPDATE_GOLDENS=1 rewrites the golden instead (look at it before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "meta/PopupLose.h"
#include "meta/PopupNextRoom.h"
#include "meta/PopupRevive.h"
#include "meta/PopupWin.h"
#include "tests/engine/support/GoldenImage.h"
#include "tests/support/GameSceneTestSupport.h"
#include "tests/support/OffscreenTestSupport.h"

namespace popup_flow {
namespace {

constexpr int kW = 540, kH = 960;  // half the logical screen

class PopupWinScreenshotTest : public PopupFlowTest {
protected:
    void SetUp() override {
        if (auto error = game_test::StartOffscreen(render_, *uiSystem))
            GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << *error;
    }

    static engine::Color32 At(const engine::Texture& img, float x, float y) {
        const int px = std::clamp(static_cast<int>(x * kW / 1080), 0, kW - 1);
        const int py = std::clamp(kH - 1 - static_cast<int>(y * kH / 1920), 0, kH - 1);
        return img.GetPixel(px, py);
    }
    // Rasteriser and glyph rounding: a small per-pixel tolerance, a few edge pixels may differ more.
    static void ExpectGolden(const engine::Texture& image, const std::string& name) {
        test_support::ExpectGolden(image, "tests/meta/golden", name, {/*perChannel=*/16, /*maxBadPerPixels=*/400});
    }

    engine::RenderSystem render_;
};

TEST_F(PopupWinScreenshotTest, TheWinPopupOverTheWonRoomOnceItsButtonsAreIn) {
    game_test::BuildKitchenBackdrop();
    Play(LevelType::Kitchen, 1);
    ASSERT_TRUE(Level());
    Level()->Win();
    ASSERT_TRUE(Top<PopupWin>());
    Run(PopupWin::kSlideDelaySeconds + PopupWin::kSlideSeconds + 0.25);
    auto image = engine::Screenshot::Capture(kW, kH);
    ASSERT_TRUE(image);
    if (const char* keep = std::getenv("TIDYHOME_KEEP_SHOTS")) image->WritePng(std::string(keep) + "/popup_win.png");

    // The next button's green face and the replay button's blue face, in their places.
    const engine::Color32 next = At(*image, 540 + 260 - 70, 960 + 30 + 345);
    EXPECT_GT(next.g, next.r + 40);
    EXPECT_GT(next.g, next.b + 40);
    const engine::Color32 replay = At(*image, 540 - 260 - 60, 960 + 30 + 345 + 30);
    EXPECT_GT(replay.b, replay.r + 40);
    // The dark background over the wall beside the panel.
    const engine::Color32 wall = At(*image, 20, 100);
    EXPECT_LT(wall.r, 120);
    ExpectGolden(*image, "popup_win");
}

}  // namespace
}  // namespace popup_flow
