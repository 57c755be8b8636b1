// The house level from its template through the frame loop: the throw step takes trash only strictly
// inside the can's opening and grows its bar by one share per throw; the decorations snap only near
// their places; the background change goes inside by itself; the win show fades in the final
// background before the last house picture.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "levels/Level20.h"

namespace levels_test {
namespace {

constexpr Vec2 kAway{4.5f, 6.0f};  // over no tool, no trash and no decoration

class Level20Test : public LevelTest {
protected:
    // The game state is set through a static call and so outlives the fixture. The destructor puts
    // it back to Ready, so a later test does not start in Playing.
    Level20Test() { GameManager::SwitchGameState(GameState::Playing); }
    ~Level20Test() override { GameManager::SwitchGameState(GameState::Ready); }

    void Open() {
        level = Load<Level20>("levels/Level20");
        ASSERT_NE(level, nullptr);
        Seconds(0.7);  // the first tool has come in
    }
    // Plays the mask steps before `index` to their goals (a held frame past the goal, then the release).
    void PlayMasksTo(int index) {
        // Ends at once when the level already stands at `index`. From step 5, PlayMasksTo(6) plays
        // a single step.
        while (level->curStepIndex < index) {
            const int before = level->curStepIndex;
            const StepType kind = level->StepKind();
            // Throw, Arrange and ChangeBg steps do not end by erasing, so a test has to play those
            // itself before it calls this for a later index.
            ASSERT_TRUE(kind == StepType::Clean || kind == StepType::Spawn) << "step " << before;
            level->isUsingCorrectTool = true;
            // The erased share is written straight into the mask instead of being rubbed out. One
            // above the goal is enough: a goal of 80 gets 81.
            level->spriteMask->percentDelete = static_cast<float>(level->steps[static_cast<size_t>(before)].percentStepWin) + 1;
            Down(kAway);
            Up(kAway);
            Frame();
            // Also keeps the loop finite, since a step that did not end would otherwise be played
            // again without end.
            ASSERT_GT(level->curStepIndex, before) << "step " << before << " did not end";
            Seconds(0.7);
        }
    }
    static float Alpha(const engine::SceneObject* o) { return o->GetComponent<engine::SpriteRenderer>()->alpha(); }

