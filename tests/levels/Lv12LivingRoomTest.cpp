// The watering living-room level from its template through the frame loop: step 0 entered twice with
// the bin sliding in, trash thrown only strictly inside the bin's opening, the bin sinking after the
// throw step, the texture and wall shapes loaded only when steps 5 and 9 follow a wipe, the foam tiles
// per index, and the watering: the can's time is the progress, it starts again after a release, and
// the step ends on the release after the flower was hidden, with the win reported 4 s later.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "LevelTestSupport.h"
#include "core/GameRemoteConfigHandler.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/HoldObject.h"
#include "levels/Lv12LivingRoom.h"

namespace levels_test {
namespace {

// Builds the real level template in a simulated world, plays it by pointer input or by its own
// step advance, and compares the level's fields and scene objects with expected values at chosen
// moments. A test first stores the result of Open in `level`, since the helpers for advancing,
// carrying and reading pixels go through that pointer unchecked. Time passes only where a test
// runs frames, so the waits place each check just before or just after a timed event. Changes
// passed as `edit` reach the built level before its Init.
constexpr const char* kTemplate = "levels/Lv12LivingRoom";
// Steps count from 0, so this is the last of the template's eleven; finishing it wins the level
// rather than starting another step.
constexpr int kWateringStep = 10;

class Lv12Test : public LevelTest {
protected:
    // Builds the template, lets `edit` change the built level before its Init, then initialises it.
    Lv12LivingRoom* Open(const std::function<void(Lv12LivingRoom&)>& edit = {}) {
        // Load is not used here because it runs Init at once, leaving no moment for `edit`. If the
        // root has no Lv12LivingRoom, both the edit and Init are skipped and null goes back to the
        // test.
        auto* holder = engine::SceneObject::Create("Level");
        engine::TemplateResult built = engine::Template::Instantiate(kTemplate, holder);
        EXPECT_TRUE(built) << built.ErrorText();
        if (!built) return nullptr;
        auto* opened = built.object->GetComponent<Lv12LivingRoom>();
        if (opened && edit) edit(*opened);
        if (opened) opened->Init();
        return opened;
    }
    // Moves on through the steps' own advance until `index` is in play.
    void AdvanceTo(int index) {
        while (level->curStepIndex < index && !level->isFinish) level->NextStepOrWin();
    }
    HoldObject* Can() const { return dynamic_cast<HoldObject*>(level->steps[kWateringStep].stepTool.get()); }
    Vec2 OverFlower() const { return level->flower->GetComponent<engine::BoxCollider2D>()->bounds().Center() + Vec2{0.9f, 0}; }
    // Presses the can where it rests and carries it over the flower; the pointer stays down.
    void CarryCanToFlower() {
        // The start is read from the can each time, so a second carry works from wherever the
        // release left it. The loop moves in twelfths, from 1/12 of the way up to 12/12, which is
        // exactly the target, and leaves the release to the caller.
        const Vec2 from = At(Can());
        Down(from);
        const Vec2 to = OverFlower();
        for (int i = 1; i <= 12; ++i) MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / 12));
    }
    const std::vector<engine::Color32>& Shape() const { return level->spriteMask->oriMaskColor; }
    static const std::vector<engine::Color32>& PixelsOf(const std::shared_ptr<engine::Sprite>& sprite) {
        return sprite->texture()->pixels();
    }
    const std::vector<engine::Color32>& StagePixels() const {
        return PixelsOf(level->curMaskOb->GetComponent<engine::SpriteRenderer>()->sprite);
    }

    Lv12LivingRoom* level = nullptr;
};

TEST_F(Lv12Test, TheTemplateMeetsItsHooksAndChecksClean) {
    const auto errors = GameplayTemplateCheck::CheckTemplate(kTemplate);
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    level = Open();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->steps.size(), 11u);
    for (int wipe : {4, 5, 8, 9}) EXPECT_EQ(level->steps[wipe].stepType, StepType::Clean) << "step " << wipe;
    EXPECT_EQ(level->steps[0].stepType, StepType::Throw) << "a wipe at 0 would lose its first stage at the second start";
    EXPECT_EQ(level->steps[kWateringStep].stepType, StepType::SprayWater);
    EXPECT_NE(Can(), nullptr);
    EXPECT_TRUE(level->stepActions.count(StepType::SprayWater));
    EXPECT_TRUE(level->flower->CompareTag("AreaEffect"));
    EXPECT_FALSE(level->flower->GetComponent<engine::BoxCollider2D>()->enabled()) << "enabled by the watering step";
}

