// What the simulated networks draw in demo mode, through the real renderer: the full-screen test ad
// with its countdown and close button over the game, and a banner at the bottom edge where it was
// placed. TIDYHOME_KEEP_SHOTS=DIR writes the pictures as DIR/demo_ad_*.png. Skipped without an
// offscreen GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/device/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/DemoAdView.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/ads/AdmobSdk.h"
#include "tests/support/OffscreenTestSupport.h"

namespace {

using namespace platform::admob;
// Renders the demo ads offscreen over a plain green game and judges the result by the colour of
// single pixels. SetUp starts the renderer and builds the green screen; each test then brings up
// an ad, ticks the world, captures a picture and samples it. Sample points are given in logical
// 1080 x 1920 coordinates and scaled to the picture, which is half that size each way.
constexpr int kW = 540, kH = 960;  // half the logical screen

class DemoAdScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdmobSdk::Get().Reset();
        // The UI system must exist first, because starting the renderer takes it as an argument.
        ui = &engine::UiSystem::Install(world);
        // Skipping here leaves SetUp early and the test body does not run, but TearDown still
        // does.
        if (auto error = game_test::StartOffscreen(render, *ui))
            GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << *error;
        // The game under the ads: a plain green screen.
        auto* canvas = engine::SceneObject::Create("Game");
        canvas->AddComponent<engine::Canvas>();
        auto* fill = engine::SceneObject::Create("Fill", canvas);
        engine::RectTransform::Of(fill)->StretchToParent();
        // In bytes this is about (51, 153, 76). Green leads red by 102 and blue by 77, which
        // clears the margin of 60 that Green() asks for.
        fill->AddComponent<engine::Image>()->color = {0.2f, 0.6f, 0.3f, 1};
    }
    void TearDown() override {
        platform::MainThreadDispatcher::Clear();
        AdmobSdk::Get().Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
    }
    std::shared_ptr<engine::Texture> Shot(const char* name) {
        // Without a picture nothing is written and the null goes back to the test, which asserts
        // on it.
        auto image = engine::Screenshot::Capture(kW, kH);
        if (image)
            if (const char* keep = std::getenv("TIDYHOME_KEEP_SHOTS"))
                image->WritePng(std::string(keep) + "/demo_ad_" + name + ".png");
        return image;
    }
    // Logical y runs down while pixel rows count up, so y is flipped: (40, 960) reads pixel (20,
    // 479). The clamp keeps edge points inside, as y = 1920 would give row -1.
    static engine::Color32 At(const engine::Texture& img, engine::Vec2 p) {
        const int px = std::clamp(static_cast<int>(p.x * kW / 1080), 0, kW - 1);
        const int py = std::clamp(kH - 1 - static_cast<int>(p.y * kH / 1920), 0, kH - 1);
        return img.GetPixel(px, py);
    }
    static bool Green(engine::Color32 c) { return c.g > c.r + 60 && c.g > c.b + 60; }
    static bool Yellow(engine::Color32 c) { return c.r > 200 && c.g > 160 && c.b < 120; }

    engine::World world;
    engine::UiSystem* ui = nullptr;
    engine::RenderSystem render;
};

TEST_F(DemoAdScreenshotTest, TheFullScreenTestAdCoversTheGameWithItsCountdownAndClose) {
    std::shared_ptr<InterstitialAd> ad;
    InterstitialAd::Load("demo-interstitial", {}, [&ad](auto loaded, auto) { ad = loaded; });
    // 65 frames pass the one-second demo fill.
    Frames(65);
    ASSERT_TRUE(ad);
    ad->Show();
    Frames(2);
    auto image = Shot("interstitial");
    ASSERT_TRUE(image);
    auto* view = world.FindFirstActive<platform::DemoAdView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->secondsShown(), 2);
    EXPECT_FALSE(Green(At(*image, {40, 960}))) << "the ad covers the game";
    EXPECT_FALSE(Green(At(*image, {1080 - 110, 110}))) << "the close button";
    Frames(125);
    EXPECT_EQ(world.FindFirstActive<platform::DemoAdView>(), nullptr);
}

TEST_F(DemoAdScreenshotTest, ABannerIsDrawnWhereItWasPlaced) {
    // At this density the banner's height is not written down anywhere in the test; the sample
    // points come from ScreenRect().
    engine::Device::SetScreen(1080, 1920, 420);
    AdmobSdk::Get().script.mode = platform::ads::Mode::Scripted;
    auto banner = std::make_shared<BannerView>("demo-banner", AdSize::AnchoredAdaptiveFullWidth(), AdPosition::Bottom);
    banner->LoadAd({});
    Frames(3);
    auto image = Shot("banner");
    ASSERT_TRUE(image);
    const engine::Rect rect = banner->ScreenRect();
    // Four logical pixels inside the top edge are two in the picture, and the point ten above it
    // must still show the game.
    EXPECT_TRUE(Yellow(At(*image, {540, rect.y + 4}))) << "the banner's top edge";
    EXPECT_TRUE(Yellow(At(*image, {20, 1915}))) << "the banner at the bottom edge";
    EXPECT_TRUE(Green(At(*image, {540, rect.y - 10}))) << "the game above it";
    banner->Destroy();
    // TearDown does not touch the screen, so its density is put back here.
    engine::Device::SetScreen(1080, 1920, 96);
}

}  // namespace
