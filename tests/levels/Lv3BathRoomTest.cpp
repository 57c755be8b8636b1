// The bathroom stones level from its template through the frame loop: step 0 plays on the large mask
// until it ends (also through the win), the stone step lays stones into the tray that slid in (a stone
// touching another goes back, even on a place), ends 1 s after the last stone when the basket has
// left, and the win plays "lv8" once before reporting; the template check names a template whose
// step 0 cannot take the large mask.
#include <gtest/gtest.h>

#include <functional>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "engine/render/SkeletonAnimation.h"
#include "levels/Lv3BathRoom.h"

namespace levels_test {
namespace {

class Lv3BathRoomTest : public LevelTest {
protected:
    Lv3BathRoomTest() { GameManager::SwitchGameState(GameState::Playing); }
    ~Lv3BathRoomTest() override { GameManager::SwitchGameState(GameState::Ready); }

    // The shipped template, its steps cut down to `keep` (indexes into its list) before Init.
    Lv3BathRoom* Build(std::vector<int> keep = {}) {
        auto* holder = engine::SceneObject::Create("Level");
        auto built = engine::Template::Instantiate("levels/Lv3BathRoom", holder);
        EXPECT_TRUE(built) << built.ErrorText();
        if (!built) return nullptr;
        level = built.object->GetComponent<Lv3BathRoom>();
        if (!keep.empty()) {
            std::vector<StepType1> steps;
            for (int i : keep) steps.push_back(level->steps[static_cast<size_t>(i)]);
            level->steps = steps;
        }
        level->Init();
        return level;
    }
    float MaskScale() const { return level->spriteMask->sceneObject()->localScale().x; }
    // A held frame with the mask at `erased` percent, then a release where nothing is picked.
    void Wipe(float erased) {
        level->spriteMask->percentDelete = erased;
        Down({4.5f, 8.5f});
        Up({4.5f, 8.5f});
    }
    Stone* StoneAt(size_t i) const { return level->liAssembleObs[i].get(); }
    Vec2 Place(const Stone* stone, size_t i) const { return stone->posCorrects[i]->position().xy(); }

