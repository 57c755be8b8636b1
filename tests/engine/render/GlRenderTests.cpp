// Screenshot tests through SDL's offscreen driver (EGL, Mesa llvmpipe). Each scene renders at
// 108x192 (10 px per world unit) and is compared with tests/engine/render/golden/<name>.png.
// TIDYHOME_UPDATE_GOLDENS=1 rewrites the goldens instead (look at them before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/detail/DecodePool.h"
#include "engine/runtime/World.h"
#include "tests/engine/support/GoldenImage.h"

using namespace engine;

namespace {
constexpr int kW = 108, kH = 192;

std::shared_ptr<Sprite> Flat(Color32 c, int w, int h, float ppu = 10) {
    auto t = Texture::Create(w, h, c);
    return Sprite::Create(t, {0.5f, 0.5f}, ppu);
}

struct GlFixture : ::testing::Test {
    World world;
    RenderSystem render;
    SceneObject* cameraObject = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RenderInitResult r = render.Init(RenderMode::Offscreen);
        if (!r) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << r.error;
        cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    }

    SpriteRenderer* Place(const std::shared_ptr<Sprite>& s, Vec3 pos, const char* layer = "Default", int order = 0) {
        auto* sr = SceneObject::Create("sprite")->AddComponent<SpriteRenderer>();
        sr->sprite = s;
        sr->sceneObject()->SetPosition(pos);
        sr->SetSortingLayerName(layer);
        sr->sortingOrder = order;
        return sr;
    }

    std::shared_ptr<Texture> Frame() {
        world.Tick(1.0 / 60);
        auto image = Screenshot::Capture(kW, kH);
        EXPECT_TRUE(image);
        return image;
    }

    // Pixel at logical-screen-independent world coordinates (10 px per unit, origin at the centre).
    static Color32 At(const Texture& img, float wx, float wy) {
        int x = static_cast<int>(kW / 2 + wx * 10), y = static_cast<int>(kH / 2 + wy * 10);
        return img.GetPixel(std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1));
    }

    void ExpectGolden(const Texture& image, const std::string& name) {
        // Rasteriser rounding: 12 per channel; a handful of edge pixels (1 in 500) may differ more.
        test_support::ExpectGolden(image, "tests/engine/render/golden", name, {12, 500});
    }
};

void ExpectColor(Color32 got, Color32 want, const char* where, int tolerance = 8) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

constexpr Color32 kRed{220, 40, 40, 255}, kGreen{40, 200, 60, 255}, kBlue{40, 60, 220, 255}, kYellow{240, 210, 40, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
}  // namespace

TEST_F(GlFixture, SortingLayersOrdersAndDistance) {
    // Overlapping squares: layer beats order, order beats distance, farther (larger z) goes first.
    Place(Flat(kRed, 30, 30), {-1, 1, 0}, "Mask", -100);  // front-most: higher layer
    Place(Flat(kGreen, 30, 30), {0, 0, 0}, "Default", 5);
    Place(Flat(kBlue, 30, 30), {1, -1, -5}, "Default", 2);  // nearer, but lower order: under green
    Place(Flat(kYellow, 30, 30), {1, 2, 5}, "Default", 5);  // same order as green, farther: under it
    auto* bg = Place(Flat({90, 90, 90, 255}, 80, 150), {0, 0, 0}, "Background", 50);
    bg->color.a = 1;
    auto image = Frame();
    ASSERT_TRUE(image);
    ExpectColor(At(*image, -0.5f, 0.5f), kRed, "red over green");
    ExpectColor(At(*image, 0.5f, -0.5f), kGreen, "green over blue");
    ExpectColor(At(*image, 0.5f, 1.2f), kGreen, "green over yellow");
    ExpectColor(At(*image, 2.2f, -2.2f), kBlue, "blue alone");
    ExpectColor(At(*image, -3.5f, -6), {90, 90, 90, 255}, "background");
    ExpectColor(At(*image, -5.3f, 9.5f), kBlack, "camera clear colour");
    ExpectGolden(*image, "sorting");
}

