// The yard pool level from its template through the frame loop: a clean goal is met only above it;
// the drain steps (4 and 7) wipe the cover's dirt with their surface and start their drain once, on
// the winning release, and end 3.5 s later; tapping the cover away drains the murky water at once;
// the floating trash drifts with the water and the net step ends at the first release after the last
// catch, not at the catch; the valve step hides the group's third surface and the win fills the pool.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "levels/Lv3Yard.h"

namespace levels_test {
namespace {

constexpr const char* kTemplate = "levels/Lv3Yard";
// Indexes into the template's step list.
constexpr int kNet = 2, kCoverOff = 3, kCoverOn = 5, kValve = 8;
const Vec2 kFree{-4.6f, 7.0f};  // no collider here

class Lv3YardTest : public LevelTest {
protected:
    Lv3YardTest() { GameManager::SwitchGameState(GameState::Playing); }
    ~Lv3YardTest() override { GameManager::SwitchGameState(GameState::Ready); }

    // The template started, then moved on to step `index` with the surface `surface` of the pool due.
    Lv3Yard* OpenAt(int index, int surface = 0) {
        level = Load<Lv3Yard>(kTemplate);
        if (!level) return nullptr;
        if (index > 0) {
            level->curStepIndex = index;
            level->curMaskObIndex = surface;
            level->StartStep();
        }
        Seconds(1.0);  // the step tool slides in
        return level;
    }
    engine::SceneObject* Obj(const char* path) const { return level->sceneObject()->Find(path); }
    // A held frame with the mask at `erased` percent, then a release, away from every piece.
    void Wipe(float erased) {
        level->spriteMask->percentDelete = erased;
        Down(kFree);
        Up(kFree);
    }
    void Tap(const engine::Component* c) {
        Down(At(c));
        Up(At(c));
    }
    // Puts the net's head on `trash` for a few physics steps.
    void Catch(const TrashOb* trash) {
        engine::SceneObject* net = level->curStepToolOb->sceneObject();
        const Vec3 head = net->Find("Head")->position() - net->position();
        net->SetPosition(trash->sceneObject()->position() - head);
        Frames(3);
    }