TEST_F(Lv12Test, BrokenStepListsAndAMissingFlowerAreTemplateProblems) {
    level = Open();
    ASSERT_NE(level, nullptr);
    std::vector<FieldProblem> problems;
    level->FieldProblems(problems);
    EXPECT_TRUE(problems.empty());

    level->maskWall = {};
    level->steps[kWateringStep].stepTool = level->liTools[0];  // the cloth, no hold tool
    level->flower->SetTag("Untagged");
    problems.clear();
    level->FieldProblems(problems);
    std::set<std::string> fields;
    for (const auto& p : problems) fields.insert(p.field);
    EXPECT_EQ(fields, (std::set<std::string>{"maskWall", "steps", "flower"}));
}

TEST_F(Lv12Test, StepZeroIsEnteredTwiceAndTheBinSlidesIn) {
    level = Open();
    ASSERT_NE(level, nullptr);
    const float startY = level->trashCan->position().y;
    EXPECT_EQ(level->curMaskIndex, 0) << "the throw step's exit moves no stage";
    Seconds(0.45);
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 0);
    EXPECT_LT(level->trashCan->position().y, startY) << "the first entry's exit sinks the bin first";
    // The checks fall at 0.45, 0.6 and 1.0 s after Init. Both sounds come between the first two,
    // so the count goes from 0 straight to 2 here; the last wait gives the bin time to settle at
    // its place.
    Seconds(0.15);
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 2) << "one sound per entry of step 0";
    Seconds(0.4);
    EXPECT_NEAR(level->trashCan->position().y, level->defPosTrashCan->position().y, 1e-3);
}

TEST_F(Lv12Test, TrashIsThrownOnlyStrictlyInsideTheBinsOpening) {
    level = Open();
    ASSERT_NE(level, nullptr);
    // The two markers are opposite corners of the opening. With corners at (1, -3) and (3, -1) the
    // middle is (2, -2); x = 1 is on the border and refused, while x = 1.01 with y = -1.01 is
    // accepted.
    const Vec3 lo = level->posThrowMin->position(), hi = level->posThrowMax->position();
    const float midX = (lo.x + hi.x) / 2, midY = (lo.y + hi.y) / 2;
    struct Case {
        const char* name;
        float x, y;
        bool thrown;
    } cases[] = {
        {"centre", midX, midY, true},          {"left border", lo.x, midY, false}, {"top border", midX, hi.y, false},
        {"corner", lo.x, lo.y, false},         {"just inside", lo.x + 0.01f, hi.y - 0.01f, true},
        {"beside the bin", hi.x + 1, midY, false}, {"far away", 0, 5, false},
    };
    for (const Case& c : cases) EXPECT_EQ(level->ShouldThrowTrash(c.x, c.y), c.thrown) << c.name;

    Seconds(1.0);  // the bin is in
    // The count of pieces still to throw is the witness for both drags: the miss leaves it as it
    // was and the hit takes off one.
    const size_t before = level->CurrentThrowState()->trash.size();
    TrashOb* paper = level->liTrashObs[0].get();
    Drag(At(paper), {midX + 2.5f, midY});  // dropped beside the bin: it stays
    EXPECT_EQ(level->CurrentThrowState()->trash.size(), before);
    EXPECT_NEAR(At(paper).x, midX + 2.5f, 0.05f);
    Drag(At(paper), {midX, midY});
    EXPECT_EQ(level->CurrentThrowState()->trash.size(), before - 1);
}

