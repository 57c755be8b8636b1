// The room-complete effect over five items, through the frame loop at 1/60 s: every item goes back
// to its before picture, then the items switch to their after pictures 0, 0.5, 0.9, 1.2 and 1.45 s
// apart on the engine's blend material, and the completion callback runs 6.6 s after Play; the
// text mesh's grid; the burst counts; and a second Setup removes the first run's bursts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "meta/PostDecorCompleteEffect.h"
#include "meta/TextEffectDecorComplete.h"
#include "tests/support/GameTestSupport.h"

namespace {

// Drives one PostDecorCompleteEffect over five item views in a headless world and checks its
// timing by stepping frames and watching which sprite each item shows. The fixture builds the
// effect, its text mesh and the items. A test then calls Setup, which creates one burst per item,
// before Play, which runs the timed sequence and ends in the callback. Some tests skip the
// sequence and call BurstCount or Animate directly, after setting the curves and progress those
// methods read.
constexpr double kFrame = 1.0 / 60;

// Owns the scene the tests share. The game globals are reset before anything is built and cleared
// again in the destructor, so no state passes from one test to the next.
class RoomCompleteEffectTest : public game_test::WorldTest {
protected:
    RoomCompleteEffectTest() {
        game_test::ResetGameGlobals();
        camera = game_test::MakeMainCamera();
        game_test::MakeSilentAudio(world, {AudioClipId::ConfettiYay, AudioClipId::Blink2, AudioClipId::ItemApply,
                                           AudioClipId::BrightStart});
        auto* object = engine::SceneObject::Create("Effect");
        effect = object->AddComponent<PostDecorCompleteEffect>();
        effect->particleEffectSample = engine::TemplateRef("tpl:screens/RoomCompleteBurst");
        // Text hangs under TextHolder, which hangs under the effect. Switching the holder off
        // hides the text without touching its own active flag, so a test sees the text only once
        // the holder is switched on.
        auto* text = engine::SceneObject::Create("Text", engine::SceneObject::Create("TextHolder", object));
        text->parent()->SetActive(false);
        text->AddComponent<engine::MeshRenderer>();
        effect->textEffect = text->AddComponent<TextEffectDecorComplete>();
        before = engine::Sprite::Load("art/popups/star_empty.png");
        after = engine::Sprite::Load("art/popups/star_full.png");
        for (int i = 0; i < 5; ++i) {
            auto* itemObject = engine::SceneObject::Create("Item" + std::to_string(i));
            auto* renderer = itemObject->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(after);  // shown cleaned, as a just-completed room's spots are
            auto* item = itemObject->AddComponent<BaseItemView>();
            item->imageItem = renderer;
            item->Init(before, after);
            // Items are held as engine::Ref, which tests false once its target is destroyed. The
            // burst test relies on the same behaviour.
            items.emplace_back(item);
        }
        Frame();
    }
    ~RoomCompleteEffectTest() override { game_test::ClearGameGlobals(); }

