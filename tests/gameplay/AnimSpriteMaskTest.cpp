// The erasable mask: loading and sizing, the after-frame erase driven by a dragged tool through the
// real frame loop, counting against a recount, uploads, tape mode and the bad shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GameplayTestSupport.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteMask.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/BaseTool.h"

namespace gameplay_test {
namespace {

using engine::Color32;

class MaskTest : public GameplayTest {
protected:
    MaskTest() {
        maskObject = engine::SceneObject::Create("Mask");
        maskObject->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        spriteMask = maskObject->AddComponent<engine::SpriteMask>();
        mask = maskObject->AddComponent<AnimSpriteMask>();
        mask->spriteMask = spriteMask;

        auto* toolObject = engine::SceneObject::Create("Cloth");
        toolObject->SetPosition({0, 0, -1});
        toolObject->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
        tool = toolObject->AddComponent<BaseTool>();
        tool->Init(level, true);
        level->curStepToolOb = tool;
    }

    void Load(std::shared_ptr<engine::Texture> texture) { mask->Init(level, SpriteOf(std::move(texture))); }
    // The tool is put under the finger first, so the press lands on it.
    void Grab(Vec2 p) {
        tool->sceneObject()->SetPosition({p, -1});
        Down(p);
    }
    void ToolStroke(Vec2 from, Vec2 to, int steps) {
        tool->sceneObject()->SetPosition({from, -1});
        Drag(from, to, steps);
    }

    // Pixels that were opaque at load and are transparent now.
    int Recount() const {
        int n = 0;
        for (size_t i = 0; i < mask->maskColor.size(); ++i)
            n += mask->oriMaskColor[i].a > 10 && mask->maskColor[i].a == 0;
        return n;
    }
    uint8_t TextureAlphaAt(Vec2 worldPoint) const {
        Vec2 local = maskObject->InverseTransformPoint({worldPoint, 0}).xy();
        Vec2 size = spriteMask->sprite->size();
        int x = static_cast<int>((size.x / 2 + local.x) * mask->wMask / size.x);
        int y = static_cast<int>((size.y / 2 + local.y) * mask->hMask / size.y);
        return mask->textureMask->GetPixel(x, y).a;
    }

