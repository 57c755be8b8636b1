// What the step-list members share: the second initialisation of Lv2Custom (no input before it, no
// restart of a level already over), the throw rules at the border of the throw rectangle, and the
// choose-tool wrong-pick limit (none when the template leaves it at -1).
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/CleanObject.h"
#include "levels/ChooseToolRules.h"
#include "core/RoomDataTable.h"
#include "levels/Lv2Custom.h"
#include "levels/Lv4HouseWork.h"
#include "levels/Lv4KitChen.h"
#include "levels/Lv22.h"
#include "levels/Lv23.h"
#include "levels/Lv7Wc.h"
#include "tools/autoplay/LevelLauncher.h"

// A choose-tool member as the choose-tool levels build theirs.
class ChooseToolTestLv : public BaseLvType1 {
    TH_COMPONENT(ChooseToolTestLv)
public:
    void Init() override {
        BaseLvType1::Init();
        for (const auto& tool : liTools) tool->Init(this, true);
    }
    void StartStep() override { ChooseToolRules::StartStep(*this); }
    void OnUpdate() override { ChooseToolRules::Update(*this); }
};

namespace levels_test {
namespace {

class StepListFamilyTest : public LevelTest {
protected:
    // A level of `T` by code: two mask stages, one clean step with tool A, tools A and B, a keep area.
    template <class T>
    T* Build() {
        auto* root = engine::SceneObject::Create("Level");
        T* lv = root->AddComponent<T>();
        for (int i = 0; i < 2; ++i) {
            auto* stage = engine::SceneObject::Create("Stage" + std::to_string(i), root);
            stage->AddComponent<engine::SpriteRenderer>()->SetSprite(
                engine::Sprite::Create(engine::Texture::Create(180, 180, engine::Color32{90, 60, 30, 255})));
            stage->SetActive(i == 0);
            lv->maskObs.push_back(stage);
        }
        auto* maskObject = engine::SceneObject::Create("Mask", root);
        maskObject->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* spriteMask = maskObject->AddComponent<AnimSpriteMask>();
        spriteMask->spriteMask = maskObject->AddComponent<engine::SpriteMask>();
        lv->spriteMask = spriteMask;
        for (int i = 0; i < 2; ++i) {
            auto* o = engine::SceneObject::Create(i == 0 ? "A" : "B", root);
            o->SetPosition({-2.0f + 4.0f * i, -5, -1});
            o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
            auto* tool = o->AddComponent<CleanObject>();
            tool->defaultPosition = engine::SceneObject::Create(o->name() + " rest", root);
            tool->defaultPosition->SetPosition(o->position());
            lv->liTools.push_back(tool);
        }
        StepEntry clean;
        clean.stepType = StepType::Clean;
        clean.stepTool = lv->liTools[0];
        lv->steps.push_back(clean);
        lv->posThrowMin = engine::SceneObject::Create("min", root);
        lv->posThrowMin->SetPosition({-1, -1, 0});
        lv->posThrowMax = engine::SceneObject::Create("max", root);
        lv->posThrowMax->SetPosition({1, 1, 0});
        lv->Init();
        return lv;
    }
    void PressTool(BaseLvType1* lv, size_t i) {
        const Vec2 at = At(lv->liTools[i].get());
        Down(at);
        Up(at);
    }
};

TEST_F(StepListFamilyTest, Lv2CustomInitialisesAgainOnItsFirstFrameAndACleanStep0MovesTheMask) {
    Lv2Custom* lv = Build<Lv2Custom>();
    EXPECT_EQ(lv->curMaskIndex, 0);
    Frame();  // the first frame's second initialisation runs step 0's exit, then enters it again
    EXPECT_EQ(lv->curStepIndex, 0);
    EXPECT_EQ(lv->curMaskIndex, 1);
    EXPECT_FALSE(lv->maskObs[0]->activeSelf());
    EXPECT_TRUE(lv->maskObs[1]->activeSelf());
    Frames(3);
    EXPECT_EQ(lv->curMaskIndex, 1) << "only the first frame initialises again";
}

TEST_F(StepListFamilyTest, Lv2CustomTakesNoPressBeforeItsSecondInitialisation) {
    Lv2Custom* lv = Load<Lv2Custom>("levels/Lv2Custom");
    ASSERT_NE(lv, nullptr);
    ASSERT_EQ(lv->steps[0].stepType, StepType::Throw);
    TrashOb* trash = lv->liTrashObs[0].get();
    const Vec3 scale = trash->sceneObject()->localScale();
    const Vec2 at = At(trash);
    // The press lands in the first frame's pointer pass, before that frame's second initialisation,
    // which would otherwise take the pressed size for the trash's own.
    Down(at);
    EXPECT_FALSE(lv->curTrashOb) << "a press before the second initialisation is not taken";
    MoveTo(at + Vec2{0, -0.5f});
    EXPECT_EQ(trash->sceneObject()->position().xy(), at) << "nor dragged";
    Up(at);
    EXPECT_EQ(trash->sceneObject()->localScale(), scale);

    Down(at);  // from then on the level takes input
    EXPECT_EQ(lv->curTrashOb.get(), trash);
    for (int i = 1; i <= 10; ++i) MoveTo({at.x, at.y + (-8.5f - at.y) * static_cast<float>(i) / 10.0f});
    Up({at.x, -8.5f});
    Seconds(1);
    EXPECT_FALSE(trash->sceneObject()->activeSelf()) << "thrown below the keep area";
    EXPECT_EQ(lv->CurrentThrowState()->trash.size(), lv->liTrashObs.size() - 1);
}

TEST_F(StepListFamilyTest, Lv2CustomOverBeforeItsFirstFrameIsNotStartedAgain) {
    struct Case {
        const char* name;
        void (*end)(Lv2Custom*);  // before the first frame; none: still playing
        int maskIndexAfter;       // 1: initialised again (its clean step 0 moved the mask on)
        bool winShown;
    };
    const Case cases[] = {
        {"playing", nullptr, 1, false},
        {"lost", [](Lv2Custom* lv) { lv->Lose(); }, 0, false},
        {"skipped", [](Lv2Custom* lv) { lv->Skip(); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lv2Custom* lv = Build<Lv2Custom>();
        lv->vfxWin = engine::SceneObject::Create("WinFx", lv->sceneObject());
        lv->vfxWin->SetActive(false);
        if (c.end) c.end(lv);
        Frame();
        EXPECT_EQ(lv->curMaskIndex, c.maskIndexAfter);
        EXPECT_EQ(lv->vfxWin->activeSelf(), c.winShown) << "a restart would hide the win show";
        EXPECT_EQ(lv->isFinish, c.end != nullptr);
        Frames(2);
        EXPECT_EQ(losses, c.name == std::string("lost") ? 1 : 0);
        engine::SceneObject::Destroy(lv->sceneObject());
        Frame();
        losses = 0;
    }
}

TEST_F(StepListFamilyTest, ALevelGoneBeforeItsSecondStartLeavesNoInputHeldBack) {
    // The player leaves a level at once: the next one must take input all the same.
    Lv2Custom* custom = Build<Lv2Custom>();
    Lv22* wrapped = Build<Lv22>();
    Lv23* earphones = Build<Lv23>();
    EXPECT_FALSE(PlayHost::IsPlaying());
    engine::SceneObject::Destroy(custom->sceneObject());
    engine::SceneObject::Destroy(wrapped->sceneObject());
    engine::SceneObject::Destroy(earphones->sceneObject());
    Frame();
    EXPECT_TRUE(PlayHost::IsPlaying());
}

TEST_F(StepListFamilyTest, TheHouseWorkSceneIsPlayedByThePlainStepListLevelBesideItsSceneComponent) {
    const std::shared_ptr<const RoomDataTable> table = RoomDataTable::Load();
    ASSERT_TRUE(table);
    std::string error;
    const auto choice = autoplay::FindLevel(*table, "Lv4HouseWork", error);
    ASSERT_TRUE(choice) << error;
    EXPECT_EQ(choice->room, LevelType::HouseWork);
    EXPECT_EQ(choice->index, 2);
    EXPECT_EQ(choice->globalIndex, 24);

    Lv2Custom* lv = Load<Lv2Custom>(choice->templatePath);
    ASSERT_NE(lv, nullptr);
    EXPECT_NE(lv->sceneObject()->GetComponent<Lv4HouseWork>(), nullptr);
    // The first frame enters step 0 again; a step 0 that wipes would pass its mask stage on unwiped.
    ASSERT_NE(lv->steps[0].stepType, StepType::Clean);
    Frame();
    EXPECT_EQ(lv->curStepIndex, 0);
    EXPECT_EQ(lv->curMaskIndex, 0);
    EXPECT_TRUE(lv->maskObs[0]->activeSelf());
}

TEST_F(StepListFamilyTest, TheBorderOfTheThrowRectangleThrowsUnderNeitherRule) {
    Lv2Custom* base = Build<Lv2Custom>();
    Lv7Wc* wc = Build<Lv7Wc>();
    Lv4KitChen* kitchen = Build<Lv4KitChen>();
    Lv22* wrapped = Build<Lv22>();
    Lv23* earphones = Build<Lv23>();
    struct Case {
        Vec2 at;
        bool outsideThrows;  // the base rule: thrown outside the keep area
        bool insideThrows;   // the bin rule: thrown strictly inside the opening
    };
    const Case cases[] = {
        {{0, 0}, false, true},     {{1, 0}, false, false},   {{-1, 0.5f}, false, false}, {{0, 1}, false, false},
        {{0.5f, -1}, false, false}, {{1, 1}, false, false},  {{1.01f, 0}, true, false},  {{0, -1.01f}, true, false},
        {{-3, 4}, true, false},    {{0.99f, 0.99f}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base->ShouldThrowTrash(c.at.x, c.at.y), c.outsideThrows) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(earphones->ShouldThrowTrash(c.at.x, c.at.y), c.outsideThrows) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(wc->ShouldThrowTrash(c.at.x, c.at.y), c.insideThrows) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(kitchen->ShouldThrowTrash(c.at.x, c.at.y), c.insideThrows) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(wrapped->ShouldThrowTrash(c.at.x, c.at.y), c.insideThrows) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(StepListFamilyTest, AChooseToolLevelWithoutALimitSurvivesWrongPicks) {
    ChooseToolTestLv* lv = Build<ChooseToolTestLv>();
    ASSERT_EQ(lv->maxNumOfFailTool, -1);
    Frames(2);
    EXPECT_FALSE(lv->isFinish) << "-1 is no limit: not lost on the first frame";
    for (int i = 0; i < 3; ++i) PressTool(lv, 1);
    EXPECT_EQ(lv->NumOfFailTool(), 3);
    EXPECT_FALSE(lv->isFinish);
    EXPECT_EQ(losses, 0);
}

TEST_F(StepListFamilyTest, AChooseToolLevelIsLostOnTheFrameTheWrongPicksReachTheLimit) {
    ChooseToolTestLv* lv = Build<ChooseToolTestLv>();
    lv->maxNumOfFailTool = 2;
    PressTool(lv, 1);
    EXPECT_FALSE(lv->isFinish);
    const Vec2 at = At(lv->liTools[1].get());
    Down(at);  // the second wrong pick: counted in the pointer pass, lost in the same frame's update
    EXPECT_EQ(lv->NumOfFailTool(), 2);
    EXPECT_TRUE(lv->isFinish);
    EXPECT_EQ(losses, 1);
    Up(at);
    Frames(3);
    EXPECT_EQ(losses, 1) << "lost once";
    // The step's own tool is a right pick and counts nothing.
    EXPECT_EQ(lv->curStepToolOb.get(), lv->liTools[0].get());
}

TEST_F(StepListFamilyTest, TheChooseToolStartSendsThePreviousToolBackAndSlidesNothingIn) {
    ChooseToolTestLv* lv = Build<ChooseToolTestLv>();
    BaseTool* a = lv->liTools[0].get();
    const Vec3 rest = a->defaultPosition->position();
    a->sceneObject()->SetPosition({0, 3, -1});  // left where the player dropped it
    StepEntry second;
    second.stepType = StepType::Clean;
    second.stepTool = lv->liTools[1];
    lv->steps.push_back(second);
    lv->NextStepOrWin();
    EXPECT_EQ(lv->curStepToolOb.get(), lv->liTools[1].get());
    Seconds(1);
    EXPECT_LT(Vec3::Distance(a->sceneObject()->position(), rest), 1e-3f) << "back to its rest, not out of the screen";
    EXPECT_EQ(lv->liTools[1]->sceneObject()->position(), lv->liTools[1]->defaultPosition->position());
}

}  // namespace
}  // namespace levels_test
