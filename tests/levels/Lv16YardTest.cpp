// The yard level from its template through the frame loop: the index hooks its template meets, step 0
// entered twice at start without touching a pause, the two trash sets and the bin's strictly-inside
// rule, the bin hidden once it has sunk away, the vacuum steps (step 1 won on the last piece while
// held, step 4 only on a release with every piece gone and the wipe past its goal), the chairs moved
// aside and back by their buttons, and the box with the key before the car pieces win the level.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "LevelTestSupport.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/VacuumCleanTool.h"
#include "levels/Lv16Yard.h"

namespace levels_test {
namespace {

// Plays the yard level the way a player would, with simulated presses, drags and elapsed time, and
// checks the level's fields after each move. Each test opens its own level first, because the
// helpers work on the pointer that Open stores. AdvanceTo then skips to the step under test
// through the level's own step change, and waits let slides, tweens and physics settle before the
// next input. The wipe is not drawn with strokes: the vacuum tests write the mask's percentDelete
// themselves, so they can pair any wiped share with any number of pieces left.
constexpr const char* kTemplate = "levels/Lv16Yard";
// These three indices are the test's own copy of the template's step order. The first test
// compares them with the step types, so a reordered template fails there and not only in the chair
// and box tests.
constexpr int kFirstChairStep = 2;
constexpr int kSecondChairStep = 10;
constexpr int kArrangeStep = 11;

class Lv16YardTest : public HostedLevelTest {
protected:
    // The pointer is returned as well as stored, so a test can stop with ASSERT_NE on a failed
    // load before a helper dereferences it.
    Lv16Yard* Open() {
        level = Load<Lv16Yard>(kTemplate);
        return level;
    }
    // Goes forward only, one NextStepOrWin per index: from 0 to 2 takes two calls. The isFinish
    // test ends the loop if the level is won before the index is reached. The steps passed over
    // are not played, so a test must not count on their pieces having been handled by input.
    void AdvanceTo(int index) {
        while (level->curStepIndex < index && !level->isFinish) level->NextStepOrWin();
        Frame();
    }
    // Where the step tool's nozzle is now.
    Vec2 Nozzle() const {
        // Valid only in a step whose tool carries a VacuumCleanTool, since the result is used
        // without a null check. The tests call it in the two vacuum steps.
        const auto* nozzle = level->curStepToolOb->sceneObject()->GetComponentInChildren<VacuumCleanTool>();
        return nozzle->sceneObject()->position().xy();
    }
    // Presses the step tool where it rests (after it has come in); the pointer stays down at `hand`.
    void PressTool() {
        // The wait comes before the position is read; a point taken while the tool is still
        // sliding in would no longer be on it at the press.
        Seconds(1.0);
        hand = At(level->curStepToolOb.get());
        Down(hand);
    }
    // With the tool held, carries it in short moves until its nozzle is over `piece`.
    void CarryNozzleTo(const engine::SceneObject* piece) {
        const Vec2 target = piece->position().xy();
        // At most 120 moves of 0.25 units, about 30 units of travel, so a nozzle that does not
        // follow fails the test instead of hanging it. If it follows one to one, a gap of 0.6 is
        // closed by moves of 0.25, 0.25 and 0.1.
        for (int i = 0; i < 120 && Vec2::Distance(Nozzle(), target) > 0.02f; ++i) {
            Vec2 step = target - Nozzle();
            if (step.Length() > 0.25f) step = step * (0.25f / step.Length());
            // The pointer moves by the nozzle's remaining gap, not to the target itself, because
            // the tool is held by a point some way from its nozzle.
            hand = hand + step;
            MoveTo(hand);
        }
        Frames(2);  // a fixed physics step sees it there
    }
    // Drags an item (or trash) by its centre so that its position ends at `to`, and lets go.
    void DragTo(const engine::SceneObject* piece, Vec2 to) { Drag(piece->position().xy(), to); }
    // The midpoint is strictly inside as long as the corners differ on both axes: corners (-1,-2)
    // and (1,0) give (0,-1).
    Vec2 BinCentre() const {
        return (level->posThrowMin->position().xy() + level->posThrowMax->position().xy()) * 0.5f;
    }

