// The stove and hood level from its template through the frame loop: a wipe with stuffing bits left
// does not end at its release until the brush swept the last bit; the plug comes out only past 0.5
// and goes in only within 0.2 of the outlet, and a second release meanwhile advances nothing more;
// the new grates go back only in list order; the tray comes in at step 7, loses tools 0 and 2 when
// step 22 starts and leaves for good when step 23 is reached.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "levels/LvDemo3.h"

namespace levels_test {
namespace {

constexpr const char* kTemplate = "levels/LvDemo3";
// Indexes into the template's step list.
constexpr int kUnPlug = 6, kTopCrumbs = 9, kAssemble = 23, kPlug = 24;
const Vec2 kFree{-4.6f, 7.0f};  // no collider here

class LvDemo3Test : public LevelTest {
protected:
    LvDemo3Test() { GameManager::SwitchGameState(GameState::Playing); }
    ~LvDemo3Test() override { GameManager::SwitchGameState(GameState::Ready); }

    // The template started, then moved on to step `index` with surface `surface` of its group due; a
    // step that keeps the group in view is reached through `groupStep`, which brings the group.
    LvDemo3* OpenAt(int index, int surface = 0, int groupStep = -1) {
        level = Load<LvDemo3>(kTemplate);
        if (!level) return nullptr;
        if (groupStep >= 0) GoTo(groupStep, 0);
        if (index > 0) GoTo(index, surface);
        return level;
    }
    // Step `index` started with surface `surface` due; its group slides in and its tools come.
    void GoTo(int index, int surface) {
        level->curStepIndex = index;
        level->curMaskObIndex = surface;
        level->StartStep();
        Seconds(4.0);
    }
    // A held frame with the mask at `erased` percent, then a release, away from every piece.
    void Wipe(float erased) {
        level->spriteMask->percentDelete = erased;
        Down(kFree);
        Up(kFree);
    }
    // The plug pressed where it is, carried to `below` under the outlet and released.
    void DragPlug(float below) {
        const Vec2 at = At(level->wirePlug.get());
        const Vec2 to = Pos(level->wirePlug->posOutLet.get()) - Vec2{0, below};
        Down(at);
        for (int i = 1; i <= 6; ++i) MoveTo(Vec2::Lerp(at, to, static_cast<float>(i) / 6));
        Up(to);
    }
    static Vec2 Pos(const engine::SceneObject* o) { return o->position().xy(); }
    bool Shown(const BaseTool* tool) const { return tool->sceneObject()->activeSelf(); }

