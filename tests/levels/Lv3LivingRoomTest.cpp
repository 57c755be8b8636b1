// The wall-socket level from its template through the frame loop: the plug comes out at its first
// release and goes in only when released near enough its socket; the screw steps end once the last
// turn is over, with the tool sent away at the first release after the last touch, and only the
// unscrew step at index 2 brings a tool; the mask takes the group's scale; the old parts come out in
// their order and their container and the wire go with them; the new parts slide in and take presses
// only once their container has arrived; the win picture shows 2 s after the win and the win is
// reported 2 s later.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "LevelTestSupport.h"
#include "core/GameManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/DisAssembleOb.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/Screwdriver.h"
#include "levels/Lv3LivingRoom.h"

namespace levels_test {
namespace {

constexpr const char* kTemplate = "levels/Lv3LivingRoom";
// Indexes into the template's step list.
constexpr int kUnPlug = 0, kWipePlate = 1, kUnScrew = 2, kTakeOut = 3, kPutBack = 6, kScrewIn = 7, kPlugIn = 8;
const Vec2 kFree{-4.2f, -3.0f};  // no collider here

class Lv3LivingRoomTest : public LevelTest {
protected:
    Lv3LivingRoomTest() { GameManager::SwitchGameState(GameState::Playing); }
    ~Lv3LivingRoomTest() override { GameManager::SwitchGameState(GameState::Ready); }

    // The template with its steps cut down to `keep` (indexes into its list), edited, then Init.
    Lv3LivingRoom* Open(std::vector<int> keep, const std::function<void(Lv3LivingRoom&)>& edit = {}) {
        auto* holder = engine::SceneObject::Create("Level");
        engine::TemplateResult built = engine::Template::Instantiate(kTemplate, holder);
        EXPECT_TRUE(built) << built.ErrorText();
        if (!built) return nullptr;
        level = built.object->GetComponent<Lv3LivingRoom>();
        std::vector<StepType1> steps;
        for (int i : keep) steps.push_back(level->steps[static_cast<size_t>(i)]);
        level->steps = steps;
        if (edit) edit(*level);
        level->Init();
        return level;
    }
    engine::SceneObject* Obj(const char* path) const { return level->sceneObject()->Find(path); }
    Vec2 PlugAt() const { return At(level->wirePlug.get()); }
    // A press and release on the plug where it is, with `moveTo` between when given.
    void ReleasePlug(std::optional<Vec2> moveTo = std::nullopt) {
        Down(PlugAt());
        if (moveTo) MoveTo(*moveTo);
        Up(moveTo ? *moveTo : PlugAt());
    }
    // A held frame with the mask at `erased` percent, then a release, away from every piece.
    void Wipe(float erased) {
        level->spriteMask->percentDelete = erased;
        Down(kFree);
        Up(kFree);
    }
    // Puts the screwdriver's tip on `screw` for a few physics steps.
    void Touch(ScrewLv13* screw) {
        engine::SceneObject* tip = level->curStepToolOb->sceneObject()->Find("Tip");
        const Vec3 offset = tip->position() - level->curStepToolOb->sceneObject()->position();
        level->curStepToolOb->sceneObject()->SetPosition(screw->sceneObject()->position() - offset);
        Frames(3);
    }
    void AwayWithTheTool() {
        level->curStepToolOb->sceneObject()->SetPosition({4, -7, -1});
        Frames(3);
    }