    Lv16Yard* level = nullptr;
    // The last held pointer position, set by PressTool and moved on by CarryNozzleTo. Carrying
    // needs a press first, and the release belongs at this point.
    Vec2 hand;
};

TEST_F(Lv16YardTest, TheTemplateChecksCleanAndMeetsTheIndexHooks) {
    const auto errors = GameplayTemplateCheck::CheckTemplate(kTemplate);
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    ASSERT_NE(Open(), nullptr);
    const auto kind = [this](int i) { return level->steps[static_cast<size_t>(i)].stepType; };
    EXPECT_EQ(kind(Lv16Yard::kFirstThrowStep), StepType::Throw);
    EXPECT_EQ(kind(Lv16Yard::kSecondThrowStep), StepType::Throw);
    EXPECT_EQ(kind(Lv16Yard::kFirstVacuumStep), StepType::Clean);
    EXPECT_EQ(kind(Lv16Yard::kSecondVacuumStep), StepType::Clean);
    // Each mask step is checked through its predecessor: with the second vacuum step at 4,
    // kMask1Step is 5 and step 4 must be a wipe.
    for (int entered : {Lv16Yard::kMask1Step, Lv16Yard::kMask2Step, Lv16Yard::kMask3Step})
        EXPECT_EQ(kind(entered - 1), StepType::Clean) << "step " << entered << " follows a wipe";
    EXPECT_EQ(kind(kFirstChairStep), StepType::MoveChair);
    EXPECT_EQ(kind(kSecondChairStep), StepType::MoveChair);
    EXPECT_EQ(kind(kArrangeStep), StepType::Arrange);
    // Chairs and their aside positions are paired by index, so the lists must be equally long.
    EXPECT_EQ(level->listPosChair.size(), level->listChair.size());
    for (const auto& piece : level->listTrashVacuum1) EXPECT_TRUE(piece->CompareTag(VacuumCleanTool::kPieceTag));
    for (const auto& piece : level->listTrashVacuum2) EXPECT_TRUE(piece->CompareTag(VacuumCleanTool::kPieceTag));

    // The check names what a step list at odds with the hooks gets wrong.
    level->steps[kFirstChairStep].stepType = StepType::Throw;
    // Two faults are planted at once because the check gathers problems in a list and both must
    // appear. Only these two names are searched for, so further problems would not fail the test.
    level->listPosChair.pop_back();
    std::vector<FieldProblem> problems;
    level->FieldProblems(problems);
    std::string fields;
    for (const auto& p : problems) fields += p.field + " ";
    EXPECT_NE(fields.find("steps"), std::string::npos) << fields;
    EXPECT_NE(fields.find("listPosChair"), std::string::npos) << fields;
}

TEST_F(Lv16YardTest, StepZeroIsEnteredTwiceAtStartAndAPauseStaysUntouched) {
    // Set before the level opens, so that both entries into step 0 already happen during the
    // pause.
    host.state = GameState::Pause;
    {
        // The inner block limits the capture to the load, so later log lines cannot change the
        // count.
        engine::log::ScopedCapture log;
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(log.sink().Count("check step 777 0"), 2u);
    }

    TrashOb* soda = level->liTrashObs[0].get();
    Seconds(0.3);
    Down(At(soda));  // paused: nothing is picked
    Seconds(1.0);
    Up(At(soda));
    EXPECT_FALSE(level->curTrashOb);
    EXPECT_EQ(host.state, GameState::Pause);
    EXPECT_EQ(host.playingRequests, 0);
    EXPECT_EQ(level->curStepIndex, 0);
    EXPECT_LT(Vec2::Distance(level->trashCan->position().xy(), level->defPosTrashCan->position().xy()), 1e-3f)
        << "the bin slid in once the half second was over";
}

TEST_F(Lv16YardTest, EachThrowStepTakesItsOwnSetIntoTheBinOpeningOnly) {
    ASSERT_NE(Open(), nullptr);
    const Vec2 lo = level->posThrowMin->position().xy(), hi = level->posThrowMax->position().xy();
    struct Case {
        Vec2 at;
        bool thrown;
    };
    // With corners (-1,-2) and (1,0) the points are (0,-1) inside, (-1,-1) and (0,0) exactly on an
    // edge, then (1.1,-1) and (0,-2.1) just outside. The two edge points tell a strict comparison
    // from an inclusive one.
    const Case cases[] = {{(lo + hi) * 0.5f, true},        {{lo.x, (lo.y + hi.y) / 2}, false},
                          {{(lo.x + hi.x) / 2, hi.y}, false}, {{hi.x + 0.1f, (lo.y + hi.y) / 2}, false},
                          {{(lo.x + hi.x) / 2, lo.y - 0.1f}, false}};
    for (const Case& c : cases) EXPECT_EQ(level->ShouldThrowTrash(c.at.x, c.at.y), c.thrown) << c.at.x << "," << c.at.y;

    Seconds(1.0);  // the bin is in
    for (const auto& trash : level->liTrashObs2) EXPECT_FALSE(trash->sceneObject()->activeSelf());
    const auto& first = level->liTrashObs;
    DragTo(first[0]->sceneObject(), BinCentre());
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f / static_cast<float>(first.size()));
    for (size_t i = 1; i < first.size(); ++i) DragTo(first[i]->sceneObject(), BinCentre());
    EXPECT_EQ(level->curStepIndex, Lv16Yard::kFirstVacuumStep) << "the last throw moves on in its own frame";
    for (const auto& trash : level->liTrashObs2) {
        EXPECT_TRUE(trash->sceneObject()->activeSelf()) << "the second set shows under the chairs";
        // Visible but not yet pickable: the collider stays off until the second throw step, where
        // it is checked again.
        EXPECT_FALSE(trash->sceneObject()->GetComponent<engine::Collider2D>()->enabled());
    }
    Seconds(0.5);
    EXPECT_NEAR(level->trashCan->position().y, level->defPosTrashCan->position().y - Lv16Yard::kBinDrop, 1e-3f);
    EXPECT_FALSE(level->trashCan->activeSelf()) << "no rim of the sunk bin left at the foot of the screen";