    PostDecorCompleteEffect* effect = nullptr;
    std::shared_ptr<engine::Sprite> before, after;
    std::vector<engine::Ref<BaseItemView>> items;
};

TEST_F(RoomCompleteEffectTest, ItemsSwitchAtAQuickeningPaceAndTheCallbackRunsAfterSixPointSixSeconds) {
    effect->Setup(items);
    // -1 means the callback has not run yet. It ends the loop below, and if the callback never
    // comes, the 10 s limit does, so a broken effect fails the 6.6 s check instead of hanging.
    double completedAt = -1;
    const double start = world.time().time;
    effect->Play(0.25f, DesignItemEffectType::HorizontalBlendWithParticle, [&] { completedAt = world.time().time - start; });
    std::vector<double> resetAt(5, -1), switchedAt(5, -1);
    bool blendSeen = false, textShown = false;
    while (completedAt < 0 && world.time().time - start < 10) {
        Frame();
        for (size_t i = 0; i < 5; ++i) {
            engine::SpriteRenderer* image = items[i]->imageItem.get();
            // Only the first sighting is recorded. The items start on the after picture, so seeing
            // the before picture proves that the effect reset them.
            if (resetAt[i] < 0 && image->sprite == before) resetAt[i] = world.time().time - start;
            // A switch counts only after the reset has been seen. Without that condition the after
            // picture shown from the start would be recorded as a switch in the first frame.
            if (resetAt[i] >= 0 && switchedAt[i] < 0 && image->sprite == after) {
                switchedAt[i] = world.time().time - start;
                // The material is sampled in the frame where the switch is noticed, because the
                // default material is back by the end. An image may have no material, hence the
                // null test first.
                blendSeen = blendSeen || (image->sharedMaterial() && image->sharedMaterial()->shaderName() == "Sprites/HorizontalBlend");
            }
        }
        textShown = textShown || effect->textEffect->gameObject()->activeInHierarchy();
    }
    // Two frames, about 0.033 s, are allowed because times are sampled only after whole frames.
    EXPECT_NEAR(completedAt, 6.6, 2 * kFrame);
    // The sum is 3.75 s: the 0.25 s passed to Play, 1.5 and 0.5 up to the reset at 2.25 s, then a
    // 1.5 s wait. The last item switches at 3.75 + 1.45 = 5.2 s, which leaves 1.4 s before the
    // callback.
    const double first = 0.25 + 1.5 + 0.5 + 1.5;  // items start to switch after the reset and its wait
    const double offsets[] = {0, 0.5, 0.9, 1.2, 1.45};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(resetAt[i], 0.25 + 1.5 + 0.5, 2 * kFrame) << "item " << i;
        EXPECT_NEAR(switchedAt[i], first + offsets[i], 2 * kFrame) << "item " << i;
    }
    EXPECT_TRUE(blendSeen) << "the switch runs on the blend material";
    EXPECT_TRUE(textShown);
    for (const auto& item : items) {
        EXPECT_EQ(item->imageItem->sprite, after);
        EXPECT_EQ(item->imageItem->sharedMaterial(), effect->spriteDefaultMaterial) << "the default put back";
    }
    // Checks only that some sound reached the null audio device, not which clip or when.
    EXPECT_EQ(nullAudio.Events().empty(), false);
}

TEST_F(RoomCompleteEffectTest, StopLeavesItemsAsTheyAreAndPlayRestartsFromTheBeginning) {
    effect->Setup(items);
    bool completed = false;
    effect->Play(0.25f, DesignItemEffectType::OnlyParticle, [&] { completed = true; });
    // 3 s lies between the reset at 2.25 s and the first switch at 3.75 s, so all five items show
    // the before picture when Stop is called.
    Seconds(3);  // items reset to before
    effect->Stop();
    // By now 8 s have passed since Play, well beyond 6.6 s, so a callback that survived Stop would
    // have run.
    Seconds(5);
    EXPECT_FALSE(completed);
    for (const auto& item : items) EXPECT_EQ(item->imageItem->sprite, before);
    effect->Play(0.25f, DesignItemEffectType::BounceScaleWithParticle, [&] { completed = true; });
    // A sequence resumed from 3 s would finish after another 3.6 s. Still being incomplete at 6.5
    // s and complete at 6.7 s shows that Play started over, without a second Setup.
    Seconds(6.5);
    EXPECT_FALSE(completed);
    Seconds(0.2);
    EXPECT_TRUE(completed);
}

TEST_F(RoomCompleteEffectTest, ASecondSetupRemovesTheBurstsOfTheFirst) {
    effect->Setup(items);
    ASSERT_EQ(effect->cachedParticleSystems.size(), 5u);
    // A copy is needed because the second Setup refills the effect's own list. The copied
    // references keep watching the old bursts.
    const std::vector<engine::Ref<engine::ParticleEmitter>> first = effect->cachedParticleSystems;
    for (const auto& burst : first) ASSERT_TRUE(burst);
    effect->Setup(items);
    // One frame passes before the check, so destruction need not be complete inside Setup itself.
    Frame();
    for (const auto& burst : first) EXPECT_FALSE(burst) << "destroyed, not leaked";
    ASSERT_EQ(effect->cachedParticleSystems.size(), 5u);
    for (const auto& burst : effect->cachedParticleSystems) {
        ASSERT_TRUE(burst);
        EXPECT_EQ(burst->shape, engine::ParticleEmitter::ShapeKind::SpriteArea);
    }
    // Bursts keep the order of the items: burst 2 takes its emitting area from the renderer of
    // item 2.
    EXPECT_EQ(effect->cachedParticleSystems[2]->shapeRenderer.get(), items[2]->imageItem.get());
}

