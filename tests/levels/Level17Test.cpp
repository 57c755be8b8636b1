// The bicycle level from its template through the frame loop: the pump step (each valve pumps for
// 3 s with the pump unusable meanwhile, its handle working only then; the step ends on a release after
// both; one release near both valves starts both), the wet overlays that follow the wipe also while
// the pointer is up, and the win show's last picture fading in before the particles.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "levels/Level17.h"

namespace levels_test {
namespace {

class Level17Test : public LevelTest {
protected:
    Level17* Open() { return Load<Level17>("levels/Level17"); }
    // Jumps to step `index` as the step before it ending would.
    static void EnterStep(Level17* lv, int index) {
        lv->curStepIndex = index - 1;
        lv->CheckWin();
    }
    static int PumpStep(const Level17* lv) {
        for (size_t i = 0; i < lv->steps.size(); ++i)
            if (lv->steps[i].stepType == StepType::Arrange) return static_cast<int>(i);
        return -1;
    }
    void CarryTo(BaseTool* tool, Vec2 to) { Drag(At(tool), to, 10); }
};

TEST_F(Level17Test, ThePumpStepEndsOnAReleaseAfterBothTyresHaveBeenPumpedForThreeSeconds) {
    Level17* lv = Open();
    ASSERT_NE(lv, nullptr);
    const int pumpStep = PumpStep(lv);
    ASSERT_EQ(pumpStep, static_cast<int>(lv->steps.size()) - 1) << "the template ends on the pump";
    EnterStep(lv, pumpStep);
    Seconds(1.0);  // the pump slides in
    BaseTool* pump = lv->curStepToolOb.get();
    ASSERT_NE(pump, nullptr);
    ASSERT_TRUE(pump->_canUse);

    CarryTo(pump, lv->frontPos->position().xy() + Vec2{0.3f, 0.2f});
    EXPECT_EQ(At(pump), lv->frontPos->position().xy()) << "put on the valve";
    EXPECT_FALSE(pump->_canUse) << "busy while it pumps";
    Seconds(2.9);
    EXPECT_TRUE(lv->objMaskLowPressureFront->sceneObject()->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(lv->objMaskLowPressureFront->sceneObject()->activeSelf());
    EXPECT_TRUE(pump->_canUse);
    EXPECT_EQ(lv->_numOfWheels, 1);

    CarryTo(pump, lv->backPos->position().xy() + Vec2{-0.2f, 0.3f});
    EXPECT_NEAR(lv->percentStep, 0.5f, 1e-5f);
    Seconds(3.1);
    EXPECT_EQ(lv->_numOfWheels, 0);
    EXPECT_FALSE(lv->isFinish) << "the release that started the second pump does not end the step";
    const Vec2 free{0, 6};
    Down(free);
    Up(free);
    EXPECT_TRUE(lv->isFinish);
    EXPECT_EQ(wins, 0);
    Seconds(4.1);
    EXPECT_EQ(wins, 1);
}

TEST_F(Level17Test, ThePumpHandleWorksOnlyWhileATyrePumps) {
    Level17* lv = Open();
    ASSERT_NE(lv, nullptr);
    EnterStep(lv, PumpStep(lv));
    Seconds(1.0);  // the pump slides in
    BaseTool* pump = lv->curStepToolOb.get();
    ASSERT_NE(pump, nullptr);
    engine::SceneObject* handle = pump->sceneObject()->Find("Handle");
    ASSERT_NE(handle, nullptr);
    // The lowest and the highest the handle gets, relative to the pump, over half a second.
    const auto travel = [&] {
        float lo = handle->localPosition().y, hi = lo;
        for (int i = 0; i < 30; ++i) {
            Frame();
            lo = std::min(lo, handle->localPosition().y);
            hi = std::max(hi, handle->localPosition().y);
        }
        return hi - lo;
    };
    EXPECT_FLOAT_EQ(travel(), 0.0f) << "still before it is put on a valve";
    CarryTo(pump, lv->frontPos->position().xy());
    EXPECT_GT(travel(), 0.2f) << "the handle goes up and down while the tyre pumps";
    Seconds(2.6);
    EXPECT_FLOAT_EQ(travel(), 0.0f) << "still once the 3 s are over";
}

TEST_F(Level17Test, OneReleaseNearBothValvesStartsBothPumps) {
    Level17* lv = Open();
    ASSERT_NE(lv, nullptr);
    lv->backPos->SetPosition(lv->frontPos->position() + Vec3{0.3f, 0, 0});  // a fixture: the valves side by side
    EnterStep(lv, PumpStep(lv));
    Seconds(1.0);
    BaseTool* pump = lv->curStepToolOb.get();
    CarryTo(pump, lv->frontPos->position().xy() + Vec2{0.15f, 0});
    Seconds(3.1);
    EXPECT_EQ(lv->_numOfWheels, 0);
    EXPECT_FALSE(lv->objMaskLowPressureBack->sceneObject()->activeSelf());
}

TEST_F(Level17Test, TheWetOverlayFollowsTheWipeWithThePointerUpAndIsOpaqueTenBelowTheGoal) {
    Level17* lv = Open();
    ASSERT_NE(lv, nullptr);
    EnterStep(lv, Level17::kWetStep1);
    Frame();
    auto* wet = lv->objMaskWater1.get();
    ASSERT_TRUE(wet->sceneObject()->activeSelf());
    EXPECT_EQ(wet->alpha(), 0.0f);
    const float range = static_cast<float>(lv->curPercentWinStep) - Level17::kWetRangeBelowGoal;
    lv->spriteMask->percentDelete = range / 2;
    Frame();
    EXPECT_NEAR(wet->alpha(), 0.5f, 1e-5f);
    lv->spriteMask->percentDelete = range + 1;
    Frame();
    EXPECT_EQ(wet->alpha(), 1.0f);

    EnterStep(lv, Level17::kWetStep2);
    Frame();
    EXPECT_EQ(wet->maskInteraction, engine::MaskInteraction::VisibleInsideMask) << "the first overlay is wiped off now";
    EXPECT_TRUE(lv->objMaskWater2->sceneObject()->activeSelf());
}

TEST_F(Level17Test, TheWinShowFadesInTheLastPictureThenShowsTheParticles) {
    Level17* lv = Open();
    ASSERT_NE(lv, nullptr);
    // As after the last wipe: the picture before the win show's two is shown.
    lv->curPictureOb->SetActive(false);
    lv->curPictureIndex = static_cast<int>(lv->bicycles.size()) - 3;
    lv->curPictureOb = lv->bicycles[static_cast<size_t>(lv->curPictureIndex)];
    lv->curPictureOb->SetActive(true);
    lv->curStepIndex = static_cast<int>(lv->steps.size()) - 1;
    lv->CheckWin();
    EXPECT_TRUE(lv->_isFinish);
    EXPECT_EQ(lv->curPictureOb.get(), lv->bicycles.back().get()) << "two pictures on: the shine, then the last";
    EXPECT_FALSE(lv->bicycles[lv->bicycles.size() - 2]->activeSelf());
    auto* look = lv->curPictureOb->GetComponent<engine::SpriteRenderer>();
    Seconds(1.0);
    EXPECT_GT(look->alpha(), 0.2f);
    EXPECT_LT(look->alpha(), 0.8f);
    EXPECT_FALSE(lv->vfxWin->activeSelf());
    Seconds(1.1);
    EXPECT_EQ(look->alpha(), 1.0f);
    EXPECT_TRUE(lv->vfxWin->activeSelf());
}

}  // namespace
}  // namespace levels_test