    AdvanceTo(Lv16Yard::kSecondThrowStep);
    Seconds(0.5);  // the bin comes back at once
    EXPECT_TRUE(level->trashCan->activeSelf());
    EXPECT_LT(Vec2::Distance(level->trashCan->position().xy(), level->defPosTrashCan->position().xy()), 1e-3f);
    for (const auto& trash : level->liTrashObs2) {
        EXPECT_TRUE(trash->sceneObject()->GetComponent<engine::Collider2D>()->enabled());
        EXPECT_EQ(trash->sceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, Lv16Yard::kSecondSetOrder);
        DragTo(trash->sceneObject(), BinCentre());
    }
    EXPECT_EQ(level->curStepIndex, Lv16Yard::kSecondVacuumStep);
}

TEST_F(Lv16YardTest, TheFirstVacuumStepIsWonOnTheLastPieceWhileHeldWithoutTheMask) {
    ASSERT_NE(Open(), nullptr);
    AdvanceTo(Lv16Yard::kFirstVacuumStep);
    EXPECT_EQ(level->numOfActiveVacuum, static_cast<int>(level->listTrashVacuum1.size()));
    // With nothing wiped, the win below can come only from the pieces.
    level->spriteMask->percentDelete = 0;
    PressTool();
    const auto& pieces = level->listTrashVacuum1;
    for (size_t i = 0; i < pieces.size(); ++i) {
        CarryNozzleTo(pieces[i].get());
        EXPECT_FALSE(pieces[i]->activeSelf()) << "piece " << i;
        // With three pieces the expected value is false, false, then true, so an early win fails
        // as well as a missing one.
        EXPECT_EQ(level->isWinStep, i + 1 == pieces.size());
    }
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    EXPECT_EQ(level->curStepIndex, Lv16Yard::kFirstVacuumStep) << "held: the step waits for the release";
    for (const auto& piece : level->listTrashVacuum2) EXPECT_FALSE(piece->activeSelf());
    Up(hand);
    EXPECT_EQ(level->curStepIndex, kFirstChairStep);
    for (const auto& piece : level->listTrashVacuum2) EXPECT_TRUE(piece->activeSelf()) << "the leaves under the chairs show";
}

TEST_F(Lv16YardTest, TheSecondVacuumStepEndsOnlyOnAReleaseWithEveryPieceGoneAndTheWipePastItsGoal) {
    ASSERT_NE(Open(), nullptr);
    AdvanceTo(Lv16Yard::kSecondVacuumStep);
    // Read after AdvanceTo because the goal belongs to the current step. As a float, goal / 2
    // keeps its fraction.
    const float goal = static_cast<float>(level->curPercentWinStep);
    const auto& pieces = level->listTrashVacuum2;
    ASSERT_GE(pieces.size(), 2u);

    // However much is wiped, a release while a piece is left does not end the step.
    level->spriteMask->percentDelete = goal + 10;
    Down(Vec2{0, 8});
    Up(Vec2{0, 8});
    EXPECT_EQ(level->curStepIndex, Lv16Yard::kSecondVacuumStep);
    EXPECT_FALSE(level->isWinStep);

    PressTool();
    CarryNozzleTo(pieces[0].get());
    CarryNozzleTo(pieces[1].get());
    level->spriteMask->percentDelete = goal / 2;
    // A move on the spot gives the held tool another update, so percentStep takes in the share
    // just written.
    MoveTo(hand);
    const float vacuumed = 2.0f / static_cast<float>(pieces.size());
    // Wipe and pieces each make up half of the progress. Half the goal gives 0.25, and two pieces
    // of five would add 0.2, for 0.45.
    EXPECT_NEAR(level->percentStep, 0.25f + 0.5f * vacuumed, 1e-4f) << "half the wipe, half the pieces";
    for (size_t i = 2; i < pieces.size(); ++i) CarryNozzleTo(pieces[i].get());
    EXPECT_FALSE(level->isWinStep) << "the wipe is not past its goal yet";
    // The reverse of the first release: now every piece is gone but the wipe is short, and the
    // step must stay.
    Up(hand);
    EXPECT_EQ(level->curStepIndex, Lv16Yard::kSecondVacuumStep);

    // Every piece gone and the share above the goal: the release ends it in that frame.
    level->spriteMask->percentDelete = goal + 1;
    Down(Vec2{0, 8});
    Up(Vec2{0, 8});
    EXPECT_EQ(level->curStepIndex, Lv16Yard::kMask1Step);
}

TEST_F(Lv16YardTest, TheChairButtonsMoveTheChairsAsideOnceAndTheNextChairStepBringsThemBack) {
    ASSERT_NE(Open(), nullptr);
    AdvanceTo(kFirstChairStep);
    auto* rangeMask = level->spriteMask->sceneObject()->GetComponent<engine::SpriteMask>();
    // Taken before the click, since the chairs' starting places are what the second chair step
    // must restore.
    std::vector<Vec2> home;
    for (const auto& chair : level->listChair) home.push_back(chair->position().xy());
    // Later counts are relative to this one, so sounds played earlier do not matter.
    const int sounds = Played(AudioClipId::MoveChair);

    Click(level->btnMoveChair[0].get());
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    Click(level->btnMoveChair[1].get());  // its listener went with the first click
    EXPECT_EQ(Played(AudioClipId::MoveChair), sounds + 1);
    for (const auto& button : level->btnMoveChair) EXPECT_FLOAT_EQ(button->sceneObject()->localRotation(), 180.0f);
    EXPECT_TRUE(level->isMoved);
    EXPECT_FALSE(level->carPiece1->activeSelf());
    EXPECT_TRUE(rangeMask->isCustomRangeActive);
    Seconds(1.1);
    for (size_t i = 0; i < level->listChair.size(); ++i) {
        EXPECT_LT(Vec2::Distance(level->listChair[i]->position().xy(), level->listPosChair[i]->position().xy()), 1e-3f);
        EXPECT_EQ(level->listChair[i]->GetComponent<engine::SpriteRenderer>()->maskInteraction,
                  engine::MaskInteraction::VisibleInsideMask);
    }
    EXPECT_EQ(level->curStepIndex, kFirstChairStep + 1) << "the last chair's arrival moves on";

    AdvanceTo(kSecondChairStep);
    // Uses the button that did nothing after the first click, which shows that entering the second
    // chair step gives it a listener again.
    Click(level->btnMoveChair[1].get());
    EXPECT_EQ(Played(AudioClipId::MoveChair), sounds + 2);
    for (const auto& chair : level->listChair)
        EXPECT_EQ(chair->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "DragObject");
    for (const auto& button : level->btnMoveChair) EXPECT_FLOAT_EQ(button->sceneObject()->localRotation(), 0.0f);
    EXPECT_TRUE(level->carPiece1->activeSelf());
    EXPECT_EQ(level->carPiece1->GetComponent<engine::SpriteRenderer>()->sprite, level->carPieceNew.Shared());
    EXPECT_FALSE(rangeMask->isCustomRangeActive);
    Seconds(1.1);
    for (size_t i = 0; i < level->listChair.size(); ++i)
        EXPECT_LT(Vec2::Distance(level->listChair[i]->position().xy(), home[i]), 1e-3f);
    EXPECT_EQ(level->curStepIndex, kArrangeStep);
}

TEST_F(Lv16YardTest, TheBoxGivesTheKeyAndTheLastCarPieceWinsASecondLater) {
    ASSERT_NE(Open(), nullptr);
    AdvanceTo(kArrangeStep);
    ASSERT_TRUE(level->key);
    EXPECT_FALSE(level->key->activeSelf());
    auto* key = level->key->GetComponent<ItemArrange>();
    ASSERT_NE(key, nullptr) << "the key is one of the pieces";
    ItemArrange* wheel = level->listItem[0].get();
    const int carSounds = Played(AudioClipId::Car);

    DragTo(wheel->sceneObject(), wheel->correctPos->position().xy());
    EXPECT_FALSE(wheel->sceneObject()->activeSelf()) << "a placed piece hides; its slot shows it";
    EXPECT_EQ(Played(AudioClipId::Car), carSounds + 1);
    EXPECT_FLOAT_EQ(level->percentStep, 0.0f) << "no partial counts";

    // Read before the box is clicked, because the click starts the key's rise.
    const float keyY = level->key->position().y;
    Click(level->openBox.get());
    EXPECT_FLOAT_EQ(level->percentStep, Lv16Yard::kBoxProgress);
    EXPECT_TRUE(level->openBox->sceneObject()->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(level->key->activeSelf());
    EXPECT_LT(level->key->localScale().x, 0.5f);
    Seconds(1.1);
    EXPECT_NEAR(level->key->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(level->key->position().y, keyY + Lv16Yard::kKeyRise, 1e-3f);

    // The wheel is already hidden and is skipped. The key is active since the box opened, so this
    // loop places it like any other piece.
    for (const auto& item : level->listItem)
        if (item->sceneObject()->activeSelf()) DragTo(item->sceneObject(), item->correctPos->position().xy());
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    EXPECT_TRUE(level->animWin->activeSelf());
    EXPECT_FALSE(level->isFinish);
    Seconds(1.1);
    EXPECT_TRUE(level->isFinish) << "the win show starts a second after the last piece";
    EXPECT_FALSE(level->openBox->sceneObject()->activeSelf()) << "the box goes with the step";
    Seconds(4.1);
    // Exactly one win report, about 5.2 seconds after the last piece.
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace levels_test