TEST_F(RoomCompleteEffectTest, BurstCountsFollowTheAreaCurveBetweenTheirBounds) {
    // With these keys the curve gives 0 at 0 and 1 at 1, so the expected counts follow directly
    // from the area divided by 1500.
    effect->particleCountEvaluator.keys = {{0, 0}, {1, 1}};
    EXPECT_EQ(effect->BurstCount(0.01f, 0.01f), 8) << "almost no area: the curve at 0";
    EXPECT_EQ(effect->BurstCount(30, 50), 30) << "1500 or more: the curve at 1";
    // 40 x 60 is 2400, beyond the 1500 limit, and the count stays at the upper bound of 30.
    EXPECT_EQ(effect->BurstCount(40, 60), 30);
    // 25 x 30 is 750, half of 1500, so the curve gives 0.5 and the count is 8 + 11 = 19.
    EXPECT_EQ(effect->BurstCount(25, 30), 8 + static_cast<int>(22 * 0.5f));
}

// 341 is 31 x 11 vertices, which makes 30 x 10 cells. Each cell has two triangles of three
// indices, so there are 300 x 6 = 1800 indices.
TEST_F(RoomCompleteEffectTest, TheTextMeshIsAGridOf341VerticesAnd1800Indices) {
    TextEffectDecorComplete* text = effect->textEffect.get();
    // The holder starts inactive, so it is switched on and given a frame before the mesh is
    // inspected.
    text->gameObject()->parent()->SetActive(true);
    Frame();
    ASSERT_TRUE(text->mesh);
    EXPECT_TRUE(text->mesh->dynamic());
    EXPECT_EQ(text->mesh->vertices.size(), 341u);
    EXPECT_EQ(text->mesh->triangles.size(), 1800u);
    EXPECT_TRUE(text->mesh->IsValid());
    EXPECT_EQ(text->gameObject()->GetComponent<engine::MeshFilter>()->mesh, text->mesh);
    // Rest grid: the first vertex at (-15, -5), the last at (15, 5); the first cell's triangles.
    EXPECT_EQ(text->cachedVertices.front(), (engine::Vec3{-15, -5, 0}));
    EXPECT_EQ(text->cachedVertices.back(), (engine::Vec3{15, 5, 0}));
    // Vertex 31 starts the second row, so cell 0 has corners 0, 1, 31 and 32, split along the
    // diagonal from 0 to 32. A different row length or winding would change these six numbers.
    EXPECT_EQ(std::vector<uint32_t>(text->mesh->triangles.begin(), text->mesh->triangles.begin() + 6),
              (std::vector<uint32_t>{0, 31, 32, 0, 32, 1}));
    // Fully blown in with identity curves and no bounce: the grid at rest, lifted by nothing.
    text->scaleCurve.keys = {{0, 0}, {1, 1}};
    text->tweenScaleCurve.keys = {{0, 0}, {1, 1}};
    text->blowProgress = 1.5f;
    // Animate is called directly, with no frame in between, so the vertices reflect the progress
    // set here and not the time that has passed.
    text->Animate();
    EXPECT_EQ(text->mesh->vertices.back(), (engine::Vec3{15, 5, 0}));
    // Not blown at all: the edges are squashed to 0 and dropped by 2.
    text->blowProgress = -0.65f;
    text->Animate();
    // The y is 5 x 0 - 2 = -2 while x stays 15, so the squash acts on height only.
    EXPECT_EQ(text->mesh->vertices.back(), (engine::Vec3{15, -2, 0}));
}

}  // namespace