    engine::SceneObject* maskObject = nullptr;
    engine::SpriteMask* spriteMask = nullptr;
    AnimSpriteMask* mask = nullptr;
    BaseTool* tool = nullptr;
};

struct LoadCase {
    int w, h;
    Vec2 collider;
    bool errorLogged;
};

TEST_F(MaskTest, LoadSizesTheColliderInWholeUnitsAndShowsTheShape) {
    const LoadCase cases[] = {{170, 170, {1, 1}, false}, {1024, 300, {11, 3}, false}, {89, 200, {0, 2}, true}};
    for (const LoadCase& c : cases) {
        engine::log::ScopedCapture log;
        Load(SolidTexture(c.w, c.h));
        auto* box = maskObject->GetComponent<engine::BoxCollider2D>();
        EXPECT_EQ(box->size(), c.collider) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(spriteMask->sprite->size().x, c.w / 100.0f);  // 170 pixels show 1.7 units wide
        EXPECT_EQ(spriteMask->sprite->texture(), mask->textureMask);
        EXPECT_EQ(mask->wMask, c.w);
        EXPECT_TRUE(mask->_isSetSprite);
        EXPECT_FLOAT_EQ(mask->sumOfOriColor, std::ceil(c.w * c.h / 30.0f) * 30.0f);
        EXPECT_EQ(log.sink().Count("collider of 0 units"), c.errorLogged ? 1u : 0u);
        EXPECT_TRUE(log.Contains("ReSetSpriteMask solid"));
    }
}

TEST_F(MaskTest, AHeldToolErasesOnceUntilItMovesAndSubPixelMovesEraseNothing) {
    maskObject->SetLocalScale({4, 4, 1});  // one mask pixel is 0.04 units
    Load(SolidTexture(200, 200));
    Grab({0.25f, 0});  // pixel 106.25; not the origin: lastPosMouse starts there, and a press on it would not count as a move
    const float first = mask->sumOfUpdateColor;
    EXPECT_GT(first, 0);
    EXPECT_TRUE(mask->drawing);
    Frames(5);  // held still
    EXPECT_EQ(mask->sumOfUpdateColor, first);

    MoveTo({0.27f, 0});  // pixel 106.75: more than 0.01 units, less than one pixel, so nothing is erased
    EXPECT_NEAR(mask->lastPosMouse.x, 0.27f, 1e-4);
    EXPECT_EQ(mask->sumOfUpdateColor, first);

    MoveTo({1.0f, 0});
    EXPECT_GT(mask->sumOfUpdateColor, first);
    EXPECT_EQ(mask->sumOfUpdateColor, static_cast<float>(Recount()));
    Up({1.0f, 0});
    EXPECT_FALSE(mask->drawing);
}

TEST_F(MaskTest, AlphaTenIsNeitherCountedNorErasedAndElevenIsBoth) {
    auto texture = SolidTexture(180, 180, 10);
    for (int y = 0; y < 180; ++y)
        for (int x = 90; x < 180; ++x) texture->SetPixel(x, y, {40, 90, 160, 11});
    Load(texture);
    int opaqueSamples = 0;
    for (size_t i = 0; i < mask->oriMaskColor.size(); i += 30) opaqueSamples += mask->oriMaskColor[i].a == 11;
    EXPECT_FLOAT_EQ(mask->sumOfOriColor, opaqueSamples * 30.0f);

    tool->erSize = 400;  // covers the whole shape
    Grab({0.1f, 0.1f});
    EXPECT_EQ(mask->sumOfUpdateColor, 90.0f * 180.0f);
    EXPECT_EQ(mask->maskColor[10].a, 10);           // left half untouched
    EXPECT_EQ(mask->maskColor[100], (Color32{40, 90, 160, 0}));  // colour kept
}

TEST_F(MaskTest, PercentCanPassOneHundredBecauseTheAreaIsEstimated) {
    // Half of the sampled pixels are transparent, almost none of the rest: the estimate falls short.
    auto texture = SolidTexture(200, 200);
    auto& px = texture->mutablePixels();
    for (size_t i = 0; i < px.size(); i += 60) px[i].a = 0;
    Load(texture);
    tool->erSize = 400;
    Grab({0.1f, 0.1f});
    EXPECT_GT(mask->percentDelete, 100.0f);
    EXPECT_FLOAT_EQ(mask->percentDelete, mask->sumOfUpdateColor / mask->sumOfOriColor * 100.0f);
}

TEST_F(MaskTest, UploadsOnlyTheChangedRectangleAndCatchesUpAfterUploadsWereOff) {
    Load(SolidTexture(400, 400));
    mask->textureMask->ClearDirty();  // as the renderer does after the first upload
    Grab({-1.0f, 0});
    const engine::TexelRect first = mask->textureMask->dirtyRect();
    EXPECT_FALSE(first.empty());
    EXPECT_LT(first.width() * first.height(), 400 * 400 / 4);
    mask->textureMask->ClearDirty();
    Up({-1.0f, 0});

    // Off: erased and counted, still shown.
    mask->SetUpdateTexture(false);
    ToolStroke({-1.0f, 1.0f}, {-0.5f, 1.0f}, 3);
    EXPECT_EQ(mask->sumOfUpdateColor, static_cast<float>(Recount()));
    EXPECT_EQ(TextureAlphaAt({-1.0f, 1.0f}), 255);
    EXPECT_TRUE(mask->textureMask->dirtyRect().empty());

    // On again: the next erase shows both.
    mask->SetUpdateTexture(true);
    ToolStroke({1.0f, -1.0f}, {1.5f, -1.0f}, 3);
    EXPECT_EQ(TextureAlphaAt({-1.0f, 1.0f}), 0);
    EXPECT_EQ(TextureAlphaAt({1.0f, -1.0f}), 0);
    EXPECT_TRUE(mask->textureMask->pixels() == mask->maskColor);

    // A refill in between drops what waited.
    mask->SetUpdateTexture(false);
    ToolStroke({0, 1.5f}, {0.3f, 1.5f}, 2);
    mask->RefillTextureMask();
    EXPECT_EQ(mask->percentDelete, 0);
    mask->SetUpdateTexture(true);
    ToolStroke({0, -1.5f}, {0.3f, -1.5f}, 2);
    EXPECT_EQ(TextureAlphaAt({0, 1.5f}), 255);
    EXPECT_EQ(TextureAlphaAt({-1.0f, 0}), 255);
    EXPECT_EQ(TextureAlphaAt({0, -1.5f}), 0);
    EXPECT_TRUE(mask->textureMask->pixels() == mask->maskColor);
}

TEST_F(MaskTest, ALongRandomStrokeCountsEachPixelOnce) {
    std::mt19937 rng(11);
    auto texture = SolidTexture(300, 300);
    std::uniform_int_distribution<int> alpha(0, 3);
    static constexpr uint8_t kAlphas[] = {0, 10, 11, 255};
    for (auto& p : texture->mutablePixels()) p.a = kAlphas[alpha(rng)];
    Load(texture);
    tool->erSize = 20;
    std::uniform_real_distribution<float> step(-0.12f, 0.12f);
    Vec2 p{0, 0};
    Down(p);
    for (int i = 0; i < 400; ++i) {
        p = {std::clamp(p.x + step(rng), -1.8f, 1.8f), std::clamp(p.y + step(rng), -1.8f, 1.8f)};
        MoveTo(p);
        if (i % 97 == 50) {  // a lifted finger starts a new stroke
            Up(p);
            Down(p);
        }
    }
    Up(p);
    EXPECT_GT(mask->sumOfUpdateColor, 1000);
    EXPECT_EQ(mask->sumOfUpdateColor, static_cast<float>(Recount()));
    EXPECT_TRUE(mask->textureMask->pixels() == mask->maskColor);
}

TEST_F(MaskTest, TapeModeErasesOneDiscPerReleaseOverTheCollider) {
    Load(SolidTexture(200, 200));  // a 2 x 2 unit collider at the origin
    mask->isTapeCleanMode = true;
    Down({0, 0});
    Frames(3);
    MoveTo({0.2f, 0});
    EXPECT_EQ(mask->sumOfUpdateColor, 0);  // holding and dragging erase nothing
    Up({0.2f, 0});
    const float disc = mask->sumOfUpdateColor;
    EXPECT_NEAR(disc, 3.14159f * 56 * 56, 200);
    EXPECT_EQ(Recount(), static_cast<int>(disc));

    ToolStroke({0.2f, 0}, {3.0f, 0}, 4);  // released off the collider
    EXPECT_EQ(mask->sumOfUpdateColor, disc);
}

struct GateCase {
    const char* name;
    void (*apply)(BaseCustomLv&, FakePlayHost&);
};

TEST_F(MaskTest, ErasesOnlyWhilePlayingWithTheStepToolAndTheStepFlagsOn) {
    const GateCase cases[] = {
        {"mask off in the step", [](BaseCustomLv& l, FakePlayHost&) { l.isUseSpriteMaskInStep = false; }},
        {"no percent check", [](BaseCustomLv& l, FakePlayHost&) { l.canCheckPercent = false; }},
        {"paused", [](BaseCustomLv&, FakePlayHost& h) { h.state = GameState::Pause; }},
        {"another step tool", [](BaseCustomLv& l, FakePlayHost&) { l.curStepToolOb.Reset(); }},
    };
    for (const GateCase& c : cases) {
        Load(SolidTexture(200, 200));
        level->isUseSpriteMaskInStep = true;
        level->canCheckPercent = true;
        level->curStepToolOb = tool;
        host.state = GameState::Playing;
        c.apply(*level, host);
        ToolStroke({0, 0}, {0.5f, 0.5f}, 3);
        EXPECT_EQ(mask->sumOfUpdateColor, 0) << c.name;
    }
}

TEST_F(MaskTest, BadShapesNeverMeasureGarbage) {
    // No opaque sample: an error, and the share stays 0 (no division by zero).
    {
        engine::log::ScopedCapture log;
        Load(SolidTexture(200, 200, 0));
        EXPECT_TRUE(log.Contains("no opaque pixel"));
        ToolStroke({0, 0}, {0.5f, 0}, 3);
        EXPECT_EQ(mask->percentDelete, 0);
        EXPECT_TRUE(std::isfinite(mask->CalPercentWinLargeMask(2)));
        EXPECT_EQ(mask->PercentDelete(30), 0);
    }
    // No sprite after a load: nothing left to read, nothing erased.
    Load(SolidTexture(200, 200));
    std::weak_ptr<engine::Texture> loaded = mask->textureMask;
    {
        engine::log::ScopedCapture log;
        mask->ResetSprite(nullptr);
        EXPECT_TRUE(log.Contains("Mask not found"));
    }
    EXPECT_FALSE(mask->_isSetSprite);
    EXPECT_EQ(mask->wMask, 0);
    EXPECT_TRUE(mask->maskColor.empty() && mask->oriMaskColor.empty());
    ToolStroke({0, 0}, {0.5f, 0}, 3);
    mask->UpdateTextureMask({0, 0}, 56);
    mask->RefillTextureMask();
    EXPECT_EQ(mask->sumOfUpdateColor, 0);

    // A new shape releases the previous texture.
    Load(SolidTexture(200, 200));
    std::weak_ptr<engine::Texture> second = mask->textureMask;
    Load(SolidTexture(300, 300));
    EXPECT_TRUE(loaded.expired());
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(AnimSpriteMask::ShapeProblem(*SpriteOf(SolidTexture(300, 300))), "");
    EXPECT_NE(AnimSpriteMask::ShapeProblem(*SpriteOf(SolidTexture(300, 80))), "");
    EXPECT_NE(AnimSpriteMask::ShapeProblem(*SpriteOf(SolidTexture(300, 300, 10))), "");
}

TEST_F(MaskTest, LargeMaskShareComparesTheScreenWithTheScaledShape) {
    Load(SolidTexture(300, 300));
    // 1080 x 1920 / 30 screen samples against 300 x 300 x 6^2 / 30 mask samples.
    EXPECT_NEAR(mask->CalPercentWinLargeMask(6), 1080.0f * 1920.0f / (300.0f * 300.0f * 36.0f) * 100.0f, 1e-3);
    mask->ResetPercentDelete();
    EXPECT_EQ(mask->sumOfUpdateColor, 0);
}

}  // namespace
}  // namespace gameplay_test
