// The hint, settings (over the room and in a level), rating, unlock and energy popups over the kitchen, through the real renderer
// (SDL's offscreen driver), once they have shown: the cream panel sits in the middle, the dark
// background covers the room beside it, and each popup's own mark shows where its template puts
// it. TIDYHOME_KEEP_SHOTS=DIR writes each picture as DIR/popup_<name>.png to look at. Skipped
// without a GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/GameSceneTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "meta/PopupSetting.h"
#include "meta/PopupUnlockLevel.h"
#include "tests/support/OffscreenTestSupport.h"

namespace popup_flow {
namespace {

// The capture size. At() scales points of the 1080 x 1920 logical screen down to it, so marks need
// no change if it does.
constexpr int kW = 540, kH = 960;  // half the logical screen

// One popup to photograph: how to open it, and one pixel that proves its own content was drawn.
struct ShotCase {
    const char* name;
    // Takes the fixture as an argument because the cases are created at registration, before any
    // fixture exists.
    std::function<void(PopupFlowTest&)> open;
    engine::Vec2 mark;           // a point of the logical screen (y down) ...
    bool (*looks)(engine::Color32);  // ... and what it shows there
};

// These tests use wide ranges, not exact colours, so blending and smoothing do not break them.
// Cream needs blue above 200 and Yellow needs it below 120, so the bare panel cannot pass for a
// yellow mark.
bool Cream(engine::Color32 c) { return c.r > 230 && c.g > 220 && c.b > 200; }
// The sums are done in int, so 230 + 40 is 270 and does not wrap round.
bool Green(engine::Color32 c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool Yellow(engine::Color32 c) { return c.r > 200 && c.g > 160 && c.b < 120; }
bool Red(engine::Color32 c) { return c.r > c.g + 60 && c.r > c.b + 60; }

// PopupFlowTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class MetaPopupScreenshotTest : public PopupFlowTest, public testing::WithParamInterface<ShotCase> {
protected:
    void SetUp() override {
        // StartOffscreen gives an error text on failure. Skipping inside SetUp() also keeps the
        // test body from running, so nothing is captured without a context.
        if (auto error = game_test::StartOffscreen(render_, *uiSystem))
            GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << *error;
        game_test::BuildKitchenBackdrop();
    }
    // Turns a logical point with y down into a pixel of an image whose rows run from the bottom.
    // (540, 1390) gives x 270 and y 959 - 695 = 264. The clamp keeps a point on the far edge
    // inside: x 1080 gives 540, which becomes 539.
    static engine::Color32 At(const engine::Texture& img, engine::Vec2 p) {
        const int px = std::clamp(static_cast<int>(p.x * kW / 1080), 0, kW - 1);
        const int py = std::clamp(kH - 1 - static_cast<int>(p.y * kH / 1920), 0, kH - 1);
        return img.GetPixel(px, py);
    }
    // A new fixture is made for each case, so each one starts its own renderer.
    engine::RenderSystem render_;
};

TEST_P(MetaPopupScreenshotTest, ThePopupShowsOverTheDarkenedRoom) {
    const ShotCase& c = GetParam();
    c.open(*this);
    // Stops here if the opener did nothing, since the pixel checks would then report a puzzling
    // colour.
    ASSERT_FALSE(Stack().empty()) << "nothing opened";
    Run(3.5);
    auto image = engine::Screenshot::Capture(kW, kH);
    ASSERT_TRUE(image);
    // getenv gives null when the variable is unset, and then no picture is written.
    if (const char* keep = std::getenv("TIDYHOME_KEEP_SHOTS"))
        image->WritePng(std::string(keep) + "/popup_" + c.name + ".png");
    // A point near the top left corner, well outside the panel.
    EXPECT_LT(At(*image, {20, 100}).r, 120) << "the dark background over the wall";
    const engine::Color32 mark = At(*image, c.mark);
    // The casts to int make the message print numbers and not characters.
    EXPECT_TRUE(c.looks(mark)) << "at (" << c.mark.x << ", " << c.mark.y << "): " << int(mark.r) << " " << int(mark.g)
                               << " " << int(mark.b);
}

// The popup is opened through PopupSystem's static builder, so the fixture is not used here.
void OpenType(PopupFlowTest& t, PopupType type) {
    (void)t;
    PopupSystem::GetOpenBuilder().SetType(type).Open();
}

// Marks are written as offsets from (540, 990), with positive y going down. The last argument
// names each test after its case, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Popups, MetaPopupScreenshotTest,
    testing::Values(
        ShotCase{"hint",
                 [](PopupFlowTest& t) {
                     // The hint belongs to a level, so one must be running before its picture is
                     // set or the hint is asked for.
                     t.Play(LevelType::Kitchen, 1);
                     t.Level()->hintImg = engine::AssetRef<engine::Sprite>("spr:art/levels/lv4kitchen/knob_burning.png");
                     // Queued before OnHint(), because the hint popup opens only after a rewarded
                     // ad pays out.
                     platform::AdStandIn::Get().QueueRewarded(platform::AdShowOutcome::Reward);
                     t.screen->OnHint();
                     t.Frame();  // the reward arrives
                 },
                 {540, 990 + 400}, Green},
        ShotCase{"settings", [](PopupFlowTest& t) { OpenType(t, PopupType::PopupSettingGame); }, {540 + 60, 990 + 300},
                 Yellow},
        ShotCase{"settings_in_game",
                 [](PopupFlowTest& t) {
                     t.Play(LevelType::Kitchen, 1);
                     t.screen->OnSetting();
                 },
                 {540 + 60, 990 + 300}, Yellow},
        ShotCase{"settings_language",
                 [](PopupFlowTest& t) {
                     OpenType(t, PopupType::PopupSettingGame);
                     // Gives the popup time to finish opening before its dropdown is tapped.
                     t.Run(0.8);
                     if (auto* settings = t.Top<PopupSetting>()) t.Tap(settings->ddLanguage->gameObject());
                 },
                 {540 - 200, 990 + 300}, Cream},
        ShotCase{"rate", [](PopupFlowTest& t) { OpenType(t, PopupType::PopupRate); }, {540 - 40, 990 - 300}, Red},
        ShotCase{"unlock_room",
                 [](PopupFlowTest& t) {
                     OpenType(t, PopupType::PopupUnlockRoomByAd);
                     // The view is filled in directly, so the case needs neither a room card nor
                     // an ad.
                     if (auto* view = t.Top<PopupUnlockLevel>())
                         view->SetMessage(engine::Sprite::Load("art/rooms/bathroom/semi_clean.png"),
                                          CustomLocalization::Get("unlock_room_by_ad"), "0/3");
                 },
                 {540 - 200, 990 + 355}, Yellow},
        ShotCase{"unlock_level",
                 [](PopupFlowTest& t) {
                     OpenType(t, PopupType::PopupUnlockLevelByAd);
                     // This popup's last argument is a number, unlike the ready-made "0/3" text of
                     // the room case.
                     if (auto* view = t.Top<PopupUnlockLevel>())
                         view->SetMessage(engine::Sprite::Load("art/home/card_kitchen_open.png"),
                                          CustomLocalization::Get("unlock_level_by_ad"), 0);
                 },
                 {540 - 100, 990 + 355}, Yellow},
        ShotCase{"add_energy", [](PopupFlowTest& t) { OpenType(t, PopupType::PopupAddEnergy); }, {540 - 100, 990 + 355},
                 Yellow},
        ShotCase{"unlimited_energy", [](PopupFlowTest& t) { OpenType(t, PopupType::PopupUnlimitedEnergy); },
                 {540 - 100, 990 + 355}, Yellow}),
    [](const testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace popup_flow