TEST_F(GlFixture, MaskShowsInsideAndOutsideSprites) {
    auto sponge = Sprite::Load("art/test/sponge.png");  // 128 px round, 1.28 units at 100 ppu
    ASSERT_TRUE(sponge);
    auto* maskObject = SceneObject::Create("mask");
    maskObject->SetLocalScale({4, 4, 1});  // a 5.12-unit disc
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->sprite = sponge;
    auto* inside = Place(Flat(kRed, 100, 160), {0, 0, 0}, "Mask", 0);
    inside->maskInteraction = MaskInteraction::VisibleInsideMask;
    auto* outside = Place(Flat(kBlue, 100, 160), {0, 0, 0}, "Default", 0);
    outside->maskInteraction = MaskInteraction::VisibleOutsideMask;
    auto* plain = Place(Flat(kGreen, 10, 10), {3.5f, 6, 0}, "Mask", 10);  // ignores masks
    (void)plain;
    auto image = Frame();
    ASSERT_TRUE(image);
    ExpectColor(At(*image, 0, 0), kRed, "inside the disc");
    ExpectColor(At(*image, 0, 2.2f), kRed, "inside near the rim");
    ExpectColor(At(*image, 0, 3.2f), kBlue, "outside the disc");
    ExpectColor(At(*image, -4, -7), kBlue, "far outside");
    ExpectColor(At(*image, 3.5f, 6), kGreen, "unmasked sprite");
    EXPECT_EQ(render.stats().masks, 1u);
    ExpectGolden(*image, "mask_inside_outside");
}

TEST_F(GlFixture, MaskSortingRangeLimitsWhatItAffects) {
    auto* mask = SceneObject::Create("mask")->AddComponent<SpriteMask>();
    mask->sprite = Flat({255, 255, 255, 255}, 20, 20);  // 2 x 2 units at the centre
    mask->isCustomRangeActive = true;
    mask->SetBackSortingLayerName("Mask");
    mask->backSortingOrder = 0;
    mask->SetFrontSortingLayerName("Mask");
    mask->frontSortingOrder = 10;
    auto* inRange = Place(Flat(kRed, 60, 20), {0, 2, 0}, "Mask", 5);
    inRange->sceneObject()->SetPosition({0, 0, 0});
    inRange->maskInteraction = MaskInteraction::VisibleInsideMask;
    auto* outOfRange = Place(Flat(kGreen, 60, 20), {0, -3, 0}, "Mask", 11);
    outOfRange->maskInteraction = MaskInteraction::VisibleInsideMask;
    auto image = Frame();
    ASSERT_TRUE(image);
    ExpectColor(At(*image, 0, 0), kRed, "in range, inside the mask");
    ExpectColor(At(*image, 2, 0), kBlack, "in range, outside the mask");
    ExpectColor(At(*image, 0, -3), kBlack, "out of range: no mask reaches it, so nothing shows inside");
}

TEST_F(GlFixture, ErasedEditableMaskShowsWhatLiesBehind) {
    // The dirt picture shows only inside the mask; erasing mask alpha reveals the checker behind.
    auto dirtSource = Texture::Load("art/test/dirt.png");
    ASSERT_TRUE(dirtSource);
    auto editable = Texture::Create(dirtSource->width(), dirtSource->height());
    editable->SetPixels(dirtSource->pixels());
    auto maskSprite = Sprite::Create(editable, {0.5f, 0.5f}, 20);  // 6.4 units wide
    SceneObject::Create("mask")->AddComponent<SpriteMask>()->sprite = maskSprite;
    auto checker = Sprite::Load("art/test/checker.png");
    ASSERT_TRUE(checker);
    auto* back = Place(checker, {0, 0, 0}, "Default", 0);
    back->sceneObject()->SetLocalScale({10, 10, 1});  // 6.4 units
    auto* dirt = Place(Flat({122, 82, 48, 255}, 70, 70), {0, 0, 0}, "Mask", 0);
    dirt->maskInteraction = MaskInteraction::VisibleInsideMask;

    auto before = Frame();
    ASSERT_TRUE(before);
    ExpectColor(At(*before, 0, 0), {122, 82, 48, 255}, "dirt before erasing");

    // A 16-texel disc of alpha 0 in the middle of the mask (0.8 units around the centre).
    int cx = editable->width() / 2, cy = editable->height() / 2;
    for (int y = cy - 16; y <= cy + 16; ++y)
        for (int x = cx - 16; x <= cx + 16; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 16 * 16) {
                Color32 p = editable->GetPixel(x, y);
                p.a = 0;
                editable->SetPixel(x, y, p);
            }
    auto after = Frame();
    ASSERT_TRUE(after);
    EXPECT_EQ(render.stats().uploadedTexels, 33u * 33u) << "only the erased rectangle is uploaded";
    Color32 hole = At(*after, 0.05f, 0.05f);
    EXPECT_TRUE((hole.r > 200 && hole.g > 200) || (hole.b > 80 && hole.r < 60)) << "checker shows in the hole";
    ExpectColor(At(*after, -1.6f, 0.4f), {122, 82, 48, 255}, "dirt beside the hole");
    ExpectGolden(*after, "erased_mask");
}