    Lv3Yard* level = nullptr;
};

TEST_F(Lv3YardTest, TheTemplateChecksClean) {
    const auto errors = GameplayTemplateCheck::CheckTemplate(kTemplate);
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
}

TEST_F(Lv3YardTest, ADrainStepWipesTheCoverWithItsSurfaceAndDrainsOnceAfterTheWinningRelease) {
    struct Case {
        int step, surface;
        const char* coverDirt;
        const char* puddle;
        const char* drain;
        bool endEffect;  // the step's sparkles play 3.5 s before the next step
    };
    for (const Case& c : {Case{Lv3Yard::kDrainStep1, 1, "Play/Cover/CoverMud", "Play/Puddle2", "Play/DrainMud", false},
                          Case{Lv3Yard::kDrainStep2, 2, "Play/Cover/CoverRust", "Play/Puddle3", "Play/DrainFoam", true}}) {
        SCOPED_TRACE(c.step);
        ASSERT_TRUE(OpenAt(c.step, c.surface));
        auto* dirt = Obj(c.coverDirt)->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(dirt->maskInteraction, engine::MaskInteraction::VisibleInsideMask) << "wiped with the surface";
        EXPECT_EQ(Obj(c.puddle)->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "Mask2");
        Wipe(80);
        EXPECT_FALSE(level->isWinStep) << "the goal itself is not enough";
        const int drains = Played(AudioClipId::WaterRemove);
        Wipe(80.5f);
        EXPECT_TRUE(level->isFinishStep);
        EXPECT_FALSE(Obj(c.puddle)->activeSelf());
        EXPECT_TRUE(Obj(c.drain)->activeSelf());
        EXPECT_FALSE(level->SurfaceObject(c.surface)->activeSelf());
        Wipe(90);
        Wipe(95);
        EXPECT_EQ(Played(AudioClipId::WaterRemove), drains + 1) << "one drain, however many releases";
        Seconds(3.4);
        EXPECT_EQ(level->curStepIndex, c.step);
        Seconds(0.2);
        EXPECT_FALSE(Obj(c.drain)->activeSelf());
        if (c.endEffect) {
            EXPECT_TRUE(Obj("PoolSparkle")->activeSelf()) << "the step's end is checked 3.5 s after the release";
            EXPECT_TRUE(Obj(c.coverDirt)->activeSelf());
            Seconds(3.5);
        }
        EXPECT_EQ(level->curStepIndex, c.step + 1);
        EXPECT_FALSE(Obj(c.coverDirt)->activeSelf()) << "the cover's dirt goes with its step";
        engine::SceneObject::Destroy(level->sceneObject()->parent());
        Frame();
    }
}

TEST_F(Lv3YardTest, TappingTheCoverAwayDrainsTheMurkyWaterAtOnceAndTappingItBackEndsItsStep) {
    ASSERT_TRUE(OpenAt(kCoverOff));
    Tap(level->_drainCover.get());
    EXPECT_FALSE(level->_drainCover->isAssemble);
    EXPECT_EQ(level->percentStep, 1);
    EXPECT_FALSE(level->maskDirty->activeSelf());
    EXPECT_TRUE(level->animDirty1->activeSelf()) << "the drain starts with the tap";
    Tap(level->_drainCover.get());
    EXPECT_FALSE(level->_drainCover->isAssemble) << "the cover waits for the next step";
    Seconds(3.6);
    EXPECT_EQ(level->curStepIndex, kCoverOff + 1);
    EXPECT_FALSE(level->drainHold->activeSelf());
    EXPECT_FALSE(level->animDirty1->activeSelf());

    level->curStepIndex = kCoverOn;
    level->StartStep();
    Tap(level->_drainCover.get());
    Seconds(1.0);
    EXPECT_TRUE(level->_drainCover->isAssemble);
    EXPECT_NEAR(At(level->_drainCover.get()).y, level->_drainCover->posDefault->position().y, 1e-3);
    EXPECT_EQ(level->curStepIndex, kCoverOn + 1) << "0.6 s after the cover is back";
}

TEST_F(Lv3YardTest, TheTrashDriftsAndTheNetStepEndsAtTheFirstReleaseAfterTheLastCatch) {
    ASSERT_TRUE(OpenAt(kNet));
    ASSERT_EQ(level->liTrashObs.size(), 5u);
    const std::vector<engine::Ref<TrashOb>> trash = level->liTrashObs;
    const Vec2 before = At(trash[0].get());
    Seconds(1.5);
    EXPECT_EQ(trash[0]->sceneObject()->parent(), Obj("Play/MurkyWater/Current"));
    EXPECT_GT(Vec2::Distance(At(trash[0].get()), before), 0.05f) << "it drifts with the water";

    for (size_t i = 0; i + 1 < trash.size(); ++i) Catch(trash[i].get());
    Down(kFree);
    EXPECT_NEAR(level->percentStep, 0.8f, 1e-5);
    Up(kFree);
    EXPECT_EQ(level->curStepIndex, kNet) << "a piece is left";
    Catch(trash.back().get());
    EXPECT_TRUE(level->liTrashObs.empty());
    Frames(5);
    EXPECT_EQ(level->curStepIndex, kNet) << "not at the catch";
    Down(kFree);
    EXPECT_EQ(level->percentStep, 1);
    Up(kFree);
    EXPECT_EQ(level->curStepIndex, kNet + 1);
    EXPECT_EQ(trash.back()->sceneObject()->parent(), Obj("Net/Head/Pocket")) << "it rides in the net";
    Seconds(2.1);
    EXPECT_FALSE(Obj("Net")->activeSelf()) << "the net leaves in 2 s";
}

TEST_F(Lv3YardTest, TheValveHidesTheThirdSurfaceAndTheWinFillsThePool) {
    ASSERT_TRUE(OpenAt(kValve, 2));
    EXPECT_FALSE(level->SurfaceObject(Lv3Yard::kValveHidesSurface)->activeSelf());
    Tap(level->_valve.get());
    EXPECT_TRUE(level->_valve->isUnlock);
    Seconds(1.1);
    EXPECT_FALSE(level->isFinish);
    Seconds(0.2);
    ASSERT_TRUE(level->isFinish) << "the last step's end is the win";
    EXPECT_FALSE(level->playOb->activeSelf());
    EXPECT_TRUE(level->animWinSkeleton->sceneObject()->activeSelf());
    auto playing = level->animWinSkeleton->GetCurrent(0);
    ASSERT_TRUE(playing);
    EXPECT_EQ(playing->animation, Lv3Yard::kWinAnimation);
    EXPECT_EQ(level->animWinSkeleton->QueuedCount(0), 1u) << "the loop follows";
    EXPECT_GE(Played(AudioClipId::NuocChay), 1);
    Seconds(3.8);
    EXPECT_EQ(wins, 0);
    Seconds(0.4);
    EXPECT_EQ(wins, 1) << "reported 4 s after the win";
    Seconds(3);
    EXPECT_EQ(level->animWinSkeleton->GetCurrent(0)->animation, Lv3Yard::kWinLoop);
}

}  // namespace
}  // namespace levels_test
