// The lunch-table kitchen level from its template through the frame loop: the wipe at
// stepCleanedBlink ends in a five-second sparkle that takes no wiping (and wins at once when it is the
// last step), and the food comes in batches of three that a third placed item brings, a short last
// batch to its own places.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "levels/Lv2Kitchen.h"

namespace levels_test {
namespace {

constexpr Vec2 kAway{0, 8.5f};  // a point on no tool, trash or food

class Lv2KitchenTest : public LevelTest {
protected:
    Lv2KitchenTest() {
        level = Load<Lv2Kitchen>("levels/Lv2Kitchen");
        Frames(2);
    }
    // Jumps to step `index` as the step before it ending would.
    void EnterStep(int index) {
        level->curStepIndex = index - 1;
        level->NextStepOrWin();
        Frame();
    }
    // A held frame with the mask at `erased` percent, then the release.
    void PlayMask(float erased) {
        level->spriteMask->percentDelete = erased;
        Down(kAway);
        Up(kAway);
    }
    static float Scale(const ItemArrange* item) { return item->sceneObject()->localScale().x; }
    void Place(ItemArrange* item) { Drag(At(item), item->correctPos->position().xy(), 8); }

    Lv2Kitchen* level = nullptr;
};

TEST_F(Lv2KitchenTest, TheChosenWipeSparklesFiveSecondsOthersMoveOnAndTheLastOneWins) {
    struct Case {
        const char* name;
        int blinkStep;       // stepCleanedBlink; the template's own is the cloth wipe
        bool lastStep;       // the step list ends with that wipe
        bool pauses;
        bool wins;
    };
    const Case cases[] = {
        {"the chosen wipe", 3, false, true, false},
        {"another wipe", -1, false, false, false},
        {"the chosen wipe is the last step", 3, true, false, true},
    };
    engine::SceneObject::Destroy(level->sceneObject()->parent());  // each case opens its own
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nullAudio.ClearEvents();
        level = Load<Lv2Kitchen>("levels/Lv2Kitchen");
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->stepCleanedBlink, 3) << "the template sparkles after the cloth wipe";
        ASSERT_EQ(level->steps[3].stepType, StepType::Clean);
        ASSERT_EQ(level->steps[4].stepType, StepType::Arrange);
        level->stepCleanedBlink = c.blinkStep;
        if (c.lastStep) level->steps.resize(4);
        EnterStep(2);
        EnterStep(3);  // the sponge's exit brought the crumbs stage
        Seconds(1.0);  // the cloth has come in
        BaseTool* cloth = level->curStepToolOb.get();
        ASSERT_NE(cloth, nullptr);
        engine::SceneObject* crumbs = level->curMaskOb.get();
        ASSERT_EQ(crumbs, level->maskObs[1].get());
        ASSERT_TRUE(crumbs->activeSelf());

        PlayMask(80);
        EXPECT_EQ(level->IsWinShowing(), c.wins);
        EXPECT_EQ(level->isInvoking, c.pauses);
        EXPECT_EQ(Played(AudioClipId::Blink1), c.pauses ? 1 : 0);
        if (c.wins) {
            EXPECT_EQ(level->curStepIndex, 3);
        } else if (!c.pauses) {
            EXPECT_EQ(level->curStepIndex, 4);
            EXPECT_TRUE(level->listHintFood[0]->activeSelf()) << "the plates come at once";
        } else {
            EXPECT_EQ(level->curStepIndex, 4);
            EXPECT_FALSE(crumbs->activeSelf());
            EXPECT_TRUE(level->vfxWin->activeSelf());
            // The finished wipe takes nothing more, and the food step waits.
            PlayMask(100);
            Seconds(Lv2Kitchen::kBlinkPauseSeconds - 0.5);
            EXPECT_TRUE(level->isInvoking);
            EXPECT_EQ(Played(AudioClipId::Blink1), 1);
            EXPECT_FALSE(level->listHintFood[0]->activeSelf());
            EXPECT_LT(Vec3::Distance(cloth->sceneObject()->position(), level->startPosTool->position()), 1e-3f)
                << "the cloth left the screen";
            Seconds(0.6);
            EXPECT_FALSE(level->isInvoking);
            EXPECT_TRUE(level->listHintFood[0]->activeSelf()) << "the food step started";
            EXPECT_FALSE(level->vfxWin->activeSelf());
            EXPECT_EQ(level->curMaskOb.get(), level->maskObs.back().get()) << "the wipe's exit showed the shine";
            EXPECT_TRUE(level->curMaskOb->activeSelf());
        }
        engine::SceneObject::Destroy(level->sceneObject()->parent());
        Frame();
    }
}

