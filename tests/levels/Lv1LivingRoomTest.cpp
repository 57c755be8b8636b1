// The living-room fireplace level from its template through the frame loop, played by the built-in
// player: each hook on a step index fires on its step (the mask scaled for steps 1 and 12 only, the
// blind and the water at step 2, the water whole when step 2 ends, the sill shine at 3 and drawn
// plainly from 4, the two sets at 13 and 14 with their sounds, the fire when step 13 ends), a log
// put in place while its basket still slides in stays at its place, and the template check names
// a put-back step off its index.
#include <gtest/gtest.h>

#include <map>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "gameplay/AssembleOb.h"
#include "levels/Lv1LivingRoom.h"
#include "tools/autoplay/Autoplayer.h"

namespace levels_test {
namespace {

class Lv1LivingRoomTest : public LevelTest {
protected:
    Lv1LivingRoomTest() {
        GameManager::SwitchGameState(GameState::Playing);
        level = Load<Lv1LivingRoom>("levels/Lv1LivingRoom");
    }
    ~Lv1LivingRoomTest() override { GameManager::SwitchGameState(GameState::Ready); }

    float MaskScale() const { return level->spriteMask->sceneObject()->localScale().x; }

    Lv1LivingRoom* level = nullptr;
};

TEST_F(Lv1LivingRoomTest, TheBuiltInPlayerWinsAndEachIndexHookFiresOnItsStep) {
    ASSERT_NE(level, nullptr);
    Frame();  // the first frame enters step 0 again
    EXPECT_EQ(level->curStepIndex, 0);
    EXPECT_TRUE(level->sceneObject()->Find("Play/WindowWall")->activeSelf()) << "the wall shows in place";

    autoplay::Autoplayer player(world, {"LivingRoom", 1});
    std::map<int, float> maskScaleAt;  // on the first frame of each step
    bool waterRose = false, waterWholeAtStep3 = false, shineMaskedAtStep3 = false, shinePlainAtStep4 = false;
    bool placedLogStayed = true, logsPlaced = false;
    int putIns = 0, bricks = 0;
    int lastStep = -1;
    for (int i = 0; i < 240 * 60 && !player.done(); ++i) {
        Frame();
        const int step = level->curStepIndex;
        if (step == Lv1LivingRoom::kWaterStep) {
            const float a = level->dirtyWater->alpha();
            if (a > 0.05f && a < 0.95f) waterRose = true;
        }
        if (step == Lv1LivingRoom::kFirstSetStep) {
            // Every log already put in place sits on its place, also while the basket slides.
            for (const auto& log : level->liAssembleObs)
                if (!log->_canDrag && log->posCorrect &&
                    Vec2::Distance(At(log.get()), log->posCorrect->position().xy()) > 1e-3f)
                    placedLogStayed = false;
        }
        if (step == lastStep) continue;
        lastStep = step;
        maskScaleAt[step] = MaskScale();
        if (step == Lv1LivingRoom::kCurtainStep) {
            waterWholeAtStep3 = level->dirtyWater->alpha() == 1.0f &&
                                level->dirtyWater->maskInteraction == engine::MaskInteraction::VisibleInsideMask;
            shineMaskedAtStep3 = level->curtainMask3->sceneObject()->activeSelf() &&
                                 level->curtainMask3->maskInteraction == engine::MaskInteraction::VisibleOutsideMask;
            EXPECT_FALSE(level->winDownBg->activeSelf());
        }
        if (step == Lv1LivingRoom::kCurtainPlainStep)
            shinePlainAtStep4 = level->curtainMask3->maskInteraction == engine::MaskInteraction::None;
        if (step == Lv1LivingRoom::kFirstSetStep) putIns = Played(AudioClipId::PutInSound);
        if (step == Lv1LivingRoom::kSecondSetStep) {
            putIns = Played(AudioClipId::PutInSound) - putIns;
            bricks = Played(AudioClipId::Brick);
            logsPlaced = level->liAssembleObs.size() == 3 && level->assembleLeft.size() == 4;
            EXPECT_LT(level->decor->alpha(), 1.0f) << "the fire starts fading in when step 13 ends";
        }
    }
    ASSERT_TRUE(player.done());
    EXPECT_EQ(player.result().result, "won") << autoplay::JsonLine(player.result());
    EXPECT_EQ(player.result().wrongTools, 0);
    EXPECT_EQ(wins, 1);

    for (const auto& [step, scale] : maskScaleAt) {
        const bool large = step == Lv1LivingRoom::kLargeMaskStep || step == Lv1LivingRoom::kLargeMaskStep2;
        EXPECT_EQ(scale, large ? Lv1LivingRoom::kLargeMaskScale : Lv1LivingRoom::kMaskScale) << "step " << step;
    }
    EXPECT_EQ(maskScaleAt.size(), 15u);
    EXPECT_TRUE(waterRose) << "the water's opacity follows the wiping of step 2";
    EXPECT_TRUE(waterWholeAtStep3) << "step 2 ends with the water whole, wiped inside the mask at step 3";
    EXPECT_TRUE(shineMaskedAtStep3);
    EXPECT_TRUE(shinePlainAtStep4);
    EXPECT_TRUE(logsPlaced);
    EXPECT_TRUE(placedLogStayed) << "a log put in place while the basket slides stays on its place";
    EXPECT_EQ(putIns, 3) << "the logs are put in with PutInSound";
    EXPECT_EQ(Played(AudioClipId::Brick) - bricks, 4) << "the bricks with Brick";
    EXPECT_EQ(level->decor->alpha(), 1.0f);
    for (const auto& brick : level->liAssembleObs1)
        EXPECT_FALSE(brick->_canDrag) << brick->sceneObject()->name() << " is in place";
}

TEST_F(Lv1LivingRoomTest, TheTemplateCheckHoldsTheShippedStepListAndNamesAPutBackStepOffItsIndex) {
    ASSERT_NE(level, nullptr);
    std::vector<FieldProblem> problems;
    level->FieldProblems(problems);
    EXPECT_TRUE(problems.empty()) << problems.front().field << ": " << problems.front().message;

    std::swap(level->steps[12], level->steps[13]);
    problems.clear();
    level->FieldProblems(problems);
    std::string text;
    for (const auto& p : problems) text += p.field + ": " + p.message + "\n";
    EXPECT_NE(text.find("step 12 must be a clean step"), std::string::npos) << text;
    EXPECT_NE(text.find("put-back steps belong at steps 13 and 14 (step 12)"), std::string::npos) << text;
}

}  // namespace
}  // namespace levels_test
