// The home screen and the kitchen's room screen through the real renderer (SDL's offscreen driver),
// checked at a few telling points. Skipped without a GL context. The captures are written to the
// test's temporary folder, or to TIDYHOME_SCREENSHOT_DIR when set, for a look.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HomeRoomTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "tests/support/OffscreenTestSupport.h"

namespace home_room_test {
namespace {

constexpr int kW = 540, kH = 960;  // half the logical screen

class HomeRoomScreenshotTest : public HomeRoomTest {
protected:
    void SetUp() override {
        if (auto error = game_test::StartOffscreen(render_, *uiSystem))
            GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << *error;
        render_.AttachToWorld();
        data->isShowEnterRoomTu = true;
        data->isShowEnterLvTu = true;
        data->isShowPlayAgainTu = true;
    }

    std::shared_ptr<engine::Texture> Capture(const std::string& name) {
        auto image = engine::Screenshot::Capture(kW, kH);
        EXPECT_TRUE(image);
        if (!image) return nullptr;
        const char* dir = std::getenv("TIDYHOME_SCREENSHOT_DIR");
        const std::filesystem::path out = std::filesystem::path(dir ? dir : ::testing::TempDir()) / (name + ".png");
        EXPECT_TRUE(image->WritePng(out.string()));
        return image;
    }
    // Pixel of a logical screen point (1080 x 1920, y down).
    static engine::Color32 At(const engine::Texture& img, engine::Vec2 p) {
        const int px = std::clamp(static_cast<int>(p.x * kW / 1080), 0, kW - 1);
        const int py = std::clamp(kH - 1 - static_cast<int>(p.y * kH / 1920), 0, kH - 1);
        return img.GetPixel(px, py);
    }
    static engine::Vec2 ScreenOf(const engine::SceneObject* o) {
        if (auto* rect = o->GetComponent<engine::RectTransform>(); rect && rect->canvas()) return rect->ScreenPosition();
        return engine::Camera::MainWorldToScreen(o->position().xy());
    }
    static bool Near(engine::Color32 got, int r, int g, int b, int tolerance = 40) {
        return std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance;
    }
    static std::string Text(engine::Color32 c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }

    engine::RenderSystem render_;
};

TEST_F(HomeRoomScreenshotTest, HomeScreenShowsTheRoomCardsInTheirStates) {
    data->gameData.GetRoom(LevelType::Kitchen)->completed = true;
    data->gameData.UnlockRoom(LevelType::BathRoom);
    StartGame();
    Run(0.5);
    auto image = Capture("home_screen");
    ASSERT_TRUE(image);
    // The padlock's gold body on the locked living-room card; none on the open bathroom card.
    const engine::Vec2 living = ScreenOf(Card(LevelType::LivingRoom)->lockImg->gameObject());
    const engine::Color32 lock = At(*image, living + engine::Vec2{-45, 40});
    EXPECT_TRUE(Near(lock, 233, 190, 60, 60)) << Text(lock);
    const engine::Vec2 bath = ScreenOf(Card(LevelType::BathRoom)->gameObject()) + engine::Vec2{0, -20};
    EXPECT_FALSE(Near(At(*image, bath), 233, 190, 60, 30)) << Text(At(*image, bath));
    // The name plates are white with the room names on them.
    const engine::Color32 plate = At(*image, ScreenOf(Card(LevelType::BathRoom)->txtRoomName->gameObject()) + engine::Vec2{-200, -30});
    EXPECT_GT(plate.r, 200) << Text(plate);
}

TEST_F(HomeRoomScreenshotTest, KitchenScreenShowsThePictureLayersAndSpots) {
    data->gameData.GetLevel(LevelType::Kitchen, 1)->completed = true;
    data->gameData.GetLevel(LevelType::Kitchen, 2)->unlocked = true;
    data->gameData.currentLevel = 2;
    StartGame();
    EnterRoom(LevelType::Kitchen);
    Run(0.6);
    auto image = Capture("room_select_kitchen");
    ASSERT_TRUE(image);
    // The playable spot's green pin, the locked spots' grey pins, the cleaned spot's mint badge.
    const engine::Color32 open = At(*image, ScreenOf(Spot(2)->imageCircle->gameObject()) + engine::Vec2{-40, -10});
    EXPECT_TRUE(Near(open, 121, 209, 106)) << Text(open);
    const engine::Color32 locked = At(*image, ScreenOf(Spot(3)->imageCircle->gameObject()) + engine::Vec2{-45, -10});
    EXPECT_TRUE(Near(locked, 214, 208, 216, 50)) << Text(locked);
    const engine::Color32 badge = At(*image, ScreenOf(Spot(1)->animBtnUnlockLv->gameObject()) + engine::Vec2{0, 50});
    EXPECT_TRUE(Near(badge, 166, 227, 200, 50)) << Text(badge);
    // The top bar's back button.
    const engine::Color32 back = At(*image, ScreenOf(room->backButton->gameObject()) + engine::Vec2{-40, 30});
    EXPECT_TRUE(Near(back, 106, 184, 242, 60)) << Text(back);
}

TEST_F(HomeRoomScreenshotTest, HouseWorkListShowsItsCardsAndTheComingSoonCards) {
    data->gameData.UnlockRoom(LevelType::HouseWork);
    data->gameData.GetLevel(LevelType::HouseWork, 2)->completed = true;
    StartGame();
    EnterRoom(LevelType::HouseWork);
    Run(0.3);
    auto image = Capture("room_select_housework");
    ASSERT_TRUE(image);
    // The locked card's padlock and the playable card's play mark, at the cards' right ends.
    const engine::Color32 lock = At(*image, ScreenOf(Spot(3)->lockImg->gameObject()) + engine::Vec2{-20, 25});
    EXPECT_TRUE(Near(lock, 233, 190, 60, 60)) << Text(lock);
    const engine::Color32 play = At(*image, ScreenOf(Spot(1)->playImg->gameObject()) + engine::Vec2{-40, 0});
    EXPECT_TRUE(Near(play, 121, 209, 106, 50)) << Text(play);
}

}  // namespace
}  // namespace home_room_test

namespace home_room_test {
namespace {

// Half way through the room-complete effect over the just-completed kitchen: the completion text is
// up, confetti flies and the spots are switching to their cleaned pictures.
TEST_F(HomeRoomScreenshotTest, TheRoomCompleteEffectHalfWay) {
    StartGame();
    for (DataRoom& saved : data->gameData.rooms) {
        if (saved.type != LevelType::Kitchen) continue;
        saved.completed = true;
        for (DataLevel& level : saved.levels) level.completed = true;
    }
    data->showUnlockRoomAnim = true;
    EnterRoom(LevelType::Kitchen);
    Run(1.4);  // the text blows in, the confetti rises
    ASSERT_TRUE(Capture("room_complete_effect_start"));
    Run(3.4);  // the spots are switching, the text is in
    auto image = Capture("room_complete_effect");
    ASSERT_TRUE(image);
    EXPECT_TRUE(data->showUnlockRoomAnim) << "the effect is still running";
    // The completion text's coral ribbon in the upper part of the screen.
    const engine::Color32 ribbon = At(*image, {540, 960 - 520 + 40});
    EXPECT_GT(ribbon.r, ribbon.b + 60) << Text(ribbon);
}

}  // namespace
}  // namespace home_room_test