TEST_F(GlFixture, FilledQuadsMeshTilemapAndClipRect) {
    render.AddContributor([](DrawList& list) {
        DrawItem quad;  // a flat screen-space quad, y down, clipped to its left half
        quad.space = DrawSpace::Screen;
        quad.corners = {Vec2{100, 1800}, Vec2{500, 1800}, Vec2{500, 1600}, Vec2{100, 1600}};
        quad.color = {0.2f, 0.8f, 0.9f, 1};
        quad.clip = {100, 1600, 200, 200};
        list.Add(quad);
        DrawItem half;  // translucent world quad over everything in the world
        half.corners = {Vec2{-5, 6}, Vec2{-1, 6}, Vec2{-1, 8}, Vec2{-5, 8}};
        half.color = {1, 1, 1, 0.5f};
        half.sortingLayer = 10;
        list.Add(half);
    });
    auto* tiles = SceneObject::Create("tiles")->AddComponent<Tilemap>();
    auto checker = Sprite::Load("art/test/checker.png");
    ASSERT_TRUE(checker);
    auto tile = std::make_shared<Sprite>(checker->texture(), Rect{0, 0, 64, 64}, Vec2{0.5f, 0.5f}, 64);
    for (int x = -2; x < 2; ++x) tiles->SetTile({x, 3, 0}, tile);
    tiles->SetTransformMatrix({1, 3, 0}, Affine2::TRS({0, 0}, 45, {0.7f, 0.7f}));
    tiles->SetTile({-5, 6, 0}, tile);  // under the translucent quad

    auto* mr = SceneObject::Create("mesh")->AddComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    mesh->MarkDynamic();
    mesh->vertices = {{-3, -2, 0}, {3, -2, 0}, {0, 2, 0}};
    mesh->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    mesh->triangles = {0, 1, 2};
    mr->mesh = mesh;
    mr->sceneObject()->SetPosition({0, -4, 0});

    auto image = Frame();
    ASSERT_TRUE(image);
    // Screen quad: logical (150, 1700) -> image (15, 22 from the bottom); its right half is clipped.
    ExpectColor(image->GetPixel(15, 22), {51, 204, 230, 255}, "filled quad");
    ExpectColor(image->GetPixel(40, 22), kBlack, "clipped half");
    Color32 mid = At(*image, 0, -4.5f);
    EXPECT_GT(mid.r + mid.g + mid.b, 150) << "mesh drawn with vertex colours";
    Color32 blend = At(*image, -3, 7);
    EXPECT_GT(blend.r, 100) << "half-transparent white over black";
    EXPECT_LT(blend.r, 160);
    ExpectGolden(*image, "fill_mesh_tiles_clip");
}

TEST_F(GlFixture, CameraTargetBlurredIntoAScreenImage) {
    auto target = RenderTarget::Create(kW / 2, kH / 2);
    auto blurred = RenderTarget::Create(kW / 2, kH / 2, false);
    cameraObject->GetComponent<Camera>()->targetTexture = target;
    Place(Flat({255, 255, 255, 255}, 40, 40), {0, 0, 0});
    render.AddContributor([&](DrawList& list) {
        DrawItem image;  // the blurred picture over the whole screen, tinted like a popup background
        image.space = DrawSpace::Screen;
        image.texture = blurred->texture();
        image.corners = {Vec2{0, 1920}, Vec2{1080, 1920}, Vec2{1080, 0}, Vec2{0, 0}};
        image.color = {0.9f, 0.9f, 0.9f, 1};
        list.Add(image);
    });
    world.Tick(1.0 / 60);  // the camera draws into its target
    render.Blur(*target, *blurred, 4);
    auto image = Screenshot::Capture(kW, kH);
    ASSERT_TRUE(image);
    Color32 centre = At(*image, 0, 0), edge = At(*image, 2, 0), far = At(*image, 4.5f, 0);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(edge.r, 40) << "blur spreads light past the square's edge";
    EXPECT_LT(edge.r, 200);
    EXPECT_LT(far.r, 10);
    ExpectGolden(*image, "target_blur");
}

TEST_F(GlFixture, ScreenshotWritesAFullSizePng) {
    Place(Flat(kRed, 20, 20), {0, 0, 0});
    world.Tick(1.0 / 60);
    std::string path = ::testing::TempDir() + "/shot.png";
    ASSERT_TRUE(Screenshot::Write(path));
    auto back = Texture::LoadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 1080);
    EXPECT_EQ(back->height(), 1920);
    ExpectColor(back->GetPixel(540, 960), kRed, "centre of the full-size shot");
}