    LvDemo3* level = nullptr;
};

TEST_F(LvDemo3Test, TheTemplateChecksClean) {
    const auto errors = GameplayTemplateCheck::CheckTemplate(kTemplate);
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
}

TEST_F(LvDemo3Test, AWipeWithStuffingLeftEndsOnlyAtTheFirstReleaseAfterTheLastBitIsSwept) {
    ASSERT_TRUE(OpenAt(kTopCrumbs, 1, LvDemo3::kTrayFirst));
    ASSERT_EQ(level->liNhoi.size(), 4u) << "the bits join the list when their surface shows";
    Wipe(95);
    EXPECT_TRUE(level->isWinStep);
    EXPECT_EQ(level->curStepIndex, kTopCrumbs) << "bits left: the release does not end the wipe";

    engine::SceneObject* brush = level->curStepToolOb->sceneObject();
    const Vec2 sweeper = brush->Find("Clean")->position().xy() - brush->position().xy();
    while (level->liNhoi.size() > 1) {
        const Vec2 bit = At(level->liNhoi.front().get());
        brush->SetPosition({bit.x - sweeper.x, bit.y - sweeper.y, brush->position().z});
        Frames(3);
    }
    Wipe(95);
    EXPECT_EQ(level->curStepIndex, kTopCrumbs) << "one bit is left";
    const Vec2 last = At(level->liNhoi.front().get());
    brush->SetPosition({last.x - sweeper.x, last.y - sweeper.y, brush->position().z});
    Frames(3);
    EXPECT_TRUE(level->liNhoi.empty());
    EXPECT_EQ(level->curStepIndex, kTopCrumbs) << "sweeping is no release";
    Up(kFree);
    EXPECT_EQ(level->curStepIndex, kTopCrumbs) << "a release with no press before it is not this frame's";
    Wipe(95);
    EXPECT_EQ(level->curStepIndex, kTopCrumbs + 1);
}

TEST_F(LvDemo3Test, ThePlugComesOutPastHalfAUnitAndGoesInWithinAFifthAndEachEndAdvancesOnce) {
    ASSERT_TRUE(OpenAt(kUnPlug));
    WirePlug* plug = level->wirePlug.get();
    DragPlug(0.35f);
    EXPECT_NEAR(plug->distance, 0.35f, 0.05f);
    Seconds(0.5);
    EXPECT_TRUE(plug->Pluged);
    EXPECT_EQ(level->curStepIndex, kUnPlug) << "between 0.2 and 0.5: neither out nor in";

    DragPlug(1.0f);
    EXPECT_FALSE(plug->Pluged);
    Down(At(plug));  // a second tap before the step ends
    Up(At(plug));
    Seconds(0.5);
    EXPECT_EQ(level->curStepIndex, kUnPlug + 1) << "out once, one step on";

    GoTo(kPlug, 0);
    DragPlug(0.3f);
    EXPECT_NEAR(plug->distance, 0.3f, 0.05f);
    Seconds(0.5);
    EXPECT_FALSE(plug->Pluged);
    EXPECT_FALSE(level->isFinish);
    DragPlug(0.05f);
    EXPECT_TRUE(plug->Pluged);
    EXPECT_FALSE(level->isFinish) << "the end comes 0.25 s later";
    Seconds(0.5);
    EXPECT_TRUE(level->isFinish) << "the plug step is the last: the win";
    Seconds(4.5);
    EXPECT_EQ(wins, 1);
}

TEST_F(LvDemo3Test, TheNewGratesGoBackOnlyInTheirListOrder) {
    ASSERT_TRUE(OpenAt(kAssemble));
    ASSERT_EQ(level->assembleLeft.size(), 2u);
    AssembleOb* first = level->liAssembleObs[0].get();
    AssembleOb* second = level->liAssembleObs[1].get();
    const Vec2 secondHome = At(second);
    Drag(secondHome, Pos(second->posCorrect.get()));
    Seconds(1.0);
    EXPECT_EQ(level->assembleLeft.size(), 2u) << "not first in the list: it goes back";
    EXPECT_LT(Vec2::Distance(At(second), secondHome), 0.1f);

    Drag(At(first), Pos(first->posCorrect.get()));
    EXPECT_EQ(level->assembleLeft.size(), 1u);
    Drag(At(second), Pos(second->posCorrect.get()));
    EXPECT_TRUE(level->assembleLeft.empty());
    EXPECT_EQ(level->curStepIndex, kAssemble + 1);
}

TEST_F(LvDemo3Test, TheTrayComesAtStepSevenLosesToolsZeroAndTwoAtStepTwentyTwoAndLeavesAtTwentyThree) {
    ASSERT_TRUE(OpenAt(LvDemo3::kTrayFirst));
    const auto& tray = level->liTools1;
    ASSERT_EQ(tray.size(), 4u);
    for (const auto& tool : tray) {
        EXPECT_TRUE(Shown(tool.get()));
        EXPECT_TRUE(tool->_canUse);
        EXPECT_LT(Vec2::Distance(At(tool.get()), Pos(tool->defaultPosition.get())), 0.01f);
    }
    // A wrong pick is counted and the tool goes back to its place at the release.
    BaseTool* wrong = tray[1].get();
    const Vec2 rest = At(wrong);
    Drag(rest, rest + Vec2{0, 3});
    Seconds(0.5);
    EXPECT_EQ(level->NumOfFailTool(), 1);
    EXPECT_LT(Vec2::Distance(At(wrong), rest), 0.01f);
    EXPECT_FALSE(level->isFinish) << "wrong picks never end the level";

    GoTo(LvDemo3::kTrayHalfOut, 4);  // a wipe on the group in view
    EXPECT_FALSE(Shown(tray[0].get()));
    EXPECT_FALSE(Shown(tray[2].get()));
    EXPECT_TRUE(Shown(tray[1].get()));
    EXPECT_TRUE(Shown(tray[3].get()));

    Wipe(95);
    EXPECT_EQ(level->curStepIndex, LvDemo3::kTrayGone);
    Seconds(1.5);
    for (const auto& tool : tray) EXPECT_FALSE(Shown(tool.get()));
}

}  // namespace
}  // namespace levels_test
