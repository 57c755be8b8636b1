// The washing-machine level from its template through the frame loop: the power and door buttons
// are clicked where they show, the clothes and screws dragged, the screwdriver put on the screws, and
// mask steps played by holding the pointer away from the tools with the mask's erased share set. The
// door button waits for the power button's stop and each button works once; a garment let go outside
// the basket stays in hand; a screw already out is not counted again; a release anywhere plugs the
// screw in hand; the screwdriver fastens on contact alone; the water grows with the rinse; the step
// machine waits while the background switches play; the last picture stays past the end of the list.
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "levels/Level10.h"

namespace levels_test {
namespace {

// Holding the pointer here makes the level see press, hold and release without a tool or piece
// being picked up, so a test can set tool positions and erased shares itself.
constexpr Vec2 kAway{4.8f, -8.5f};  // over no tool, piece or mask

// Each test calls Open first, because the helpers go through the level pointer, which is null
// until then. PlayTo then finishes steps one by one with PlayStep, and the test takes over by hand
// at the step it is about.
class Level10Test : public LevelTest {
protected:
    // The state is switched before the level loads and put back in the destructor, because it is
    // set through a static call and would outlast this fixture.
    Level10Test() { GameManager::SwitchGameState(GameState::Playing); }
    ~Level10Test() override { GameManager::SwitchGameState(GameState::Ready); }

    void Open() {
        level = Load<Level10>("levels/Level10");
        ASSERT_NE(level, nullptr);
        Frame();
    }
    // Valid only while curStepIndex lies inside the step list, so PlayTo checks isFinish before
    // each step is played.
    StepType Kind() const { return level->steps[static_cast<size_t>(level->curStepIndex)].stepType; }
    // The midpoint of two corner markers: (1, 2) and (3, 6) give (2, 4). A release there is as far
    // inside the area's limits as possible.
    Vec2 Centre(const engine::SceneObject* lo, const engine::SceneObject* hi) const {
        return (lo->position().xy() + hi->position().xy()) * 0.5f;
    }
    // Places the current step's tool directly, with no press or drag, so contact can be tested on
    // its own. The level reacts in a later frame, hence the Frame call after it.
    void PutTool(Vec2 at) {
        BaseTool* tool = level->curStepToolOb.get();
        ASSERT_NE(tool, nullptr);
        tool->sceneObject()->SetPosition({at.x, at.y, -1});
    }
    // A held frame with the mask at `erased` percent, then the release, then one more frame.
    void PlayMask(float erased) {
        // With the pointer away from the tools nothing is really wiped, so the tool flag and the
        // erased share are set by hand, before the press, for the held frame to find them.
        level->isUsingCorrectTool = true;
        level->spriteMask->percentDelete = erased;
        Down(kAway);
        Up(kAway);
        Frame();
    }
    void PlayStep() {
        // Kept from before the step is played: PlayMask can move curStepIndex on, and the long
        // waits below belong to the step just finished.
        const int index = level->curStepIndex;
        switch (Kind()) {
            case StepType::None:
                Click(level->btnTurnOff.get());
                // The door button does nothing until the machine has stopped, which this wait
                // covers; the one after the door click lasts until step 1 has begun.
                Seconds(0.6);
                Click(level->btnOpenDoor.get());
                Seconds(1.3);
                break;
            case StepType::Throw:
                Seconds(1.0);  // the basket has come in
                for (const auto& item : level->liTrashObs)
                    Drag(At(item.get()), Centre(level->posThrowMin.get(), level->posThrowMax.get()));
                Seconds(0.6);
                break;
            case StepType::UnPlug:
                Seconds(0.6);
                Down(kAway);
                // The pointer stays down for the whole loop while the tool goes from screw to
                // screw. Each position needs its own frame to register, and the release afterwards
                // ends the step.
                for (const auto& screw : level->screws) {
                    PutTool(At(screw.get()));
                    Frame();
                }
                Up(kAway);
                Frame();
                break;
            case StepType::Plug:
                for (const auto& screw : level->screws) {
                    Down(At(screw.get()));
                    Up(At(screw.get()) + Vec2{0.5f, 0.5f});
                }
                Seconds(0.6);
                break;
            case StepType::Assemble:
                Seconds(0.6);
                // Loops over a copy because fastening takes a screw out of level->screws, which
                // would upset a loop over the list itself.
                for (const auto screw : std::vector<engine::Ref<Screw>>(level->screws)) {
                    PutTool(At(screw.get()));
                    Frame();
                }
                // Contact has already fastened the screws; this press and release only ends the
                // step.
                Down(kAway);
                Up(kAway);
                Seconds(0.6);
                break;
            case StepType::Arrange:
                Seconds(1.3);
                for (const auto& item : level->liTrashObs)
                    Drag(At(item.get()), Centre(level->posArrangeMin.get(), level->posArrangeMax.get()));
                Seconds(1.1);
                break;
            default:
                Seconds(0.6);
                // One percent past the goal: a goal of 90 is played as 91.
                PlayMask(static_cast<float>(level->curPercentWinStep) + 1);
                // The step machine stands still while the background switches, so the wait must
                // outlast that before the next step gets input.
                if (index == Level10::kLargeMaskStep) Seconds(4.6);
                if (index == Level10::kDoorBackStep) Seconds(3.6);
                break;
        }
    }
    // Plays whole steps until the given index is current, and does nothing if it already is.
    // Passing steps.size() plays the level to its end.
    void PlayTo(int index) {
        while (level->curStepIndex < index && !level->isFinish) {
            const int before = level->curStepIndex;
            PlayStep();
            if (level->isFinish) return;  // the last step ran the win show
            // Without this check a step that fails to end would be replayed forever.
            ASSERT_GT(level->curStepIndex, before) << "step " << before << " did not end";
        }
    }