    Lv3LivingRoom* level = nullptr;
};

TEST_F(Lv3LivingRoomTest, TheTemplateChecksCleanAndItsHooksHaveTheirSteps) {
    const auto errors = GameplayTemplateCheck::CheckTemplate(kTemplate);
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    Open({0, 1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->steps[kUnScrew].stepType, StepType::UnScrew);
    EXPECT_EQ(level->liScrew.size(), 4u);
    EXPECT_EQ(level->_stepActions.size(), 8u) << "Clean, Spawn, DisAssemble, Assemble, UnPlug, Plug, UnScrew, Screw";
    EXPECT_TRUE(level->CurrentStep()->stepType == StepType::UnPlug);

    // An unscrew step elsewhere brings no tool, and the check says so.
    std::vector<FieldProblem> problems;
    std::swap(level->steps[kUnScrew], level->steps[kTakeOut]);
    level->liScrew.pop_back();
    level->FieldProblems(problems);
    std::string text;
    for (const auto& p : problems) text += p.field + ": " + p.message + "\n";
    EXPECT_NE(text.find("steps: unscrew step 3 brings no screwdriver; it must be step 2"), std::string::npos) << text;
    EXPECT_NE(text.find("liScrew: holds 3 screws; the screw steps count 4"), std::string::npos) << text;
}

// The plug's step ends at its first release however little it moved; pushed back, it goes in only when
// released within 10 of its socket.
struct PlugCase {
    const char* name;
    float socketDistance;  // from the plug's unplugged rest, where it is released
    bool goesIn;
};
class Lv3PlugTest : public Lv3LivingRoomTest, public ::testing::WithParamInterface<PlugCase> {};

TEST_P(Lv3PlugTest, OutAtTheFirstReleaseInOnlyNearItsSocket) {
    const PlugCase& c = GetParam();
    Open({kUnPlug, kPlugIn});
    ASSERT_NE(level, nullptr);
    WirePlug* plug = level->wirePlug.get();
    EXPECT_TRUE(plug->Pluged);
    ReleasePlug();
    EXPECT_TRUE(level->isFinishStep);
    EXPECT_EQ(level->percentStep, 1);
    EXPECT_FALSE(plug->Pluged);
    EXPECT_NEAR(Vec2::Distance(PlugAt(), level->sceneObject()->Find("Play/Wire/Unplugged")->position().xy()), 0, 1e-4);
    EXPECT_TRUE(plug->unPlug->enabled());
    EXPECT_FALSE(plug->plug->enabled());
    ReleasePlug();  // while the delayed end is pending
    Seconds(0.6);
    EXPECT_EQ(level->curStepIndex, 0);
    Seconds(0.2);
    ASSERT_EQ(level->curStepIndex, 1);

    // The socket put `socketDistance` from where the plug rests, level with it.
    engine::SceneObject* socket = plug->posOutLet.get();
    socket->SetPosition({PlugAt().x + c.socketDistance, PlugAt().y, 0});
    const Vec2 rest = PlugAt();
    ReleasePlug();
    EXPECT_EQ(plug->Pluged, c.goesIn);
    EXPECT_EQ(level->isFinishStep, c.goesIn);
    EXPECT_EQ(level->curBaseOb.get(), nullptr);
    EXPECT_NEAR(Vec2::Distance(PlugAt(), c.goesIn ? socket->position().xy() : rest), 0, 1e-4);
    Seconds(0.8);
    EXPECT_EQ(level->isFinish, c.goesIn) << "the plug step is the last one";
}

INSTANTIATE_TEST_SUITE_P(Releases, Lv3PlugTest,
                         ::testing::Values(PlugCase{"AtTen", 10.0f, true}, PlugCase{"PastTen", 10.05f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lv3LivingRoomTest, ScrewStepsEndAfterTheLastTurnAndSendTheToolAwayAtTheFirstReleaseAfterTheLastTouch) {
    // The group twice its size: the mask follows it when the plate's surface loads.
    Open({kUnPlug, kWipePlate, kUnScrew, kScrewIn}, [](Lv3LivingRoom& lv) {
        lv.steps[kWipePlate].stepMasksOb->sceneObject()->SetLocalScale({2, 2, 1});
    });
    ASSERT_NE(level, nullptr);
    ReleasePlug();
    Seconds(0.8);
    ASSERT_EQ(level->curStepIndex, 1);
    EXPECT_EQ(level->spriteMask->sceneObject()->localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(level->curMaskOb->sceneObject(), Obj("Play/SocketDirt/CoverDirt"));
    EXPECT_TRUE(level->isFinishEnterStep);
    Seconds(1);
    Wipe(80);
    ASSERT_EQ(level->curStepIndex, kUnScrew);

    auto* driver = level->steps[kUnScrew].stepTool.get();
    EXPECT_EQ(level->curStepToolOb.get(), driver);
    EXPECT_EQ(level->numOfScrewed, 4);
    EXPECT_TRUE(Obj("Play/Screws")->activeSelf());
    Seconds(1);
    for (size_t i = 0; i < 3; ++i) Touch(level->liScrew[i].get());
    EXPECT_EQ(level->numOfScrewed, 1);
    EXPECT_NEAR(level->percentStep, 0.75f, 1e-5);
    Touch(level->liScrew[3].get());
    AwayWithTheTool();
    Touch(level->liScrew[3].get());  // again during its turn: counted once
    EXPECT_EQ(level->numOfScrewed, 0);
    EXPECT_TRUE(level->isWinStep);
    EXPECT_EQ(level->numOfScrew, 4) << "no turn has ended yet";
    AwayWithTheTool();
    const Vec3 before = driver->sceneObject()->position();
    Down(kFree);
    Up(kFree);
    Frames(2);
    EXPECT_LT(driver->sceneObject()->position().y, before.y) << "the tool leaves at the first release";
    Seconds(1.5);
    EXPECT_EQ(level->curStepIndex, kUnScrew) << "the last turn takes 2 s";
    EXPECT_FALSE(level->isFinishStep);
    Seconds(0.5);
    EXPECT_LE(level->numOfScrew, 0);
    EXPECT_TRUE(level->isFinishStep);
    Seconds(0.7);
    ASSERT_EQ(level->curStepIndex, 3);
    EXPECT_TRUE(Obj("Play/Screws")->activeSelf()) << "the screw step shows them again";

    // Back in: each screw returns to its hole; the level is won when the last turn is over.
    EXPECT_EQ(level->curStepToolOb.get(), level->steps[3].stepTool.get());
    Seconds(1);
    for (const auto& screw : level->liScrew) Touch(screw.get());
    AwayWithTheTool();
    Seconds(1.9);
    EXPECT_FALSE(level->isFinish);
    Seconds(0.8);
    EXPECT_TRUE(level->isFinish);
    for (const auto& screw : level->liScrew) {
        EXPECT_TRUE(screw->isAssemble);
        EXPECT_NEAR(Vec2::Distance(At(screw.get()), screw->posCorrect->position().xy()), 0, 1e-4);
    }
}

TEST_F(Lv3LivingRoomTest, AnUnscrewStepAnywhereButIndexTwoBringsNoTool) {
    Open({kUnPlug, kUnScrew});
    ASSERT_NE(level, nullptr);
    ReleasePlug();
    Seconds(0.8);
    ASSERT_EQ(level->curStepIndex, 1);
    EXPECT_EQ(level->curStepToolOb.get(), nullptr);
    EXPECT_EQ(level->numOfScrewed, 4) << "the screws are ready all the same";
    Seconds(1);
    EXPECT_LT(level->steps[1].stepTool->sceneObject()->position().y, -10) << "the screwdriver stays out of view";
}

TEST_F(Lv3LivingRoomTest, OldPartsComeOutInOrderAndNewOnesGoInOnceTheirContainerArrives) {
    // As after the unplug step: the plug hangs at its rest and takes no press.
    Open({kTakeOut, kPutBack, kPlugIn}, [](Lv3LivingRoom& lv) {
        lv.wirePlug->SetUnPlug();
        lv.wirePlug->sceneObject()->GetComponent<engine::Collider2D>()->SetEnabled(false);
    });
    ASSERT_NE(level, nullptr);
    auto* plate = level->liDisAssembleObs[0].get();
    auto* insert = level->liDisAssembleObs[1].get();
    ASSERT_EQ(plate->orderDisAssemble, 1);
    EXPECT_TRUE(plate->col->enabled());
    EXPECT_FALSE(insert->col->enabled()) << "number 2 waits for number 1";
    const Vec2 at = At(plate);
    Drag(at, at + Vec2{0, 0.8f});
    EXPECT_EQ(level->liDisAssembleObs.size(), 2u) << "dragged less than 1.0: it stays";
    Drag(At(plate), at + Vec2{0, 1.6f});
    EXPECT_EQ(level->liDisAssembleObs.size(), 1u);
    EXPECT_TRUE(insert->col->enabled());
    Seconds(0.5);  // the plate flies clear
    Drag(At(insert), At(insert) + Vec2{0, -1.6f});
    EXPECT_TRUE(level->liDisAssembleObs.empty());
    Seconds(0.6);
    ASSERT_EQ(level->curStepIndex, 1);
    EXPECT_FALSE(level->_disAssemble->activeSelf());
    EXPECT_TRUE(level->wire->activeSelf()) << "the put-back step shows the wire again";

    auto* newInsert = level->liAssembleObs[0].get();
    auto* newPlate = level->liAssembleObs[1].get();
    Seconds(0.5);
    EXPECT_EQ(newPlate->level(), nullptr) << "its parts wait for the container";
    Seconds(0.6);
    EXPECT_NEAR(Vec2::Distance(level->_assembles->position().xy(), {0, 0}), 0, 1e-4);
    EXPECT_EQ(newPlate->level(), level);
    // The plate first: refused on its place, it stays where it was dropped.
    const Vec2 place = newPlate->posCorrects[0]->position().xy();
    Drag(At(newPlate), place);
    EXPECT_EQ(level->assembleLeft.size(), 2u);
    EXPECT_NEAR(Vec2::Distance(At(newPlate), place), 0, 1e-3);
    EXPECT_EQ(newPlate->sceneObject()->localScale(), newPlate->defaultScale);
    Drag(At(newPlate), {3.5f, -5});  // out of the way again
    Drag(At(newInsert), newInsert->posCorrects[0]->position().xy());
    Drag(At(newPlate), place);
    EXPECT_TRUE(level->assembleLeft.empty());
    EXPECT_TRUE(level->isFinishStep);
    EXPECT_EQ(level->percentStep, 1);
    Seconds(0.6);
    EXPECT_EQ(level->curStepIndex, 2);
}

TEST_F(Lv3LivingRoomTest, TheFanShowsTwoSecondsAfterTheWinAndTheWinIsReportedTwoSecondsLater) {
    Open({kUnPlug, kPlugIn});
    ASSERT_NE(level, nullptr);
    ReleasePlug();
    Seconds(0.8);
    ASSERT_EQ(level->curStepIndex, 1);
    Drag(PlugAt(), level->wirePlug->posOutLet->position().xy());
    Seconds(0.75);
    ASSERT_TRUE(level->isFinish);
    EXPECT_TRUE(level->playOb->activeSelf());
    EXPECT_FALSE(level->sceneObject()->Find("Tools/Screwdriver")->activeSelf());
    Seconds(1.9);
    EXPECT_TRUE(level->playOb->activeSelf());
    const int fans = Played(AudioClipId::FanSpinning);
    Seconds(0.2);
    EXPECT_FALSE(level->playOb->activeSelf());
    EXPECT_TRUE(level->animWin->activeSelf());
    EXPECT_EQ(Played(AudioClipId::FanSpinning), fans + 1);
    Seconds(1.8);
    EXPECT_EQ(wins, 0);
    Seconds(0.2);
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace levels_test
