// The step-list level base through the real frame loop with injected input: goal comparisons of the
// wipe and spray steps, release after the goal, large-mask goals, the keep area of throw steps, the
// arrange end test, exit actions that see the new index, tool handover, mask stages and the win show,
// and the advances and reports that come due after a loss or after the level was left.
#include <gtest/gtest.h>

#include <cmath>

#include "GameplayTestSupport.h"
#include "core/QDEventDispatcher.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Tilemap.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/CleanObject.h"
#include "gameplay/SpawnObject.h"

// A member level that records what its clean steps' exit and enter actions see.
class RecordingStepLevel : public BaseLvType1 {
public:
    struct Seen {
        std::string action;
        int index;
        BaseTool* tool;
    };
    std::vector<Seen> seen;
    int stepEnds = 0;

    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override {
        BaseLvType1::CleanStep(onEnter, onExecute, onExit);
        onEnter += [this] { seen.push_back({"enter", curStepIndex, curStepToolOb.get()}); };
        onExit += [this] { seen.push_back({"exit", curStepIndex, curStepToolOb.get()}); };
    }
    void OnStepEnd() override {
        ++stepEnds;
        BaseLvType1::OnStepEnd();
    }
};

namespace gameplay_test {
namespace {

StepEntry MakeStep(StepType type, BaseTool* tool = nullptr, int goal = 80) {
    StepEntry s;
    s.stepType = type;
    s.stepTool = tool;
    s.percentStepWin = goal;
    return s;
}

class StepListTest : public GameplayTest {
protected:
    StepListTest() {
        level->sceneObject()->SetActive(false);  // the shared fixture's plain level is not used here
        winHandler = QDEventDispatcher::Register(QDEventId::OnWinCustomLv, [this](const std::any&) { ++wins; });
    }
    ~StepListTest() override { QDEventDispatcher::Remove(QDEventId::OnWinCustomLv, winHandler); }

    // A level with two mask stages (200 x 200 opaque), a cloth and a spray, three trash items inside the
    // keep area (-4, -8) .. (4, 8) and two arrange items below their slots.
    template <class Level = BaseLvType1>
    Level* Build() {
        auto* lv = engine::SceneObject::Create("StepLevel")->AddComponent<Level>();
        Populate(lv);
        return lv;
    }
    void Populate(BaseLvType1* lv) {
        engine::SceneObject* root = lv->sceneObject();
        auto child = [root](const std::string& name, Vec3 at) {
            auto* o = engine::SceneObject::Create(name, root);
            o->SetPosition(at);
            return o;
        };
        for (int i = 0; i < 2; ++i) {
            auto* stage = child("Stage" + std::to_string(i), {0, 2, 1});
            stage->AddComponent<engine::SpriteRenderer>()->sprite = SpriteOf(SolidTexture(200, 200));
            stage->SetActive(false);
            lv->maskObs.push_back(stage);
        }
        auto* maskObject = child("Mask", {0, 2, 0});
        maskObject->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* shown = maskObject->AddComponent<engine::SpriteMask>();
        lv->spriteMask = maskObject->AddComponent<AnimSpriteMask>();
        lv->spriteMask->spriteMask = shown;
        lv->startPosTool = child("ToolStart", {0, -12, -1});
        lv->defaultPosTool = child("ToolRest", {3, -6.5f, -1});
        lv->posThrowMin = child("KeepMin", {-4, -8, 0});
        lv->posThrowMax = child("KeepMax", {4, 8, 0});
        lv->vfxWin = child("WinFx", {0, 0, 0});
        lv->tileMap = child("Foam", {0, 0, 0})->AddComponent<engine::Tilemap>();
        lv->tileMap1 = child("Foam1", {0, 0, 0})->AddComponent<engine::Tilemap>();
        for (int i = 0; i < 4; ++i) {
            engine::AssetRef<engine::Sprite> tile;
            tile.Set("spr:test/foam", SpriteOf(SolidTexture(50, 50)));
            lv->tiles.push_back(tile);
        }
        cloth = AddTool<CleanObject>(root, "Cloth");
        spray = AddTool<SpawnObject>(root, "Spray");
        lv->liTools = {cloth, spray};
        for (int i = 0; i < 3; ++i) {
            auto* o = child("Trash" + std::to_string(i), {-2.0f + 2.0f * i, -3, 0});
            o->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
            trash.push_back(o->AddComponent<TrashOb>());
            lv->liTrashObs.push_back(trash.back());
        }
        for (int i = 0; i < 2; ++i) {
            auto* slot = child("Slot" + std::to_string(i), {-2.0f + 4.0f * i, 6, 0});
            auto* start = child("ItemStart" + std::to_string(i), {-2.0f + 4.0f * i, -6, 0});
            auto* o = child("Item" + std::to_string(i), start->position());
            o->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
            auto* item = o->AddComponent<ItemArrange>();
            item->startPos = start;
            item->correctPos = slot;
            items.push_back(item);
            lv->listItem.push_back(item);
        }
    }
    template <class Tool>
    Tool* AddTool(engine::SceneObject* root, const std::string& name) {
        auto* o = engine::SceneObject::Create(name, root);
        o->SetPosition({0, -12, -1});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        auto* tool = o->AddComponent<Tool>();
        tool->erSize = 20;
        return tool;
    }