    Level10* level = nullptr;
};

TEST_F(Level10Test, TheShippedTemplatePutsTheHooksWhereTheLevelLooksAndIsWonThroughout) {
    const auto errors = GameplayTemplateCheck::CheckTemplate("levels/Level10");
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    Open();
    EXPECT_EQ(level->RuleFor(level->steps[0].stepType), BasePictureListLv::KindRule::Ignored);
    // The helpers and tests use these constants as indexes into the template's list, so reordering
    // its steps without changing them would put the special waits on the wrong step.
    for (int index : {Level10::kLargeMaskStep, Level10::kWaterStep, Level10::kDoorBackStep})
        EXPECT_EQ(level->steps[static_cast<size_t>(index)].stepType, StepType::Clean) << index;
    EXPECT_EQ(level->steps[Level10::kPlugStep].stepType, StepType::Plug);
    EXPECT_EQ(level->screws.size(), 2u);
    EXPECT_EQ(EffectLoop(), AudioClipIdName(AudioClipId::Maygiathong)) << "the machine hums from the start";

    PlayTo(static_cast<int>(level->steps.size()));
    EXPECT_TRUE(level->isFinish);
    EXPECT_FALSE(level->objMachine->activeSelf());
    EXPECT_TRUE(level->objWin->activeSelf());
    EXPECT_FALSE(level->basket->activeSelf());
    for (const auto& item : level->liTrashObs)
        EXPECT_TRUE(item->sceneObject()->IsChildOf(level->animMachine->sceneObject())) << "the clothes are back in the drum";
    EXPECT_EQ(level->_curMachineOb.get(), level->machines.back().get()) << "past the end the last picture stays";
    Seconds(4.1);
    EXPECT_EQ(wins, 1);
}

TEST_F(Level10Test, TheDoorButtonWaitsForThePowerButtonAndEachWorksOnce) {
    Open();
    Click(level->btnOpenDoor.get());
    EXPECT_FLOAT_EQ(level->percentStep, 0.0f) << "the door stays shut while the machine runs";
    Click(level->btnTurnOff.get());
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    Click(level->btnTurnOff.get());  // again before the machine has stopped: ignored
    // percentStep would read 1 after either click, so the number of sounds played is what shows
    // the second one was ignored.
    EXPECT_EQ(Played(AudioClipId::BamNutMaygiat), 1);
    Click(level->btnOpenDoor.get());
    EXPECT_EQ(level->doorCtrl->state, 0) << "not before the machine has stopped";
    Seconds(0.5);
    // The bar serves each button in turn: full on the power click, empty once the machine has
    // stopped, full again on the door click.
    EXPECT_FLOAT_EQ(level->percentStep, 0.0f);
    EXPECT_FALSE(level->btnTurnOff->interactable);
    EXPECT_FALSE(level->animMachine->enabled());
    EXPECT_FALSE(level->objKhoi->activeSelf());
    EXPECT_EQ(EffectLoop(), "");
    Click(level->btnOpenDoor.get());
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    EXPECT_FALSE(level->btnOpenDoor->interactable);
    Seconds(0.3);
    EXPECT_EQ(level->doorCtrl->state, 1);
    EXPECT_EQ(level->curStepIndex, 0);
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f) << "full until the next step starts";
    Seconds(1.0);
    EXPECT_EQ(level->curStepIndex, 1);
    EXPECT_TRUE(level->_isPlaying);
    EXPECT_FLOAT_EQ(level->percentStep, 0.0f);
}

TEST_F(Level10Test, AGarmentLetGoOutsideTheBasketStaysInHand) {
    Open();
    PlayTo(1);
    Seconds(1.0);
    TrashOb* item = level->liTrashObs[0].get();
    const Vec2 outside = Centre(level->posThrowMin.get(), level->posThrowMax.get()) + Vec2{0, 3.0f};
    Drag(At(item), outside);
    EXPECT_EQ(level->curTrashOb.get(), item);
    EXPECT_NEAR(At(item).y, outside.y, 1e-3) << "not moved";
    EXPECT_EQ(level->_numOfActive, 3);
    Drag(At(item), Centre(level->posThrowMin.get(), level->posThrowMax.get()));
    EXPECT_EQ(level->curTrashOb.get(), nullptr);
    EXPECT_EQ(level->_numOfActive, 2);
    EXPECT_TRUE(item->sceneObject()->IsChildOf(level->basket.get()));
}

TEST_F(Level10Test, ScrewsCountOnceOutBackAnywhereAndFastenOnContact) {
    Open();
    PlayTo(2);
    Seconds(0.6);
    // Saved now because the screw moves aside once it is out, and the test returns to the old
    // place.
    const Vec2 first = At(level->screws[0].get());
    Down(kAway);
    PutTool(first);
    Frame();
    EXPECT_FLOAT_EQ(level->percentStep, 0.5f);
    // The tool leaves and comes back so that a new contact is made; with two screws, a second
    // count would lift the bar from 0.5 to 1.
    PutTool(first + Vec2{0.3f, 0});
    Frame();
    PutTool(first);  // the screw has moved aside; its old place counts nothing
    Frame();
    EXPECT_FLOAT_EQ(level->percentStep, 0.5f);
    EXPECT_EQ(level->_countScrew, 1);
    PutTool(At(level->screws[1].get()));
    Frame();
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    // The step is won as soon as both screws are out, but the index moves on only with the release
    // below.
    EXPECT_TRUE(level->isWinStep);
    Up(kAway);
    Frame();
    EXPECT_EQ(level->curStepIndex, 3);

    PlayTo(Level10::kPlugStep);
    EXPECT_FALSE(level->steps[Level10::kPlugStep - 1].stepTool->sceneObject()->activeSelf());
    Screw* screw = level->screws[0].get();
    Down(At(screw));
    Up(kAway);  // let go far from its hole
    Seconds(0.2);
    EXPECT_TRUE(screw->isPlug);
    EXPECT_NEAR(At(screw).x, screw->startPos->position().x, 1e-3) << "back at its hole";
    EXPECT_FLOAT_EQ(level->percentStep, 0.5f);

    PlayTo(Level10::kPlugStep + 1);
    ASSERT_EQ(Kind(), StepType::Assemble);
    Seconds(0.6);
    for (int i = 0; i < 2; ++i) {
        // Index 0 both times: the first screw leaves the list when fastened, so the second round
        // finds the other one there.
        PutTool(At(level->screws[0].get()));  // no press: contact alone fastens
        Frame();
    }
    EXPECT_TRUE(level->screws.empty());
    EXPECT_TRUE(level->isWinStep);
    EXPECT_EQ(level->curStepIndex, Level10::kPlugStep + 1) << "the release ends the step";
}

TEST_F(Level10Test, TheWaterGrowsWithTheRinseAndTheSwitchesPauseTheSteps) {
    Open();
    PlayTo(Level10::kLargeMaskStep);
    EXPECT_FLOAT_EQ(level->spriteMask->sceneObject()->localScale().x, Level10::kLargeMaskScale);
    Seconds(0.6);
    PlayMask(static_cast<float>(level->curPercentWinStep) + 1);
    EXPECT_EQ(level->curStepIndex, Level10::kWaterStep);
    EXPECT_FALSE(level->_isPlaying) << "the drawer comes up close first";
    Seconds(4.6);
    EXPECT_TRUE(level->_isPlaying);
    EXPECT_FLOAT_EQ(level->spriteMask->sceneObject()->localScale().x, 1.0f);
    EXPECT_EQ(level->bg2->localPosition().x, 0.0f);

    Seconds(0.6);
    const int goal = level->curPercentWinStep;
    // The water's width is the erased share divided by goal - 10, so the goal must be above ten
    // for the shares below to mean anything.
    ASSERT_GT(goal, 10);
    level->isUsingCorrectTool = true;
    level->spriteMask->percentDelete = 0;
    Down(kAway);
    EXPECT_FLOAT_EQ(level->objMaskWater->localScale().x, 0.0f);
    // Were the goal 90, the range would be 80: 20 percent erased gives scale 0.25, 80 gives 1, and
    // 96 still gives 1 because the scale is capped. The pointer stays down, so passing the goal
    // does not end the step yet.
    for (const float share : {0.25f, 0.5f, 1.0f, 1.2f}) {
        level->spriteMask->percentDelete = share * static_cast<float>(goal - 10);
        MoveTo(kAway);
        EXPECT_NEAR(level->objMaskWater->localScale().x, std::min(1.0f, share), 1e-4) << share;
    }
    // Exactly the goal is enough, with no extra percent, once the pointer is released.
    level->spriteMask->percentDelete = static_cast<float>(goal);
    MoveTo(kAway);
    Up(kAway);
    EXPECT_EQ(level->curStepIndex, Level10::kWaterStep + 1);
    Seconds(1.6);
    EXPECT_NEAR(level->objMaskWater->GetComponent<engine::SpriteRenderer>()->alpha(), 0.0f, 1e-4);
}

}  // namespace
}  // namespace levels_test