    Lv3BathRoom* level = nullptr;
};

// Step 0 ends into the next step, or (a one-step list) through the win, which runs its exit.
struct ScaleCase {
    const char* name;
    bool endsInWin;  // the list is cut down to step 0
};
class Lv3BathRoomScaleTest : public Lv3BathRoomTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(Lv3BathRoomScaleTest, StepZeroPlaysOnTheLargeMaskUntilItEnds) {
    Build(GetParam().endsInWin ? std::vector<int>{0} : std::vector<int>{});
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->steps.front().stepType, StepType::Clean);
    EXPECT_FLOAT_EQ(MaskScale(), Lv3BathRoom::kLargeMaskScale);
    ASSERT_NE(level->curMaskOb.get(), nullptr) << "the room group shows in place: its surface loads at once";
    EXPECT_FLOAT_EQ(level->curMaskOb->sceneObject()->lossyScale().x, MaskScale()) << "the grime is drawn at the mask's scale";
    Seconds(1);
    Wipe(80);
    EXPECT_EQ(level->isFinish, GetParam().endsInWin);
    EXPECT_EQ(level->curStepIndex, GetParam().endsInWin ? 0 : 1);
    EXPECT_FLOAT_EQ(MaskScale(), Lv3BathRoom::kMaskScale);
    if (GetParam().endsInWin) return;
    Seconds(3);
    level->isUsingCorrectTool = true;  // the spray step counts only the spray's strokes
    Wipe(90);
    ASSERT_EQ(level->curStepIndex, 2);
    EXPECT_FLOAT_EQ(MaskScale(), Lv3BathRoom::kMaskScale) << "later clean steps keep the mask's own scale";
}

INSTANTIATE_TEST_SUITE_P(Ends, Lv3BathRoomScaleTest,
                         ::testing::Values(ScaleCase{"IntoTheNextStep", false}, ScaleCase{"ThroughTheWin", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lv3BathRoomTest, StonesAreLaidIntoTheTrayAndTheStepEndsOneSecondAfterTheLastWhenTheBasketLeft) {
    Build({3, 4, 5});
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->StepKind(), StepType::Assemble);
    ASSERT_EQ(level->liAssembleObs.size(), 5u);
    EXPECT_TRUE(level->_assembles->activeSelf());
    EXPECT_TRUE(level->stoneBox->activeSelf());
    EXPECT_TRUE(level->PartsToMove().empty()) << "the stones wait for the tray";
    Seconds(1.1);
    EXPECT_NEAR(level->stoneBox->position().x, level->posInStoneBox->position().x, 1e-3);
    ASSERT_EQ(level->PartsToMove().size(), 5u);

    Stone* first = StoneAt(0);
    Stone* second = StoneAt(1);
    const Vec2 secondHome = At(second);
    DragSteps(At(first), Place(first, 0), 12);
    EXPECT_EQ(At(first), Place(first, 0));
    EXPECT_FALSE(first->_canDrag) << "a laid stone stays";
    EXPECT_EQ(level->liAssembleObs.size(), 4u);
    EXPECT_EQ(Played(AudioClipId::ArrangeItem), 1);
    EXPECT_FLOAT_EQ(level->percentStep, 0.2f);

    // On the place the first one holds, the second touches it: back home.
    DragSteps(At(second), Place(second, 0), 12);
    EXPECT_EQ(level->liAssembleObs.size(), 4u);
    Seconds(1);
    EXPECT_NEAR(Vec2::Distance(At(second), secondHome), 0, 1e-3);
    EXPECT_FLOAT_EQ(level->percentStep, 0.2f);
    EXPECT_EQ(Played(AudioClipId::ArrangeItem), 1);

    for (size_t i = 1; i < 5; ++i) {
        Stone* stone = level->liAssembleObs.front().get();
        DragSteps(At(stone), Place(stone, i), 12);
    }
    EXPECT_TRUE(level->liAssembleObs.empty());
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    Seconds(0.9);
    EXPECT_EQ(level->curStepIndex, 0);
    EXPECT_FALSE(level->isFinishStep);
    Seconds(0.2);
    EXPECT_EQ(level->curStepIndex, 1) << "the change-background step follows";
    EXPECT_NEAR(Vec2::Distance(level->box->position().xy(), level->startPosTool->position().xy()), 0, 1e-3);
    EXPECT_EQ(Played(AudioClipId::ArrangeItem), 5);
}

TEST_F(Lv3BathRoomTest, TheWinPlaysItsAnimationOnceAndReportsAfterFourSeconds) {
    Build({5});
    ASSERT_NE(level, nullptr);
    Seconds(1);
    Wipe(80);
    ASSERT_TRUE(level->isFinish);
    EXPECT_FALSE(level->playOb->activeSelf());
    ASSERT_TRUE(level->animWin->activeSelf());
    auto* anim = level->animWin->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    const auto playing = anim->GetCurrent(0);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->animation, Lv3BathRoom::kWinAnimation);
    EXPECT_FALSE(playing->loop);
    Seconds(3.9);
    EXPECT_EQ(wins, 0);
    Seconds(0.2);
    EXPECT_EQ(wins, 1);
}

TEST_F(Lv3BathRoomTest, TheTemplateCheckAcceptsTheTemplateAndNamesAStepZeroThatIsNoCleanStep) {
    Build();
    ASSERT_NE(level, nullptr);
    std::vector<FieldProblem> problems;
    level->FieldProblems(problems);
    EXPECT_TRUE(problems.empty()) << problems.front().field << ": " << problems.front().message;
    std::swap(level->steps[0], level->steps[1]);
    level->liAssembleObs.clear();
    level->FieldProblems(problems);
    std::string text;
    for (const auto& p : problems) text += p.field + ": " + p.message + "\n";
    EXPECT_NE(text.find("steps: step 0 must be a clean step"), std::string::npos) << text;
    EXPECT_NE(text.find("liAssembleObs: the stone step has no stones"), std::string::npos) << text;
}

}  // namespace
}  // namespace levels_test