    // Frames until the tool rests on screen and takes presses (it slid in); fails after five seconds.
    void WaitUsable(BaseTool* tool) {
        auto ready = [&] { return tool->_canUse && Pos(tool) == current->defaultPosTool->position().xy(); };
        for (int i = 0; i < 300 && !ready(); ++i) Frame();
        ASSERT_TRUE(ready()) << tool->sceneObject()->name() << " never came to rest usable";
    }
    // Presses the tool where it rests, then holds it still.
    void Hold(BaseTool* tool) {
        WaitUsable(tool);
        Down(Pos(tool));
        ASSERT_TRUE(lv_()->isUsingCorrectTool);
    }
    BaseLvType1* lv_() { return current; }
    Vec2 Pos(engine::Component* c) const { return c->sceneObject()->position().xy(); }
    // A mask step played to its end: hold, reach the goal on a held frame, release.
    void FinishMaskStep(BaseLvType1* lv, BaseTool* tool) {
        Hold(tool);
        lv->spriteMask->percentDelete = 200;
        Frame();
        ASSERT_TRUE(lv->isWinStep);
        Up(Pos(tool));
    }
    // Drags a piece by its centre to `to` and lets go there.
    void DragPiece(engine::Component* piece, Vec2 to) { Drag(Pos(piece), to, 6); }

    BaseLvType1* Start(BaseLvType1* lv) {
        current = lv;
        lv->Init();
        return lv;
    }

