/*
 * Loads scene objects from JSON templates and checks that component fields, nested children and
 * references arrive as written, then dumps the tree back to text. The first test registers an
 * animation clip before loading, since the template names it, and ticks the world to see it play.
 * The second feeds in names that do not exist and separates those that fail the load from the one
 * that is merely logged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateDump.h"

using namespace engine;

namespace {
// "#stain" points at the id given to another child, not at its name "Stain"; prefixes such as
// "spr:" and "clip:" mark what kind of asset a string names.
const char* kDirt = R"({
  "name": "Dirt",
  "components": [
    {"type": "SpriteMask", "sprite": "spr:art/test/dirt.png", "alphaCutoff": 0.1,
     "isCustomRangeActive": true, "frontSortingLayer": "Mask2", "frontSortingOrder": 3},
    {"type": "Camera", "orthographicSize": 4.8}
  ],
  "children": [
    {"name": "Stain", "id": "stain", "components": [
      {"type": "SpriteRenderer", "sprite": "spr:art/test/sponge.png", "sortingLayer": "Mask", "sortingOrder": 4,
       "color": "#FF000080", "flipY": true, "maskInteraction": "VisibleInsideMask", "shader": "Sprites/Bright"}]},
    {"name": "Sparks", "components": [
      {"type": "ParticleEmitter", "burstCount": 20, "shape": "SpriteArea", "shapeRenderer": "#stain",
       "stopAction": "Disable", "gravity": [0, -2], "startColor": [1, 1, 0.5]}]},
    {"name": "Rig", "components": [
      {"type": "SkeletonAnimation", "clips": ["clip:test-bob"], "animation": "test-bob", "loop": false}]}
  ]
})";
}  // namespace

TEST(RenderTemplates, ComponentsLoadTheirFieldsAndDumpThem) {
    World world;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "test-bob";
    clip->tracks.push_back({"", AnimProperty::PositionY, {}, {{0, 0}, {1, 2}}, false});
    // Registration must come before the load, which looks up "clip:test-bob" by the clip's name;
    // an unknown clip name is a load error.
    AnimationClip::Register(clip);

    TemplateResult r = Template::InstantiateJson(nlohmann::json::parse(kDirt), "dirt.json");
    // Fatal on failure, because the lines below dereference r.object.
    ASSERT_TRUE(r) << r.ErrorText();
    auto* mask = r.object->GetComponent<SpriteMask>();
    ASSERT_TRUE(mask && mask->sprite);
    EXPECT_EQ(mask->sprite->assetPath(), "art/test/dirt.png");
    EXPECT_FLOAT_EQ(mask->alphaCutoff, 0.1f);
    EXPECT_EQ(mask->frontSortingLayerName(), "Mask2");
    EXPECT_EQ(mask->frontSortingOrder, 3);
    EXPECT_FLOAT_EQ(r.object->GetComponent<Camera>()->orthographicSize, 4.8f);

    auto* stain = r.object->Find("Stain")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(stain && stain->sprite);
    EXPECT_EQ(stain->sortingLayerName(), "Mask");
    EXPECT_EQ(stain->sortingLayer(), SortingLayers::ValueOf("Mask"));
    EXPECT_EQ(stain->sortingOrder, 4);
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(stain->color.a, 128 / 255.0f, 1e-4f);
    EXPECT_TRUE(stain->flipY);
    EXPECT_EQ(stain->maskInteraction, MaskInteraction::VisibleInsideMask);
    ASSERT_TRUE(stain->sharedMaterial());
    EXPECT_EQ(stain->sharedMaterial()->shaderName(), "Sprites/Bright");

    auto* sparks = r.object->Find("Sparks")->GetComponent<ParticleEmitter>();
    EXPECT_EQ(sparks->burstCount, 20);
    EXPECT_EQ(sparks->shape, ParticleEmitter::ShapeKind::SpriteArea);
    // The reference names an object, but the field holds that object's SpriteRenderer, the same
    // one found through Find.
    EXPECT_EQ(sparks->shapeRenderer.get(), stain);
    EXPECT_EQ(sparks->stopAction, ParticleEmitter::StopAction::Disable);
    EXPECT_EQ(sparks->gravity, (Vec2{0, -2}));

    auto* rig = r.object->Find("Rig");
    auto* player = rig->GetComponent<SkeletonAnimation>();
    EXPECT_TRUE(player->HasAnimation("test-bob"));
    world.Tick(0.5);  // capped to 1/3 s; the start animation runs from the first frame
    ASSERT_TRUE(player->GetCurrent(0));
    EXPECT_EQ(player->GetCurrent(0)->animation, "test-bob");
    // The track goes from 0 at 0 s to 2 at 1 s, so a straight line gives about 0.67 after the
    // capped 1/3 s.
    EXPECT_GT(rig->localPosition().y, 0.5f);

    nlohmann::json dump = TemplateDump::ToJson(r.object);
    std::string text = dump.dump();
    // dump() without an indent writes no spaces after colons, so these strings match exactly as
    // typed.
    for (const char* expect : {"\"spr:art/test/dirt.png\"", "\"frontSortingLayer\":\"Mask2\"", "\"sortingLayer\":\"Mask\"",
                               "\"maskInteraction\":\"VisibleInsideMask\"", "\"clip:test-bob\"", "\"stopAction\":\"Disable\""})
        EXPECT_NE(text.find(expect), std::string::npos) << expect << " in " << text;
    // Clips are registered by a static call, not through the world, so the test empties the
    // registry itself to keep test-bob out of later tests.
    AnimationClip::ClearRegistry();
}

TEST(RenderTemplates, BadReferencesAreLoadErrors) {
    World world;
    log::ScopedCapture capture;
    TemplateResult r = Template::InstantiateJson(nlohmann::json::parse(R"({"components": [
        {"type": "SpriteRenderer", "sprite": "spr:art/test/none.png"},
        {"type": "SkeletonAnimation", "clips": ["clip:no-such-clip"]}]})"), "bad.json");
    EXPECT_FALSE(r);
    // Both names must appear: loading goes on past the first bad reference and gathers the errors
    // in one result.
    std::string errors = r.ErrorText();
    EXPECT_NE(errors.find("art/test/none.png"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no-such-clip"), std::string::npos) << errors;

    // A controller is named by a plain string: a missing one logs and leaves the animator empty.
    TemplateResult a = Template::InstantiateJson(
        nlohmann::json::parse(R"({"components": [{"type": "Animator", "controller": "nope"}]})"), "anim.json");
    ASSERT_TRUE(a) << a.ErrorText();
    EXPECT_TRUE(capture.Contains("animator controller 'nope' not found"));
    EXPECT_EQ(a.object->GetComponent<Animator>()->controller(), nullptr);
}