TEST_F(Lv2KitchenTest, FoodComesInBatchesOfThreeAndAShortLastBatchToItsOwnPlaces) {
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->listItem.size(), 7u) << "batches of three, three and one";
    ASSERT_EQ(level->defaultPosItem.size(), 5u);
    const std::vector<engine::Ref<ItemArrange>> food = level->listItem;
    EnterStep(static_cast<int>(level->steps.size()) - 1);
    ASSERT_EQ(level->CurrentStep()->stepType, StepType::Arrange);
    Seconds(2.5);  // the plates and the first batch have popped in
    for (size_t i = 0; i < food.size(); ++i) {
        SCOPED_TRACE(food[i]->sceneObject()->name());
        if (i < 3) {
            EXPECT_NEAR(Scale(food[i].get()), 1, 1e-3f);
            EXPECT_LT(Vec2::Distance(At(food[i].get()), level->defaultPosItem[i]->position().xy()), 1e-3f);
        } else {
            EXPECT_EQ(Scale(food[i].get()), 0) << "waits for its batch";
        }
    }

    // Two of a batch bring nothing; the third brings the next three at once, to the full-batch places.
    Place(food[0].get());
    Place(food[1].get());
    EXPECT_EQ(level->_cntFood, 2);
    EXPECT_EQ(level->listItem.size(), 5u);
    EXPECT_FLOAT_EQ(level->percentStep, 2.0f / 7.0f);
    Seconds(1.0);
    EXPECT_EQ(Scale(food[3].get()), 0);
    Place(food[2].get());
    EXPECT_EQ(level->_cntFood, 0);
    Seconds(1.0);
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_NEAR(Scale(food[i].get()), 1, 1e-3f) << i;
        EXPECT_LT(Vec2::Distance(At(food[i].get()), level->defaultPosItem[i - 3]->position().xy()), 1e-3f) << i;
    }
    EXPECT_EQ(Scale(food[6].get()), 0);

    // A drop away from its plate places nothing.
    Drag(At(food[3].get()), kAway, 4);
    EXPECT_EQ(level->listItem.size(), 4u);
    for (size_t i = 3; i < 6; ++i) Place(food[i].get());
    Seconds(1.0);
    EXPECT_NEAR(Scale(food[6].get()), 1, 1e-3f);
    EXPECT_LT(Vec2::Distance(At(food[6].get()), level->defaultPosItem[3]->position().xy()), 1e-3f)
        << "a last batch of one goes to the first of the short-batch places";

    EXPECT_FALSE(level->foodAnim->activeSelf());
    Place(food[6].get());
    EXPECT_TRUE(level->listItem.empty());
    EXPECT_TRUE(level->foodAnim->activeSelf());
    EXPECT_FALSE(level->foodParent->activeSelf());
    EXPECT_TRUE(level->IsWinShowing()) << "the food was the last step";
    Seconds(BaseLvType1::kWinReportDelay + 0.1);
    EXPECT_EQ(wins, 1);
}

TEST_F(Lv2KitchenTest, ThePopInDelaysGrowThroughTheLevelAndTheBinComesForTheThrowStep) {
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->CurrentStep()->stepType, StepType::Throw);
    Seconds(Lv2Kitchen::kBinInDelay + Lv2Kitchen::kBinSlideSeconds + 0.1);
    EXPECT_LT(Vec3::Distance(level->trashCan->position(), level->defaultTrashCan->position()), 1e-3f);
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 1);
    // On the opening's border nothing is thrown; strictly inside it is.
    const Vec3 lo = level->posThrowMin->position(), hi = level->posThrowMax->position();
    EXPECT_FALSE(level->ShouldThrowTrash(lo.x, (lo.y + hi.y) / 2));
    EXPECT_FALSE(level->ShouldThrowTrash((lo.x + hi.x) / 2, hi.y));
    EXPECT_TRUE(level->ShouldThrowTrash((lo.x + hi.x) / 2, (lo.y + hi.y) / 2));

    const float before = level->delayTime;
    const size_t pops = level->listHintFood.size() + static_cast<size_t>(Lv2Kitchen::kBatchSize);
    EnterStep(static_cast<int>(level->steps.size()) - 1);
    EXPECT_NEAR(level->trashCan->position().y, level->defaultTrashCan->position().y, 1e-3f)
        << "the bin sinks only after its delay";
    Seconds(Lv2Kitchen::kBinOutDelay + Lv2Kitchen::kBinSlideSeconds + 0.1);
    EXPECT_NEAR(level->trashCan->position().y, level->defaultTrashCan->position().y - Lv2Kitchen::kBinDrop, 1e-3f);
    EXPECT_NEAR(level->delayTime, before + Lv2Kitchen::kPopStep * static_cast<float>(pops), 1e-4f)
        << "each plate and each food of the first batch waits longer than the one before";
    Seconds(0.5);  // the last plate's sound
    EXPECT_EQ(Played(AudioClipId::ClickTrash), static_cast<int>(level->listHintFood.size()));
}

}  // namespace
}  // namespace levels_test