    CleanObject* cloth = nullptr;
    SpawnObject* spray = nullptr;
    std::vector<TrashOb*> trash;
    std::vector<ItemArrange*> items;
    BaseLvType1* current = nullptr;
    QDEventDispatcher::Callback winHandler;
    int wins = 0;
};

struct GoalCase {
    StepType kind;
    float erased;
    bool reached;
};

TEST_F(StepListTest, WipeGoalsAreReachedAtTheGoalSprayGoalsOnlyAboveIt) {
    const GoalCase cases[] = {{StepType::Clean, 79.99f, false},
                              {StepType::Clean, 80.0f, true},
                              {StepType::Spawn, 80.0f, false},
                              {StepType::Spawn, 80.01f, true}};
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(engine::Str("kind ", static_cast<int>(c.kind), " at ", c.erased));
        trash.clear();
        items.clear();
        auto* lv = Build();
        BaseTool* tool = c.kind == StepType::Clean ? static_cast<BaseTool*>(cloth) : spray;
        lv->steps = {MakeStep(c.kind, tool, 80), MakeStep(StepType::Clean, cloth)};
        Start(lv);
        Hold(tool);
        lv->spriteMask->percentDelete = c.erased;  // the tool is held still, so nothing erases it further
        Frame();
        EXPECT_EQ(lv->isWinStep, c.reached);
        EXPECT_NEAR(lv->percentStep, c.erased / 80.0f, 1e-5);
        Up(Pos(tool));
        EXPECT_EQ(lv->curStepIndex, c.reached ? 1 : 0);
        engine::SceneObject::Destroy(lv->sceneObject());
        Frame();
    }
}

TEST_F(StepListTest, AGoalReachedWhileHeldAdvancesOnlyAtTheRelease) {
    auto* lv = Build();
    lv->steps = {MakeStep(StepType::Clean, cloth), MakeStep(StepType::Clean, cloth), MakeStep(StepType::Clean, cloth)};
    Start(lv);
    Hold(cloth);
    lv->spriteMask->percentDelete = 88;
    Frames(30);
    EXPECT_TRUE(lv->isWinStep);
    EXPECT_EQ(lv->curStepIndex, 0) << "held: no advance";
    lv->spriteMask->percentDelete = 95;
    Frame();
    EXPECT_FLOAT_EQ(lv->percentStep, 1.1f) << "the progress stays at its value when the goal was reached";
    Up(Pos(cloth));
    EXPECT_EQ(lv->curStepIndex, 1);
    EXPECT_EQ(lv->percentStep, 0);

    // A release while paused (a popup button) still ends a step whose goal was met.
    Hold(cloth);
    lv->spriteMask->percentDelete = 90;
    Frame();
    host.state = GameState::Pause;
    Up(Pos(cloth));
    EXPECT_EQ(lv->curStepIndex, 2);
}

struct LargeMaskCase {
    int width, height;
    float scaleX;  // local x scale of the mask object
    int goal;
};

TEST_F(StepListTest, LargeMaskGoalsAre85PercentOfTheOnScreenShareRoundedHalfToEven) {
    // Fully opaque shapes: share = 1080 * 1920 / (w * h * s^2) * 100 with s = scale / 100.
    const LargeMaskCase cases[] = {{1080, 960, 200, 42},    // share 50: 42.5 -> 42
                                   {1080, 1920, 100, 85},   // share 100
                                   {1280, 1080, 100, 128}};  // share 150: 127.5 -> 128
    for (const LargeMaskCase& c : cases) {
        SCOPED_TRACE(engine::Str(c.width, " x ", c.height, " at ", c.scaleX));
        trash.clear();
        items.clear();
        auto* lv = Build();
        lv->maskObs[0]->GetComponent<engine::SpriteRenderer>()->sprite = SpriteOf(SolidTexture(c.width, c.height));
        lv->spriteMask->sceneObject()->SetLocalScale({c.scaleX, c.scaleX, 1});
        StepEntry step = MakeStep(StepType::Clean, cloth, 80);
        step.isSetLargeMask = true;
        lv->steps = {step};
        engine::log::ScopedCapture log;
        Start(lv);
        EXPECT_EQ(lv->curPercentWinStep, c.goal);
        EXPECT_TRUE(log.Contains("RealPercentWinStep= " + std::to_string(c.goal)));
        engine::SceneObject::Destroy(lv->sceneObject());
        Frame();
    }
}

TEST_F(StepListTest, LargeMaskGoalsLeaveTheShapesTransparentRowsOutOfBothShares) {
    // Samples every 30th pixel; t transparent samples, s = scale / 100:
    // share = (1080 * 1920 / 30 - t s^2) / (w h s^2 / 30 - t s^2) * 100.
    struct Case {
        int width, height;
        float scaleX;
        int transparentRows;  // from the top
        int goal;
    };
    const Case cases[] = {{1080, 960, 200, 0, 42},     // opaque: share 50
                          {1080, 960, 200, 240, 28},   // t = 8640: 34560 / 103680 = 33.3 -> 28.3
                          {1080, 1920, 100, 480, 85}}; // t = 17280 off both: still 100
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Str(c.width, " x ", c.height, " with ", c.transparentRows, " clear rows"));
        trash.clear();
        items.clear();
        auto* lv = Build();
        auto texture = SolidTexture(c.width, c.height);
        for (int y = 0; y < c.transparentRows; ++y)
            for (int x = 0; x < c.width; ++x) texture->SetPixel(x, y, {0, 0, 0, 0});
        lv->maskObs[0]->GetComponent<engine::SpriteRenderer>()->sprite = SpriteOf(texture);
        lv->spriteMask->sceneObject()->SetLocalScale({c.scaleX, c.scaleX, 1});
        StepEntry step = MakeStep(StepType::Clean, cloth, 80);
        step.isSetLargeMask = true;
        lv->steps = {step};
        Start(lv);
        EXPECT_EQ(lv->curPercentWinStep, c.goal);
        engine::SceneObject::Destroy(lv->sceneObject());
        Frame();
    }
}

