// The toilet level from its template through the frame loop: mask steps are played by holding the
// pointer away from the tools with the mask's erased share set, then releasing; the tablet is dragged
// into the bowl. The drop is taken while the pointer is still held, strictly inside the bowl, once;
// the flush runs and starts the next step; the wall's shape is loaded only by the wipe that enters
// step 8; a flush that ends after the level was lost neither wins nor moves on until a revive.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "engine/render/Tilemap.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "levels/Level6.h"

namespace levels_test {
namespace {

constexpr Vec2 kAway{4.8f, -8.5f};  // over no tool and no mask
constexpr int kDropStep = 3;

class Level6Test : public LevelTest {
protected:
    Level6Test() { GameManager::SwitchGameState(GameState::Playing); }
    ~Level6Test() override { GameManager::SwitchGameState(GameState::Ready); }

    void Open() {
        level = Load<Level6>("levels/Level6");
        ASSERT_NE(level, nullptr);
        Seconds(0.7);  // the first tool has come in
    }
    // A held frame with the mask at `erased` percent, then the release, then one more frame.
    void Play(float erased) {
        level->isUsingCorrectTool = true;
        level->spriteMask->percentDelete = erased;
        Down(kAway);
        Up(kAway);
        Frame();
    }
    // Plays the mask steps before `index` to their goals, the drop by dragging the tablet into the bowl.
    void PlayTo(int index) {
        while (level->curStepIndex < index) {
            const int before = level->curStepIndex;
            if (level->steps[static_cast<size_t>(before)].stepType == StepType::Drop) {
                Seconds(0.6);  // the tablet has come in
                Drag(At(Tablet()), level->ThrowRect()->Center());
                Seconds(3.1);
            } else {
                Play(static_cast<float>(level->steps[static_cast<size_t>(before)].percentStepWin) + 1);
            }
            ASSERT_GT(level->curStepIndex, before) << "step " << before << " did not end";
        }
        ASSERT_EQ(level->curStepIndex, index);
    }
    BaseTool* Tablet() const { return level->steps[kDropStep].stepTool.get(); }
    bool Flushing() const { return level->objFlush->activeSelf(); }