TEST_F(Lv12Test, TheThrowStepEndsHalfASecondAfterTheLastTrashAndTheBinSinks) {
    level = Open();
    ASSERT_NE(level, nullptr);
    Seconds(1.0);
    const Vec3 lo = level->posThrowMin->position(), hi = level->posThrowMax->position();
    const Vec2 opening{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    // Loops over liTrashObs and not over the throw state's own list, because a throw takes its
    // piece out of that list during the drag.
    for (const auto& trash : level->liTrashObs) Drag(At(trash.get()), opening);
    EXPECT_EQ(level->curStepIndex, 0);
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    const float restY = level->trashCan->position().y;
    Seconds(0.55);
    EXPECT_EQ(level->curStepIndex, 1);
    Seconds(0.6);
    EXPECT_NEAR(level->trashCan->position().y, restY - Lv12LivingRoom::kBinDrop, 1e-3);
}

// Steps 5 and 9 take the texture and wall shapes when a wipe leads into them, else their stage's own.
struct ShapeCase {
    const char* name;
    int step;            // the step entered
    StepType before;     // the kind of the step before it
    bool special;        // maskTexture (5) or maskWall (9) loaded
};

// GoogleTest finds this by the type's namespace and prints the case name; without it a failing
// case is shown as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class Lv12ShapeTest : public Lv12Test, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Lv12ShapeTest, LoadsTheSpecialShapeOnlyAfterAWipe) {
    const ShapeCase c = GetParam();
    // The step before c.step gets its kind before Init: the case for step 9 with Spawn changes
    // step 8, so the level reaches 9 from something that is no wipe.
    level = Open([&](Lv12LivingRoom& l) { l.steps[static_cast<size_t>(c.step - 1)].stepType = c.before; });
    ASSERT_NE(level, nullptr);
    AdvanceTo(c.step);
    Frames(2);
    const auto& special = PixelsOf((c.step == Lv12LivingRoom::kWallStep ? level->maskWall : level->maskTexture).Shared());
    // Vectors compare pixel by pixel, so exactly one of the two comparisons may hold: after a wipe
    // the loaded shape equals the special one and differs from the stage's picture, otherwise the
    // reverse.
    EXPECT_EQ(Shape() == special, c.special);
    EXPECT_EQ(Shape() == StagePixels(), !c.special);
    EXPECT_EQ(level->spriteMask->percentDelete, 0.0f) << "a fresh, full shape";
}