TEST_F(StepListTest, TrashIsThrownOnlyOutsideTheKeepAreaAndTheStepAdvancesOnce) {
    auto* lv = Build();
    lv->steps = {MakeStep(StepType::Throw), MakeStep(StepType::Clean, cloth), MakeStep(StepType::Clean, cloth)};
    Start(lv);
    struct Edge {
        Vec2 at;
        bool thrown;
    };
    for (const Edge& e : {Edge{{-4, 0}, false}, Edge{{4, 8}, false}, Edge{{0, -8}, false}, Edge{{-4.01f, 0}, true},
                          Edge{{4.01f, 0}, true}, Edge{{0, 8.01f}, true}, Edge{{0, -8.01f}, true}})
        EXPECT_EQ(lv->ShouldThrowTrash(e.at.x, e.at.y), e.thrown) << e.at.x << ", " << e.at.y;

    DragPiece(trash[0], {3, 0});  // still inside: stays where it was dropped
    EXPECT_FALSE(lv->curTrashOb);
    EXPECT_NEAR(Pos(trash[0]).x, 3, 1e-3);
    EXPECT_EQ(lv->CurrentThrowState()->trash.size(), 3u);
    DragPiece(trash[0], {4.8f, 0});
    EXPECT_FALSE(trash[0]->_canUse);
    EXPECT_NEAR(lv->percentStep, 1.0f / 3, 1e-5);
    DragPiece(trash[1], {-4.8f, -2});
    DragPiece(trash[2], {0, 9});
    EXPECT_FLOAT_EQ(lv->percentStep, 1);

    // A further release with a trash pressed before the advance runs the end test again: no second advance.
    auto* stray = engine::SceneObject::Create("Stray");
    stray->SetPosition({1, 1, 0});
    stray->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
    stray->AddComponent<TrashOb>()->Init(lv);
    Seconds(0.2);
    DragPiece(stray->GetComponent<TrashOb>(), {1, 2});
    EXPECT_EQ(lv->curStepIndex, 0) << "the advance waits half a second";
    Seconds(1);
    EXPECT_EQ(lv->curStepIndex, 1);
}

TEST_F(StepListTest, ArrangeIgnoresOtherPiecesAndEndsOnceEveryItemIsPlaced) {
    auto* recorder = Build<RecordingStepLevel>();
    recorder->steps = {MakeStep(StepType::Arrange), MakeStep(StepType::Clean, cloth), MakeStep(StepType::Clean, cloth)};
    Start(recorder);
    Frame();  // the items take their start positions

    auto* other = engine::SceneObject::Create("Knob");
    other->SetPosition({0, -2, 0});
    other->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
    other->AddComponent<BaseOb>()->Init(recorder);
    DragPiece(other->GetComponent<BaseOb>(), items[0]->correctPos->position().xy());
    EXPECT_FALSE(recorder->curBaseOb) << "a piece that is no arrange item is ignored and let go";
    EXPECT_EQ(recorder->percentStep, 0);

    DragPiece(items[0], items[0]->correctPos->position().xy() + Vec2{0.5f, 0.5f});
    EXPECT_TRUE(items[0]->isCorrect);
    EXPECT_EQ(Pos(items[0]), items[0]->correctPos->position().xy());
    EXPECT_FLOAT_EQ(recorder->percentStep, 0.5f);
    DragPiece(items[1], {0, 0});  // too far from its slot: stays pressed for the step
    EXPECT_FALSE(items[1]->isCorrect);
    EXPECT_TRUE(recorder->curBaseOb);
    DragPiece(items[1], items[1]->correctPos->position().xy());
    EXPECT_EQ(recorder->stepEnds, 1) << "OnStepEnd at once";
    // An item of no list released before the advance runs the end test again: no second end or advance.
    auto* stray = engine::SceneObject::Create("Stray");
    stray->SetPosition({0, -1, 0});
    stray->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
    auto* strayItem = stray->AddComponent<ItemArrange>();
    strayItem->startPos = stray;
    strayItem->correctPos = items[0]->correctPos;
    strayItem->Init(recorder);
    DragPiece(strayItem, {0, -2});
    Seconds(0.2);
    EXPECT_EQ(recorder->curStepIndex, 0);
    Seconds(0.4);
    EXPECT_EQ(recorder->curStepIndex, 1) << "advanced once, half a second after the last item";
    EXPECT_EQ(recorder->stepEnds, 1);
}

