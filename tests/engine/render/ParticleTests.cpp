/*
 * Drives a particle emitter through fixed frames of 1/16 s and checks how many particles live,
 * where they lie and when the emitter stops. The tests set the emitter's fields before the first
 * tick, because by default the effect starts by itself on activation, and compare counts that
 * follow from rate, duration and lifetime. The last test builds two worlds in turn to show that
 * the animation step, main camera and active renderers do not carry over.
 */
#include <gtest/gtest.h>

#include "engine/render/AnimationSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {
// A power of two, so frame times add up without rounding: 4 frames are exactly 0.25 s and 8
// exactly 0.5 s.
constexpr double kStep = 0.0625;

struct ParticleFixture : ::testing::Test {
    // Must stay first: members are built in declaration order, and the object created below needs
    // a world to belong to.
    World world;
    SceneObject* object = SceneObject::Create("Burst");
    ParticleEmitter* emitter = object->AddComponent<ParticleEmitter>();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
};
}  // namespace

TEST_F(ParticleFixture, BurstEmitsItsCountOnceAndDeactivatesWhenDone) {
    emitter->emissionRate = 0;
    emitter->burstCount = 12;
    emitter->duration = 0.25f;
    emitter->startLifetimeMin = emitter->startLifetimeMax = 0.5f;
    emitter->stopAction = ParticleEmitter::StopAction::Disable;
    Run(1);  // plays on activation
    EXPECT_EQ(emitter->particleCount(), 12u);
    // Five frames have run, 0.3125 s, past the 0.25 s duration but short of the 0.5 s lifetime, so
    // emission is over while the particles live on and keep the object active.
    Run(4);  // the cycle is over: no second burst
    EXPECT_EQ(emitter->particleCount(), 12u);
    EXPECT_FALSE(emitter->isEmitting());
    EXPECT_TRUE(object->activeSelf());
    Run(4);  // lifetimes end at 0.5 s
    EXPECT_EQ(emitter->particleCount(), 0u);
    EXPECT_FALSE(object->activeSelf()) << "deactivated when the last particle died";

    object->SetActive(true);  // activation plays it again
    Run(1);
    EXPECT_EQ(emitter->particleCount(), 12u);
}

TEST_F(ParticleFixture, RateLoopMaxAndGravity) {
    emitter->burstCount = 0;
    emitter->emissionRate = 32;  // two per 1/16 s frame
    emitter->loop = true;
    emitter->duration = 0.5f;
    emitter->startLifetimeMin = emitter->startLifetimeMax = 10;
    emitter->startSpeedMin = emitter->startSpeedMax = 0;
    emitter->gravity = {0, -4};
    emitter->maxParticles = 20;
    Run(4);
    EXPECT_EQ(emitter->particleCount(), 8u);
    // 24 frames at two each would give 48; the 10 s lifetime lets none die, so the count rests on
    // the cap.
    Run(20);
    EXPECT_EQ(emitter->particleCount(), 20u) << "capped";
    Rect b = emitter->bounds();
    EXPECT_LT(b.y, -1.0f) << "gravity pulled the oldest particles down";
    DrawList list;
    emitter->Submit(list);
    EXPECT_EQ(list.items().size(), 20u);
    emitter->Stop(true);
    EXPECT_EQ(emitter->particleCount(), 0u);
    EXPECT_FALSE(emitter->isPlaying());
}

TEST_F(ParticleFixture, PrewarmStartsFullAndShapeUsesTheSpriteArea) {
    auto* area = SceneObject::Create("Item");
    area->SetPosition({20, 0, 0});
    auto* sr = area->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Texture::Create(200, 100));  // 2 x 1 units
    emitter->playOnAwake = false;
    emitter->loop = true;
    emitter->prewarm = true;
    emitter->emissionRate = 10;
    emitter->duration = 1;
    emitter->startLifetimeMin = emitter->startLifetimeMax = 5;
    emitter->startSpeedMin = emitter->startSpeedMax = 0;
    emitter->shape = ParticleEmitter::ShapeKind::SpriteArea;
    emitter->shapeRenderer = sr;
    Run(2);
    EXPECT_EQ(emitter->particleCount(), 0u) << "play on awake is off";
    emitter->Play();
    // 10 per second over a 1 s cycle gives about 10 particles right after Play, with no tick in
    // between.
    EXPECT_GE(emitter->particleCount(), 9u);
    Rect b = emitter->bounds();
    // The sprite is 2 units wide and centred at x = 20, so it spans 19 to 21; the limits leave
    // half a unit at either side.
    EXPECT_GT(b.x, 18.5f);
    EXPECT_LT(b.xMax(), 21.5f);
}

// The animation step and the lists of cameras, renderers and animated parts belong to the world they
// were made in: a world made after it starts with none, and its own parts run once per frame.
TEST(RenderWorldServices, TwoWorldsOneAfterTheOtherEachListAndStepTheirOwn) {
    for (const char* name : {"first", "second"}) {
        SCOPED_TRACE(name);
        World world;
        EXPECT_EQ(world.TryGet<AnimationSystem>(), nullptr);
        EXPECT_EQ(Camera::Main(), nullptr);
        EXPECT_TRUE(Renderer::Active().empty());
        SceneObject* cameraObject = SceneObject::Create("Camera");
        Camera* camera = cameraObject->AddComponent<Camera>();
        auto* emitter = SceneObject::Create("Burst")->AddComponent<ParticleEmitter>();
        emitter->emissionRate = 0;
        emitter->burstCount = 3;
        EXPECT_NE(world.TryGet<AnimationSystem>(), nullptr) << "installed by the first animated part";
        world.Tick(kStep);
        EXPECT_EQ(emitter->particleCount(), 3u);
        EXPECT_EQ(Camera::Main(), camera);
        EXPECT_EQ(Renderer::Active(), std::vector<Renderer*>{emitter});
    }
}