INSTANTIATE_TEST_SUITE_P(Lv12Shapes, Lv12ShapeTest,
                         ::testing::Values(ShapeCase{"TextureAfterWipe", 5, StepType::Clean, true},
                                           ShapeCase{"TextureAfterSpray", 5, StepType::Spawn, false},
                                           ShapeCase{"WallAfterWipe", 9, StepType::Clean, true},
                                           ShapeCase{"WallAfterSpray", 9, StepType::Spawn, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lv12Test, FoamTilesFollowTheirIndex) {
    level = Open();
    ASSERT_NE(level, nullptr);
    // The setting is a static that outlives this test, so it is put back after the loop. The loop
    // uses EXPECT throughout; an ASSERT there would return early and skip that.
    const bool effect = GameRemoteConfigHandler::tool_effect;
    struct Case {
        int index;
        bool effect;
        int onMap, onMap1;  // tiles added to tileMap and tileMap1
        bool popIn;         // starts at half size, full after 0.5 s
        bool turns;         // its angle changes while it pops in
    } cases[] = {
        {0, true, 1, 0, true, false}, {1, true, 0, 1, false, false}, {2, true, 0, 1, false, false},
        {3, true, 0, 1, true, true},  {4, true, 0, 0, false, false}, {-1, true, 0, 0, false, false},
        {0, false, 1, 0, false, false}, {3, false, 0, 1, false, false},
    };
    const Vec3 at{1.1f, 2.2f, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Str("tile ", c.index, c.effect ? " with" : " without", " the effect"));
        GameRemoteConfigHandler::tool_effect = c.effect;
        // Every case uses the same position, so the map is emptied first; otherwise the counts and
        // the cell's matrix would carry over from the case before.
        level->ClearTileMap();
        level->SpawnTileMap(c.index, at);
        EXPECT_EQ(static_cast<int>(level->tileMap->tileCount()), c.onMap);
        EXPECT_EQ(static_cast<int>(level->tileMap1->tileCount()), c.onMap1);
        engine::Tilemap* map = c.onMap ? level->tileMap.get() : level->tileMap1.get();
        if (c.onMap + c.onMap1 == 0) continue;
        const engine::CellPos cell = map->WorldToCell(at);
        // The length of the matrix's first column is the scale whatever the turn: half size turned
        // by 90 degrees has a = 0 and b = 0.5, and hypot gives 0.5.
        auto scaleOf = [&] {
            const engine::Affine2 m = map->GetTransformMatrix(cell);
            return std::hypot(m.a, m.b);
        };
        auto angleOf = [&] {
            const engine::Affine2 m = map->GetTransformMatrix(cell);
            return std::atan2(m.b, m.a);
        };
        EXPECT_NEAR(scaleOf(), c.popIn ? 0.5f : 1.0f, 1e-3);
        const float firstAngle = angleOf();
        // Halfway through the half-second pop-in, where a turning tile still differs from its
        // first angle; the further 0.3 s reaches 0.55 s, past the end.
        Seconds(0.25);
        EXPECT_EQ(std::fabs(angleOf() - firstAngle) > 1e-4f, c.turns);
        Seconds(0.3);
        EXPECT_NEAR(scaleOf(), 1.0f, 1e-3);
    }
    GameRemoteConfigHandler::tool_effect = effect;
}

TEST_F(Lv12Test, WateringProgressIsTheCansTimeAndStartsAgainAfterARelease) {
    level = Open();
    ASSERT_NE(level, nullptr);
    AdvanceTo(kWateringStep);
    Seconds(1.0);  // the can slides in
    ASSERT_TRUE(level->flower->GetComponent<engine::BoxCollider2D>()->enabled());
    CarryCanToFlower();
    Seconds(0.5);
    EXPECT_GT(level->percentStep, 0.3f);
    // One second over the flower is full progress, so after about half a second both values are
    // around the middle and the flower is still shown.
    EXPECT_FLOAT_EQ(level->percentStep, Can()->timeSpentInArea);
    EXPECT_TRUE(level->flower->activeSelf());
    Up(OverFlower());
    EXPECT_EQ(level->curStepIndex, kWateringStep) << "a release before the flower is done keeps the step";
    EXPECT_EQ(Can()->timeSpentInArea, 0.0f);
    // The release zeroes the can's time but the step's progress keeps its last value until the
    // next carry, so the later, smaller reading shows a new count and not a continued one.
    const float before = level->percentStep;

    CarryCanToFlower();
    Seconds(0.1);
    EXPECT_LT(level->percentStep, before) << "the time counts from 0 again";
    EXPECT_FALSE(level->isFinish);
}

TEST_F(Lv12Test, TheFlowerChangesWhileHeldAndTheReleaseThenWinsWithTheReportFourSecondsLater) {
    level = Open();
    ASSERT_NE(level, nullptr);
    AdvanceTo(kWateringStep);
    Seconds(1.0);
    CarryCanToFlower();
    Seconds(1.2);
    EXPECT_FALSE(level->flower->activeSelf()) << "hidden once the can spent 1 s over it";
    EXPECT_TRUE(Can()->animWin->activeSelf());
    Seconds(0.5);
    EXPECT_EQ(level->curStepIndex, kWateringStep) << "held: the step waits for the release";
    EXPECT_FALSE(level->isFinish);

    Up(OverFlower());
    EXPECT_TRUE(level->isFinish) << "the last step: the win show starts at the release";
    EXPECT_TRUE(level->IsWinShowing());
    // Checks at 3.9 and 4.1 s after the release bracket the delay of 4 s.
    Seconds(3.9);
    EXPECT_EQ(wins, 0);
    Seconds(0.2);
    EXPECT_EQ(wins, 1);
    Seconds(5);
    EXPECT_EQ(wins, 1) << "the report is armed once";
}

}  // namespace
}  // namespace levels_test