TEST_F(StepListTest, ExitActionsRunWithTheNewStepsIndexAndTool) {
    auto* lv = Build<RecordingStepLevel>();
    lv->steps = {MakeStep(StepType::Clean, cloth), MakeStep(StepType::Clean, spray)};
    Start(lv);
    FinishMaskStep(lv, cloth);
    ASSERT_EQ(lv->curStepIndex, 1);
    FinishMaskStep(lv, spray);
    EXPECT_TRUE(lv->isFinish);
    using Seen = RecordingStepLevel::Seen;
    const std::vector<std::tuple<std::string, int, BaseTool*>> expected = {
        {"enter", 0, cloth}, {"exit", 1, spray}, {"enter", 1, spray}, {"exit", 1, spray}};  // the win runs the last exit
    ASSERT_EQ(lv->seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Seen& s = lv->seen[i];
        EXPECT_EQ(std::tie(s.action, s.index, s.tool), expected[i]) << "action " << i;
    }
}

TEST_F(StepListTest, TheSameToolSlidesOutAndBackInForTheNextStep) {
    auto* lv = Build();
    lv->steps = {MakeStep(StepType::Clean, cloth), MakeStep(StepType::Clean, cloth)};
    Start(lv);
    Frame();
    EXPECT_FALSE(cloth->_canUse) << "the step tool waits half a second, then slides in";
    FinishMaskStep(lv, cloth);
    const Vec2 left = Pos(cloth);
    Seconds(0.3);
    EXPECT_LT(Pos(cloth).y, left.y) << "sliding out towards the start";
    Seconds(0.25);
    EXPECT_GT(Pos(cloth).y, -12.0f) << "half a second after the step started it entered again from the start";
    WaitUsable(cloth);
    EXPECT_EQ(Pos(cloth), lv->defaultPosTool->position().xy());
}

TEST_F(StepListTest, MaskStagesAdvanceWithEachWipeAndTheLastStaysInView) {
    auto* lv = Build();
    lv->steps = {MakeStep(StepType::Clean, cloth), MakeStep(StepType::Clean, cloth), MakeStep(StepType::Clean, cloth)};
    Start(lv);
    EXPECT_TRUE(lv->maskObs[0]->activeSelf());
    EXPECT_EQ(lv->maskObs[0]->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              engine::MaskInteraction::VisibleInsideMask);
    FinishMaskStep(lv, cloth);
    EXPECT_FALSE(lv->maskObs[0]->activeSelf());
    EXPECT_TRUE(lv->maskObs[1]->activeSelf());
    EXPECT_EQ(lv->curMaskOb, lv->maskObs[1]);
    FinishMaskStep(lv, cloth);
    FinishMaskStep(lv, cloth);  // the win runs the last exit as well
    EXPECT_EQ(lv->curMaskIndex, 3) << "one step past the end for each exit after the last stage";
    EXPECT_TRUE(lv->maskObs[1]->activeSelf()) << "the last stage stays in view";
    EXPECT_EQ(lv->spriteMask->percentDelete, 0) << "refilled";
}