    Level6* level = nullptr;
};

TEST_F(Level6Test, TheTemplatePutsTheDropAndTheWallWipeWhereTheHooksLook) {
    const auto errors = GameplayTemplateCheck::CheckTemplate("levels/Level6");
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    Open();
    EXPECT_EQ(level->steps[kDropStep].stepType, StepType::Drop);
    EXPECT_EQ(level->steps[Level6::kWallStep - 1].stepType, StepType::Clean);
    EXPECT_EQ(level->steps[Level6::kWallStep].stepType, StepType::Clean);
    ASSERT_TRUE(level->maskWall);
    EXPECT_EQ(AnimSpriteMask::ShapeProblem(*level->maskWall.get()), "");
    EXPECT_FALSE(level->objFlush->activeSelf());
    EXPECT_TRUE(level->objDirt->activeSelf()) << "the bowl is dirty from the start";
}

TEST_F(Level6Test, KindsAreHandledIgnoredOrRejectedByNumber) {
    Open();
    for (int kind = 0; kind <= 25; ++kind) {
        const auto rule = level->RuleFor(static_cast<StepType>(kind));
        const auto expected = (kind == 1 || kind == 2 || kind == 11) ? BasePictureListLv::KindRule::Handled
                              : kind <= 10                          ? BasePictureListLv::KindRule::Ignored
                                                                    : BasePictureListLv::KindRule::Rejected;
        EXPECT_EQ(rule, expected) << kind;
    }
}

TEST_F(Level6Test, TheDropIsTakenWhileHeldStrictlyInsideTheBowlAndOnlyOnce) {
    Open();
    PlayTo(kDropStep);
    Seconds(0.6);
    BaseTool* tablet = Tablet();
    const Vec3 rest = tablet->sceneObject()->position();
    const engine::Rect bowl = *level->ThrowRect();
    EXPECT_FLOAT_EQ(level->objDirt->localScale().x, 1.0f) << "the bowl's dirt has grown in";
    EXPECT_GE(Played(AudioClipId::FlushToilet), 1);

    // Held, with the tablet on the rectangle's edge: nothing.
    Down(kAway);
    for (const Vec2 edge : {Vec2{bowl.x, bowl.Center().y}, Vec2{bowl.xMax(), bowl.Center().y},
                            Vec2{bowl.Center().x, bowl.y}, Vec2{bowl.Center().x, bowl.yMax()}}) {
        tablet->sceneObject()->SetPosition({edge.x, edge.y, -1});
        MoveTo(kAway);
        EXPECT_FALSE(Flushing()) << edge.x << "," << edge.y;
    }
    // Inside but released: nothing either.
    Up(kAway);
    tablet->sceneObject()->SetPosition({bowl.x + 0.2f, bowl.y + 0.2f, -1});
    Frame();
    EXPECT_FALSE(Flushing());

    // Dragged in from its rest: taken before the release, put at the centre and ended.
    tablet->sceneObject()->SetPosition(rest);
    const Vec2 start = At(tablet);
    Down(start);
    const Vec2 inside{bowl.x + 0.3f, bowl.Center().y};
    for (int i = 1; i <= 12 && !Flushing(); ++i) MoveTo(Vec2::Lerp(start, inside, i / 12.0f));
    ASSERT_TRUE(Flushing()) << "taken while the pointer is still down";
    EXPECT_NEAR(At(tablet).x, bowl.Center().x, 1e-4);
    EXPECT_NEAR(At(tablet).y, bowl.Center().y, 1e-4);
    EXPECT_FALSE(tablet->_canUse);

    // While the swirl shows no second drop: the tablet is not taken to the centre again.
    tablet->sceneObject()->SetPosition({bowl.x + 0.2f, bowl.y + 0.2f, -1});
    MoveTo(inside);
    EXPECT_NEAR(At(tablet).x, bowl.x + 0.2f, 1e-4);
    Up(inside);
    EXPECT_EQ(level->curStepIndex, kDropStep);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    EXPECT_EQ(level->curStepIndex, kDropStep);
    Seconds(2.5);
    EXPECT_FALSE(Flushing());
    EXPECT_NEAR(level->objDirt->localScale().x, 0.0f, 1e-4);
    EXPECT_EQ(level->curStepIndex, kDropStep + 1) << "the flush's end starts the next step";
    EXPECT_FALSE(level->IsFlushing());
}

TEST_F(Level6Test, OnlyTheWallHookAndTheDropRebindTheMask) {
    Open();
    const float firstShape = level->spriteMask->sumOfOriColor;
    PlayTo(kDropStep);
    EXPECT_FLOAT_EQ(level->spriteMask->sumOfOriColor, firstShape) << "ordinary wipes keep the first toilet's shape";
    engine::SceneObject* dropPicture = level->curToiletOb.get();
    PlayTo(kDropStep + 1);
    EXPECT_TRUE(dropPicture->activeSelf()) << "the drop's toilet stays shown under the next one";
    EXPECT_NE(level->curToiletOb.get(), dropPicture);
    const float bowlShape = level->spriteMask->sumOfOriColor;
    EXPECT_NE(bowlShape, firstShape) << "the drop loads the next toilet into the mask";
    PlayTo(Level6::kWallStep - 1);
    EXPECT_FLOAT_EQ(level->spriteMask->sumOfOriColor, bowlShape);
    EXPECT_FLOAT_EQ(level->spriteMask->sceneObject()->localScale().x, 100.0f);
    PlayTo(Level6::kWallStep);
    EXPECT_NE(level->spriteMask->sumOfOriColor, bowlShape);
    EXPECT_FLOAT_EQ(level->spriteMask->sceneObject()->localScale().x, Level6::kWallMaskScale);
    EXPECT_FLOAT_EQ(level->spriteMask->sceneObject()->localScale().y, Level6::kWallMaskScale);

    Play(80);
    EXPECT_TRUE(level->isFinish);
    EXPECT_EQ(level->curToiletOb.get(), level->toilets.back().get()) << "the win show's clean picture";
    Seconds(4.1);
    EXPECT_EQ(wins, 1);
}

TEST_F(Level6Test, EnteringStepEightOtherThanByAWipeKeepsTheMask) {
    Open();
    level->steps[Level6::kWallStep - 1].stepType = StepType::Spawn;
    level->steps[Level6::kWallStep - 1].stepTool = level->steps[0].stepTool;
    PlayTo(Level6::kWallStep);
    EXPECT_FLOAT_EQ(level->spriteMask->sceneObject()->localScale().x, 100.0f);
}

TEST_F(Level6Test, AFlushThatEndsAfterALossWaitsForARevive) {
    Open();
    PlayTo(kDropStep);
    Seconds(0.6);
    Drag(At(Tablet()), level->ThrowRect()->Center());
    ASSERT_TRUE(level->IsFlushing());
    level->Lose();
    Seconds(3.1);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(level->curStepIndex, kDropStep) << "no next step while lost";
    level->Revive();
    Frame();
    EXPECT_EQ(level->curStepIndex, kDropStep + 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(Level6Test, FoamTilesGoToTheirMapByIndex) {
    Open();
    struct Case {
        int index;
        bool onFirstMap;
    };
    for (const Case c : {Case{0, true}, Case{3, true}, Case{1, false}, Case{2, false}, Case{4, false}}) {
        level->ClearTileMap();
        level->SpawnTileMap(c.index, {0.2f, 0.7f, 0});
        EXPECT_EQ(level->tileMap->tileCount(), c.onFirstMap ? 1u : 0u) << c.index;
        EXPECT_EQ(level->tileMap1->tileCount(), c.onFirstMap ? 0u : 1u) << c.index;
    }
    level->ClearTileMap();
    level->SpawnTileMap(5, {0.2f, 0.7f, 0});
    EXPECT_EQ(level->tileMap->tileCount() + level->tileMap1->tileCount(), 0u) << "no sixth kind of foam";
}

}  // namespace
}  // namespace levels_test
