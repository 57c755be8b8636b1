/*
 * Runs the renderer without a window and checks what a frame collects, by reading its statistics
 * and its draw list. A world tick or an explicit Collect gathers items from enabled renderers on
 * active objects and, until removed, from contributor callbacks; the null mode counts items and
 * uploaded texels without needing a display. Further tests cover a failed window start, the choice
 * of art size by window height, material properties and mesh validation.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"
#include "tests/engine/support/ScopedEnv.h"

using namespace engine;

namespace {
struct NullFixture : ::testing::Test {
    World world;
    RenderSystem render;
    void SetUp() override { ASSERT_TRUE(render.Init(RenderMode::Null)); }
    // This method hides the type of the same name, yet Sprite::Create still finds the type,
    // because lookup before :: ignores functions.
    SpriteRenderer* Sprite(const char* name, SceneObject* parent = nullptr) {
        auto* sr = SceneObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(Texture::Create(10, 10));
        return sr;
    }
};
}  // namespace

TEST_F(NullFixture, CollectsEnabledRenderersOnActiveObjectsAndContributors) {
    auto* a = Sprite("a");
    auto* b = Sprite("b");
    auto* hiddenParent = SceneObject::Create("hidden");
    Sprite("c", hiddenParent);
    hiddenParent->SetActive(false);
    b->SetEnabled(false);
    Sprite("noSprite")->sprite = nullptr;
    auto* gone = Sprite("gone");
    SceneObject::Destroy(gone->sceneObject());
    auto* mask = SceneObject::Create("mask")->AddComponent<SpriteMask>();
    mask->sprite = a->sprite;

    int calls = 0;
    auto id = render.AddContributor([&](DrawList& list) {
        ++calls;
        DrawItem ui;
        ui.space = DrawSpace::Screen;
        list.Add(ui);
    });
    world.Tick(1.0 / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(render.stats().frames, 1u);
    // b is disabled, c sits under an inactive parent, noSprite has nothing to show and gone was
    // destroyed before the tick; the mask is counted apart.
    EXPECT_EQ(render.stats().worldItems, 1u) << "only a draws";
    EXPECT_EQ(render.stats().masks, 1u);
    EXPECT_EQ(render.stats().screenItems, 1u);

    render.RemoveContributor(id);
    b->SetEnabled(true);
    world.Tick(1.0 / 60);
    EXPECT_EQ(calls, 1);
    // The figure is for the latest frame, not a running sum: a and b make 2, where adding the
    // earlier frame would give 3.
    EXPECT_EQ(render.stats().worldItems, 2u);
    EXPECT_EQ(render.stats().screenItems, 0u);
}

TEST_F(NullFixture, WithoutCountingAFrameBuildsNoList) {
    Sprite("a");
    int calls = 0;
    render.AddContributor([&](DrawList&) { ++calls; });
    // With counting off, a tick skips the whole collection, so a contributor cannot be relied on
    // to run once per tick in null mode.
    render.SetCountNullFrames(false);
    world.Tick(1.0 / 60);
    EXPECT_EQ(calls, 0) << "nothing draws: no contributor runs";
    EXPECT_EQ(render.stats().frames, 0u);
    render.Collect();  // an explicit collection still works
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(render.frameList().items().size(), 1u);
    render.SetCountNullFrames(true);
    world.Tick(1.0 / 60);
    EXPECT_EQ(render.stats().frames, 1u);
}

TEST_F(NullFixture, ItemsCarryTransformSortingMaterialAndFlip) {
    auto* sr = Sprite("s");
    sr->sprite = Sprite::Create(Texture::Create(200, 100));  // 2 x 1 units
    sr->SetSortingLayerName("Mask2");
    sr->sortingOrder = 7;
    sr->flipX = true;
    sr->maskInteraction = MaskInteraction::VisibleOutsideMask;
    sr->sceneObject()->SetPosition({3, 4, 2});
    sr->sceneObject()->SetLocalScale({2, 1, 1});
    auto shared = Material::Create("Sprites/Bright");
    sr->SetSharedMaterial(shared);
    sr->material()->SetFloat("_Brightness", 1.5f);  // own copy: the shared one is untouched
    EXPECT_FLOAT_EQ(shared->GetFloat("_Brightness"), 1);

    render.Collect();
    ASSERT_EQ(render.frameList().items().size(), 1u);
    const DrawItem& d = render.frameList().items()[0];
    EXPECT_EQ(d.sortingLayer, 2);
    EXPECT_EQ(d.order, 7);
    EXPECT_FLOAT_EQ(d.depth, 2);
    EXPECT_EQ(d.maskInteraction, MaskInteraction::VisibleOutsideMask);
    EXPECT_FLOAT_EQ(d.material->GetFloat("_Brightness"), 1.5f);
    // Flipped: the "bottom-left" corner (uv 0,0) lies at the right edge, x = 3 + 2 * 1.
    EXPECT_FLOAT_EQ(d.corners[0].x, 5);
    // Width 2 scaled by 2 spans x from 1 to 5 around 3; height 1 is unscaled, so the lower edge is
    // 4 - 0.5. The flip swaps the corners' x and leaves y.
    EXPECT_FLOAT_EQ(d.corners[0].y, 3.5f);
    EXPECT_FLOAT_EQ(d.corners[1].x, 1);
}

TEST_F(NullFixture, NullBackendConsumesDirtyRectsLikeAnUpload) {
    auto* sr = Sprite("s");
    auto tex = Texture::Create(64, 64);
    sr->sprite = Sprite::Create(tex);
    world.Tick(1.0 / 60);
    EXPECT_EQ(render.stats().uploadedTexels, 64u * 64u);
    for (int y = 10; y < 14; ++y)
        for (int x = 20; x < 25; ++x) tex->SetPixel(x, y, {});
    world.Tick(1.0 / 60);
    // Rows 10 to 13 by columns 20 to 24 make a 4 x 5 rectangle; the tick after it finds nothing
    // dirty and reports 0, so counting an upload clears the mark.
    EXPECT_EQ(render.stats().uploadedTexels, 20u);
    world.Tick(1.0 / 60);
    EXPECT_EQ(render.stats().uploadedTexels, 0u);
}

TEST_F(NullFixture, WindowlessInitFailureSaysToUseHeadless) {
    // Without a display SDL's default driver cannot open a window; the result must say what to do.
    log::ScopedCapture capture;
    RenderInitResult r;
    {
        // Names a driver SDL does not have, so the window fails even on a machine with a display;
        // the inner scope limits the setting to this Init call.
        test_support::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
        r = render.Init(RenderMode::Window);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("--headless"), std::string::npos) << r.error;
    EXPECT_EQ(render.mode(), RenderMode::Null);
    EXPECT_EQ(RenderSystem::kNoGraphicsExitCode, 2);
    world.Tick(1.0 / 60);  // still renders headless
    EXPECT_EQ(render.stats().frames, 1u);
}

// A window draws art halved per side while its letterboxed screen is at most half as tall again.
TEST(RenderSystem, ArtDivisorFollowsTheWindowsScreenHeight) {
    // 1000 still gives 1 and 960 gives 2, so the first switch lies between them; the second lies
    // between 700 and 480. A tiny height of 200 goes no further than 4, and height 0 falls back to
    // full-size art.
    const struct {
        int viewportHeight, divisor;
    } cases[] = {{1920, 1}, {2400, 1}, {1000, 1}, {960, 2}, {700, 2}, {480, 4}, {200, 4}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(RenderSystem::ArtDivisorFor(c.viewportHeight), c.divisor) << c.viewportHeight;
}

TEST(Material, PropertiesDefaultsAndBadNames) {
    log::ScopedCapture capture;
    auto m = Material::Create("Sprites/NoSuchShader");
    EXPECT_EQ(m->shaderName(), "Sprites/Default");
    EXPECT_TRUE(capture.Contains("unknown shader 'Sprites/NoSuchShader'"));

    auto blend = Material::Create("Sprites/HorizontalBlend");
    EXPECT_FLOAT_EQ(blend->GetFloat("_Progress"), 0);
    EXPECT_FLOAT_EQ(blend->GetFloat("_Brightness"), 1) << "shader default";
    blend->SetFloat("_Progress", 0.4f);
    auto copy = blend->Clone();
    copy->SetFloat("_Progress", 0.9f);
    EXPECT_FLOAT_EQ(blend->GetFloat("_Progress"), 0.4f);
    EXPECT_NE(copy->id(), blend->id());
    blend->SetColor("_Tint", {1, 0, 0, 1});  // undeclared: kept, no effect
    EXPECT_EQ(blend->GetColor("_Tint"), (Color{1, 0, 0, 1}));
    // An undeclared name that was never set reads as 0 and is logged, unlike _Tint above, which
    // reads back what was stored.
    EXPECT_FLOAT_EQ(blend->GetFloat("_Nothing"), 0);
    EXPECT_TRUE(capture.Contains("no property '_Nothing'"));
    EXPECT_FALSE(blend->SetShader("Bogus"));
    EXPECT_EQ(blend->shaderName(), "Sprites/HorizontalBlend");
}

TEST_F(NullFixture, MeshRendererSubmitsValidMeshesOnly) {
    auto* o = SceneObject::Create("text");
    auto* mr = o->AddComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    mesh->MarkDynamic();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->triangles = {0, 1, 2};
    mr->mesh = mesh;
    render.Collect();
    EXPECT_EQ(render.frameList().items().size(), 1u);
    // Three vertices allow indices 0 to 2, so 5 is out of range. The renderer shares this mesh,
    // and the next Collect drops it whole and logs the object's name.
    mesh->triangles = {0, 1, 5};
    log::ScopedCapture capture;
    render.Collect();
    EXPECT_EQ(render.frameList().items().size(), 0u);
    EXPECT_TRUE(capture.Contains("mesh of 'text'"));
}