    Level20* level = nullptr;
};

TEST_F(Level20Test, TheTemplateGoesOutsideThenInsideWithTwoDecorationsAndAHouseForEachChange) {
    const auto errors = GameplayTemplateCheck::CheckTemplate("levels/Level20");
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    Open();
    std::vector<StepType> kinds;
    for (const auto& step : level->steps) kinds.push_back(step.stepType);
    // The other tests rely on these positions: 0 and 1 are mask steps, 2 the throw, 3 the
    // decorations, 4 the change of background, 5 and 6 the mask steps inside.
    const std::vector<StepType> expected{StepType::Spawn,  StepType::Clean,    StepType::Throw, StepType::Arrange,
                                         StepType::ChangeBg, StepType::Spawn, StepType::Clean};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(level->houses.size(), 4u);
    for (size_t i : {0u, 2u})  // the dirt the mask takes its shape from, outside and inside
        EXPECT_EQ(AnimSpriteMask::ShapeProblem(*level->houses[i]->GetComponent<engine::SpriteRenderer>()->sprite), "") << i;
    EXPECT_GT(level->spriteMask->sumOfOriColor, 0) << "the mask starts with the outside's dirt";
    EXPECT_FALSE(level->bg2->activeSelf());
}

TEST_F(Level20Test, TrashOnTheOpeningsEdgeStaysAndEachThrowAddsOneShare) {
    Open();
    PlayMasksTo(2);
    Seconds(1.1);  // the can has come up
    // This is a copy, so it is read after the wait. Every point below is worked out from these
    // same numbers.
    const engine::Rect can = *level->ThrowRect();
    ASSERT_EQ(level->TrashToThrow().size(), 3u);
    // Only strictly inside the opening: its edges and corners keep the trash.
    const struct {
        Vec2 at;
        bool thrown;
    } cases[] = {{can.Center(), true},
                 {{can.x, can.y + can.height / 2}, false},
                 {{can.x + can.width, can.y + can.height / 2}, false},
                 {{can.x + can.width / 2, can.y}, false},
                 {{can.x + can.width / 2, can.y + can.height}, false},
                 {{can.x, can.y}, false},
                 {{can.x + 0.01f, can.y + 0.01f}, true}};
    // ThrowsAt is asked directly, so the edge values are tested without the rounding of a drag.
    // The last case, 0.01 in from a corner on both axes, shows that the excluded border is thinner
    // than that.
    for (const auto& c : cases) EXPECT_EQ(level->ThrowsAt(c.at.x, c.at.y), c.thrown) << c.at.x << ", " << c.at.y;
    TrashOb* first = level->liTrashObs[0].get();
    Drag(At(first), {can.x - 0.1f, can.y + can.height / 2});  // just beside the opening
    Frame();
    EXPECT_TRUE(first->sceneObject()->activeInHierarchy());
    ASSERT_EQ(level->TrashToThrow().size(), 3u);
    EXPECT_FLOAT_EQ(level->percentStep, 0.0f);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_FALSE(level->TrashToThrow().empty());
        // The front of the list is read afresh in each round instead of indexing with i, because
        // the list holds what is still to be thrown.
        Drag(At(level->TrashToThrow().front().get()), can.Center());
        Frame();
        // With three pieces the bar reads 1/3, 2/3 and 1. Thirds are not exact in floating point,
        // hence the tolerance.
        EXPECT_NEAR(level->percentStep, static_cast<float>(i + 1) / 3.0f, 1e-5f) << i;
    }
    EXPECT_TRUE(level->isFinishStep);
    EXPECT_EQ(level->curStepIndex, 2) << "the next step waits 0.6 s";
    Seconds(0.7);
    EXPECT_EQ(level->StepKind(), StepType::Arrange);
}

TEST_F(Level20Test, ADecorationSnapsOnlyNearItsPlaceAndTheBarReadsHalvesThenGoesInside) {
    Open();
    PlayMasksTo(2);
    Seconds(1.1);
    // Goes over the level's full list of trash, so the loop does not depend on what is left to
    // throw.
    for (const auto& trash : level->liTrashObs) {
        Drag(At(trash.get()), level->ThrowRect()->Center());
        Frame();
    }
    Seconds(0.7);
    ASSERT_EQ(level->StepKind(), StepType::Arrange);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(level->posItem1->localScale().x, 1.0f) << "the places show";
    ItemDecor* pot = level->listItems[0].get();
    const Vec2 place = pot->correctPos->position().xy();
    // One unit to the side is too far to snap. The good drops below land at an offset of (0.3,
    // 0.2), about 0.36 from the place, so the snapping distance lies between the two.
    const Vec2 far = place + Vec2{1.0f, 0.0f};
    Drag(At(pot), far);
    Frame();
    EXPECT_FALSE(pot->isCorrect);
    EXPECT_NEAR(At(pot).x, far.x, 0.05f) << "it stays where it was dropped";
    EXPECT_EQ(level->curBaseOb.get(), pot) << "and stays the picked object";
    EXPECT_FLOAT_EQ(level->percentStep, 0.0f);
    float bars[2] = {0, 0};
    for (size_t i = 0; i < 2; ++i) {
        ItemDecor* item = level->listItems[i].get();
        // The pot is dragged a second time here, from where the miss left it, so this also shows
        // that a missed decoration can be picked up again.
        Drag(At(item), item->correctPos->position().xy() + Vec2{0.3f, 0.2f});
        Frame();
        EXPECT_TRUE(item->isCorrect);
        // Compared without a tolerance, because a snapped item takes the exact coordinates of its
        // place and keeps nothing of the drop's offset.
        EXPECT_EQ(At(item), item->correctPos->position().xy()) << "snapped";
        bars[i] = level->percentStep;
    }
    EXPECT_FLOAT_EQ(bars[0], 0.5f);
    EXPECT_FLOAT_EQ(bars[1], 1.0f);
    Seconds(0.7);
    ASSERT_EQ(level->StepKind(), StepType::ChangeBg);
    EXPECT_TRUE(level->bgDone->activeSelf());
    EXPECT_TRUE(level->bgWin1->activeSelf());
    // The two waits fall on either side of the change's end. After 3.1 s the room is already
    // swapped while the index is still 4, and 0.5 s more makes at least 3.6 s, past the 3.5 s the
    // change lasts.
    Seconds(3.1);
    EXPECT_TRUE(level->bg2->activeSelf());
    EXPECT_FALSE(level->bgWin1->activeSelf());
    EXPECT_FALSE(pot->sceneObject()->activeSelf());
    EXPECT_EQ(level->_curMaskOb, level->houses[2]);
    EXPECT_EQ(level->curStepIndex, 4);
    Seconds(0.5);
    EXPECT_EQ(level->curStepIndex, 5) << "the change passes on by itself 3.5 s after it started";
    EXPECT_EQ(level->spriteMask->spriteMask->sprite->name(), "dirt_inside") << "the mask takes the room's dirt";

    PlayMasksTo(6);
    // The last step is played by hand, without the helper's 0.7 s wait, so that the moment between
    // finishing the level and counting the win can be checked.
    level->isUsingCorrectTool = true;
    level->spriteMask->percentDelete = 81;
    Down(kAway);
    Up(kAway);
    Frame();
    EXPECT_TRUE(level->isFinish);
    EXPECT_EQ(wins, 0);
    Seconds(0.3);
    // Looked at 0.3 s into the win show: the final background is fully opaque and the last house
    // is current, well before the win is checked.
    const auto* finalLook = level->bgWin2->GetComponentsInChildren<engine::SpriteRenderer>().front();
    EXPECT_FLOAT_EQ(finalLook->alpha(), 1.0f);
    EXPECT_EQ(level->_curMaskOb, level->houses[3]);
    Seconds(4.0);
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace levels_test