// Keeps every decode worker busy until released, so that a decode queued meanwhile stays pending. The
// workers' tasks share the state, since one may start only after this object is gone.
class BusyDecodeWorkers {
public:
    BusyDecodeWorkers() {
        for (size_t i = 0; i < detail::DecodePool::Instance().workerCount(); ++i)
            detail::DecodePool::Instance().Submit([state = state_] {
                std::unique_lock lock(state->mutex);
                state->wake.wait(lock, [&state] { return state->released; });
            });
    }
    ~BusyDecodeWorkers() { Release(); }
    void Release() {
        {
            std::lock_guard lock(state_->mutex);
            state_->released = true;
        }
        state_->wake.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        bool released = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A frame that does not wait for art (a window's) leaves out an item whose art is still decoding and
// draws it once the decode has finished; a frame that waits (a capture's) shows it at once.
TEST_F(GlFixture, ArtStillDecodingIsLeftOutOnlyByAFrameThatDoesNotWait) {
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "the frame waits for art" : "the frame does not wait");
        Texture::ClearCache();
        render.backend().waitForArt = wait;
        BusyDecodeWorkers busy;
        auto texture = Texture::Load("art/test/checker.png");
        ASSERT_TRUE(texture) << "run the assets_art target (TIDYHOME_ASSETS must point at the build's assets)";
        texture->QueueDecode();
        ASSERT_TRUE(texture->decodePending());
        SpriteRenderer* sprite = Place(Sprite::Create(texture, {0.5f, 0.5f}, 10), {0, 0, 0});
        const Color32 kCheckerRed{224, 32, 32, 255};
        auto image = Frame();
        ASSERT_TRUE(image);
        ExpectColor(At(*image, -2.4f, 2.4f), wait ? kCheckerRed : kBlack, "the first frame");
        busy.Release();
        while (texture->decodePending()) std::this_thread::yield();
        image = Frame();
        ASSERT_TRUE(image);
        ExpectColor(At(*image, -2.4f, 2.4f), kCheckerRed, "once decoded");
        SceneObject::Destroy(sprite->sceneObject());
    }
    render.backend().waitForArt = true;
    Texture::ClearCache();
}

// Art held shrunk on the GPU draws as the whole art does, in a quarter of the storage; once its pixels
// change it goes up whole, so the change shows texel for texel (a write into shrunk storage would not).
TEST_F(GlFixture, ShrunkArtDrawsLikeTheWholeAndGoesUpWholeOnceChanged) {
    const Color32 kCheckerRed{224, 32, 32, 255}, kCheckerWhite{255, 255, 255, 255}, kPainted{20, 200, 40, 255};
    for (int divisor : {1, 2}) {
        SCOPED_TRACE(divisor == 1 ? "whole" : "shrunk");
        Texture::ClearCache();
        render.backend().artDivisor = divisor;
        auto texture = Texture::Load("art/test/checker.png");
        ASSERT_TRUE(texture) << "run the assets_art target (TIDYHOME_ASSETS must point at the build's assets)";
        Frame();  // the capture's own target exists from here on
        const uint64_t before = render.backend().stats().textureBytes;
        SpriteRenderer* sprite = Place(Sprite::Create(texture, {0.5f, 0.5f}, 10), {0, 0, 0});
        auto image = Frame();
        ASSERT_TRUE(image);
        EXPECT_EQ(render.backend().stats().textureBytes - before, 64u * 64u * 4u / (divisor * divisor));
        ExpectColor(At(*image, -2.4f, 2.4f), kCheckerRed, "the top-left square");
        ExpectColor(At(*image, -0.8f, 0.8f), kCheckerWhite, "a white square");
        EXPECT_EQ(texture->GetPixel(8, 56), kCheckerRed) << "the CPU still reads the whole art";
        for (int y = 0; y < 64; ++y)
            for (int x = 24; x < 40; ++x) texture->SetPixel(x, y, kPainted);  // a 16-texel column through the middle
        image = Frame();
        ASSERT_TRUE(image);
        EXPECT_EQ(render.backend().stats().textureBytes - before, 64u * 64u * 4u) << "changed art is held whole";
        ExpectColor(At(*image, -0.1f, 0.8f), kPainted, "the painted column");
        ExpectColor(At(*image, -0.9f, 0.8f), kCheckerWhite, "beside it, unchanged");
        SceneObject::Destroy(sprite->sceneObject());
        Frame();
    }
    render.backend().artDivisor = 1;
    Texture::ClearCache();
}