TEST_F(StepListTest, ASprayStampsOnThePressAndEveryTimeSpawnWhileHeld) {
    auto* lv = Build();
    lv->steps = {MakeStep(StepType::Spawn, spray, 99)};
    lv->steps[0].indexSpawnSprite = 2;
    lv->tileMap1->cellSize = {0.1f, 0.1f};  // one cell per stamp
    Start(lv);
    EXPECT_FALSE(lv->spriteMask->isUpdateTexture);
    Hold(spray);
    EXPECT_EQ(lv->tileMap1->tileCount(), 1u) << "the first stamp comes on the frame of the press";
    // Onto the mask, then round over it for 40 frames: a stamp (and one erased disc) every 0.15 s.
    for (int i = 1; i <= 20; ++i) MoveTo(Vec2::Lerp({3, -6.5f}, {0, 2}, i / 20.0f));
    const size_t before = lv->tileMap1->tileCount();
    for (int i = 1; i <= 40; ++i) {
        const float a = i * 0.15f;
        MoveTo(Vec2{0, 2} + Vec2{std::cos(a), std::sin(a)} * 0.6f);
    }
    EXPECT_GE(lv->tileMap1->tileCount(), before + 2);
    EXPECT_EQ(lv->tileMap->tileCount(), 0u) << "tile 2 goes to the second map";
    EXPECT_GT(lv->spriteMask->sumOfUpdateColor, 0) << "the stamps erase, hidden";
    Up(Pos(spray));
}

TEST_F(StepListTest, TheWinShowReportsFourSecondsLaterOnce) {
    auto* lv = Build();
    lv->steps = {MakeStep(StepType::Clean, cloth)};
    Start(lv);
    EXPECT_FALSE(lv->vfxWin->activeSelf());
    engine::log::ScopedCapture log;
    FinishMaskStep(lv, cloth);
    EXPECT_TRUE(lv->isFinish);
    EXPECT_TRUE(lv->vfxWin->activeSelf());
    EXPECT_TRUE(log.Contains("Blink2"));
    Seconds(1);
    EXPECT_LT(Pos(cloth).y, -6.5f) << "the tool leaves";
    Seconds(2.9);
    EXPECT_EQ(wins, 0);
    Seconds(0.2);
    EXPECT_EQ(wins, 1);
    Seconds(5);
    EXPECT_EQ(wins, 1);
}

TEST_F(StepListTest, NothingComesDueAfterALossOrAfterTheLevelWasLeft) {
    // A loss in the half second before the advance: nothing moves on until a revive arms it again.
    auto* lv = Build();
    lv->steps = {MakeStep(StepType::Arrange), MakeStep(StepType::Clean, cloth)};
    Start(lv);
    Frame();
    for (ItemArrange* item : items) DragPiece(item, item->correctPos->position().xy());
    lv->Lose();
    Seconds(1);
    EXPECT_EQ(lv->curStepIndex, 0);
    lv->Revive();
    Seconds(0.7);
    EXPECT_EQ(lv->curStepIndex, 1);

    // A loss during the win show: the report never comes.
    FinishMaskStep(lv, cloth);
    ASSERT_TRUE(lv->IsWinShowing());
    lv->Lose();
    Seconds(5);
    EXPECT_EQ(wins, 0);

    // A level left (deactivated with the screen) or destroyed before its advance: nothing happens.
    for (bool destroy : {false, true}) {
        trash.clear();
        items.clear();
        auto* left = Build();
        left->steps = {MakeStep(StepType::Arrange), MakeStep(StepType::Clean, cloth)};
        Start(left);
        Frame();
        for (ItemArrange* item : items) DragPiece(item, item->correctPos->position().xy());
        if (destroy)
            engine::SceneObject::Destroy(left->sceneObject());
        else
            left->sceneObject()->SetActive(false);
        Seconds(1);
        if (!destroy) {
            EXPECT_EQ(left->curStepIndex, 0);
        }
    }
}

TEST_F(StepListTest, TheTemplateCheckNamesWhatTheStepsNeed) {
    auto* lv = engine::SceneObject::Create("Bare")->AddComponent<BaseLvType1>();
    lv->steps = {MakeStep(StepType::Throw), MakeStep(StepType::Arrange)};
    std::vector<FieldProblem> problems;
    lv->FieldProblems(problems);
    std::vector<std::string> fields;
    for (const FieldProblem& p : problems) fields.push_back(p.field);
    EXPECT_EQ(fields, (std::vector<std::string>{"spriteMask", "maskObs", "posThrowMin", "posThrowMax", "liTrashObs",
                                                "listItem"}));
    problems.clear();
    auto* full = Build();
    full->steps = {MakeStep(StepType::Clean, cloth), MakeStep(StepType::Throw), MakeStep(StepType::Arrange)};
    full->FieldProblems(problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front().field);
}

}  // namespace
}  // namespace gameplay_test
