// The garden level from its template through the frame loop: step 0 entered twice without losing its
// stage, the holder taken away and mask1 loaded only when steps 1 and 4 follow a wipe, mask2 only for a
// spray at the fourth stage, the two arrange sets (items brought in, a placed item hidden at once, the
// other set's items not counted, the next step 0.6 s after the last), the watering (the spray's time
// is the progress, only above 0.98 s while held, the release then ends the step, the spray's mist
// only while it is held) and the win show.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "LevelTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/SprayDog.h"
#include "levels/Lv19Garden.h"

namespace levels_test {
namespace {

constexpr const char* kTemplate = "levels/Lv19Garden";
constexpr int kWateringStep = 6;

class Lv19Test : public LevelTest {
protected:
    // Builds the template, lets `edit` change the built level before its Init, then initialises it.
    Lv19Garden* Open(const std::function<void(Lv19Garden&)>& edit = {}) {
        auto* holder = engine::SceneObject::Create("Level");
        engine::TemplateResult built = engine::Template::Instantiate(kTemplate, holder);
        EXPECT_TRUE(built) << built.ErrorText();
        if (!built) return nullptr;
        auto* opened = built.object->GetComponent<Lv19Garden>();
        if (opened && edit) edit(*opened);
        if (opened) opened->Init();
        return opened;
    }
    void AdvanceTo(int index) {
        while (level->curStepIndex < index && !level->isFinish) level->NextStepOrWin();
    }
    SprayDog* Spray() const { return dynamic_cast<SprayDog*>(level->steps[kWateringStep].stepTool.get()); }
    engine::Collider2D* Area() const { return level->textureSpray->GetComponent<engine::Collider2D>(); }
    engine::Collider2D* Cone() const { return Spray()->_sprayArea->sceneObject()->GetComponent<engine::Collider2D>(); }
    // Presses the spray where it rests and carries it until its cone is on the plant; the pointer stays down.
    void CarrySprayToPlant() {
        const Vec2 from = At(Spray());
        Down(from);
        held = from + (Area()->bounds().Center() - Cone()->bounds().Center());
        for (int i = 1; i <= 12; ++i) MoveTo(Vec2::Lerp(from, held, static_cast<float>(i) / 12));
    }
    void HoldFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) MoveTo(held);
    }
    const std::vector<engine::Color32>& Shape() const { return level->spriteMask->oriMaskColor; }
    static const std::vector<engine::Color32>& PixelsOf(const engine::AssetRef<engine::Sprite>& sprite) {
        return sprite.Shared()->texture()->pixels();
    }
    const std::vector<engine::Color32>& StagePixels() const {
        return level->curMaskOb->GetComponent<engine::SpriteRenderer>()->sprite->texture()->pixels();
    }
    // Drops `item` onto its slot and lets go there.
    void Place(ItemArrange* item) { Drag(At(item), item->correctPos->position().xy()); }

    Lv19Garden* level = nullptr;
    Vec2 held;  // where the spray is held
};

TEST_F(Lv19Test, TheTemplateMeetsItsHooksAndChecksClean) {
    const auto errors = GameplayTemplateCheck::CheckTemplate(kTemplate);
    EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
    level = Open();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->steps.size(), 9u);
    for (int wipe : {0, 3}) EXPECT_EQ(level->steps[wipe].stepType, StepType::Clean) << "steps 1 and 4 follow wipes";
    for (int arrange : {Lv19Garden::kFirstArrangeStep, Lv19Garden::kSecondArrangeStep})
        EXPECT_EQ(level->steps[arrange].stepType, StepType::Arrange);
    EXPECT_EQ(level->steps[kWateringStep].stepType, StepType::SprayWater);
    EXPECT_NE(Spray(), nullptr);
    EXPECT_EQ(level->MaskIndexPerStep()[4], Lv19Garden::kMask2Stage) << "the fence spray is the mask2 case";
    EXPECT_TRUE(level->stepActions.count(StepType::SprayWater));
    EXPECT_FALSE(Area()->enabled()) << "enabled by the watering step";
    EXPECT_FALSE(level->animWin->sceneObject()->activeSelf());

    std::vector<FieldProblem> problems;
    level->FieldProblems(problems);
    EXPECT_TRUE(problems.empty());
    level->steps[5].stepType = StepType::Arrange;                    // an arrange step without items
    level->steps[kWateringStep].stepTool = level->liTools[0];        // the cloth, no spray
    level->textureSpray->SetTag("Untagged");
    level->mask2 = {};
    problems.clear();
    level->FieldProblems(problems);
    std::set<std::string> fields;
    for (const auto& p : problems) fields.insert(p.field);
    EXPECT_EQ(fields, (std::set<std::string>{"steps", "textureSpray", "mask2"}));
}

TEST_F(Lv19Test, StepZeroIsEnteredTwiceAndKeepsItsStage) {
    level = Open();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->curStepIndex, 0);
    EXPECT_EQ(level->curMaskIndex, 0) << "the wipe's exit at index 0 moves no stage";
    EXPECT_TRUE(level->maskObs[0]->activeSelf());
    EXPECT_EQ(level->curMaskOb, level->maskObs[0]);
    EXPECT_TRUE(level->holder->activeSelf()) << "the holder goes only when step 1 starts";
}

// Steps 1 and 4 change the holder and the mask shape only when a wipe leads into them.
struct HookCase {
    const char* name;
    int step;         // the step entered
    StepType before;  // the kind of the step before it
    bool hooked;      // holder taken away (1) or mask1 loaded (4)
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class Lv19HookTest : public Lv19Test, public ::testing::WithParamInterface<HookCase> {};

TEST_P(Lv19HookTest, FiresOnlyAfterAWipe) {
    const HookCase c = GetParam();
    level = Open([&](Lv19Garden& l) {
        l.steps[static_cast<size_t>(c.step - 1)].stepType = c.before;
        // Step 4 made a wipe: as the shipped spray at the fourth stage it would load mask2 over mask1.
        if (c.step == Lv19Garden::kMask1Step) l.steps[static_cast<size_t>(c.step)].stepType = StepType::Clean;
    });
    ASSERT_NE(level, nullptr);
    AdvanceTo(c.step);
    Frames(2);
    if (c.step == Lv19Garden::kHolderStep) {
        EXPECT_EQ(!level->holder->activeSelf(), c.hooked);
        for (const auto& collider : level->listCol) EXPECT_EQ(!collider->enabled(), c.hooked);
    } else {
        EXPECT_EQ(Shape() == PixelsOf(level->mask1), c.hooked);
        EXPECT_EQ(Shape() == StagePixels(), !c.hooked);
    }
}

INSTANTIATE_TEST_SUITE_P(Lv19Hooks, Lv19HookTest,
                         ::testing::Values(HookCase{"HolderAfterWipe", 1, StepType::Clean, true},
                                           HookCase{"HolderAfterSpray", 1, StepType::Spawn, false},
                                           HookCase{"Mask1AfterWipe", 4, StepType::Clean, true},
                                           HookCase{"Mask1AfterSpray", 4, StepType::Spawn, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lv19Test, ASprayUsesMask2OnlyAtTheFourthStage) {
    struct Case {
        const char* name;
        std::function<void(Lv19Garden&)> edit;
        bool mask2;
    } cases[] = {
        // Step 4 (a spray) is entered with mask index 3 in the shipped list.
        {"at mask index 3", {}, true},
        // Step 3 made a spray: its exit moves no stage, so step 4 starts at mask index 2.
        {"at mask index 2", [](Lv19Garden& l) { l.steps[3].stepType = StepType::Spawn; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level = Open(c.edit);
        ASSERT_NE(level, nullptr);
        AdvanceTo(4);
        Frames(2);
        EXPECT_EQ(Shape() == PixelsOf(level->mask2), c.mask2);
        EXPECT_EQ(Shape() == StagePixels(), !c.mask2);
        engine::SceneObject::Destroy(level->sceneObject()->parent());
        Frame();
    }
}

TEST_F(Lv19Test, TheFirstSetBringsItsFirstItemInAndHidesEachPlacedItem) {
    level = Open();
    ASSERT_NE(level, nullptr);
    AdvanceTo(Lv19Garden::kFirstArrangeStep);
    ItemArrange* brought = level->listItem[0].get();
    Seconds(0.15);
    EXPECT_GT(Vec2::Distance(At(brought), level->defaultPosTool->position().xy()), 0.1f) << "still sliding";
    Seconds(0.25);
    EXPECT_NEAR(Vec2::Distance(At(brought), level->defaultPosTool->position().xy()), 0.0f, 1e-3);
    ASSERT_EQ(level->CurrentItemsState()->total, 3.0f);

    // The other set's item, dropped on its slot now, is not this step's business and stays shown.
    ItemArrange* other = level->listItem2[0].get();
    other->sceneObject()->SetPosition(Vec3{0, -5, other->sceneObject()->position().z});
    Place(other);
    EXPECT_TRUE(other->sceneObject()->activeSelf());
    EXPECT_FALSE(other->isCorrect);
    EXPECT_EQ(level->CurrentItemsState()->left.size(), 3u);

    Drag(At(brought), At(brought) + Vec2{0.5f, 3});  // dropped short of its slot: stays in play
    EXPECT_TRUE(brought->sceneObject()->activeSelf());
    Place(brought);
    EXPECT_FALSE(brought->sceneObject()->activeSelf()) << "a placed item is hidden at once";
    EXPECT_TRUE(brought->isCorrect);
    EXPECT_NEAR(level->percentStep, 1.0f / 3, 1e-5);
    Place(level->listItem[1].get());
    Place(level->listItem[2].get());
    EXPECT_TRUE(level->isFinishStep);
    EXPECT_FLOAT_EQ(level->percentStep, 1.0f);
    Seconds(0.55);
    EXPECT_EQ(level->curStepIndex, Lv19Garden::kFirstArrangeStep);
    Seconds(0.1);
    EXPECT_EQ(level->curStepIndex, Lv19Garden::kFirstArrangeStep + 1) << "0.6 s after the last item";
}

TEST_F(Lv19Test, TheSecondSetSlidesInAndTheLastPlacementWinsTheLevel) {
    level = Open();
    ASSERT_NE(level, nullptr);
    AdvanceTo(Lv19Garden::kSecondArrangeStep);
    Seconds(0.4);
    EXPECT_NEAR(Vec2::Distance(At(level->listItem2[0].get()), level->defPosItem1->position().xy()), 0.0f, 1e-3);
    EXPECT_NEAR(Vec2::Distance(At(level->listItem2[1].get()), level->defPosItem2->position().xy()), 0.0f, 1e-3);
    EXPECT_EQ(level->CurrentItemsState()->total, 2.0f);
    for (const auto& item : level->listItem2) Place(item.get());
    EXPECT_FALSE(level->isFinish);
    Seconds(0.7);
    EXPECT_TRUE(level->isFinish) << "the last step: the win show starts";
    EXPECT_TRUE(level->IsWinShowing());
    EXPECT_TRUE(level->animWin->sceneObject()->activeSelf());
    const auto playing = level->animWin->GetCurrent(0);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->animation, "animation");
    EXPECT_TRUE(playing->loop);
    Seconds(3.8);
    EXPECT_EQ(wins, 0);
    Seconds(0.3);
    EXPECT_EQ(wins, 1);
    Seconds(5);
    EXPECT_EQ(wins, 1) << "the report is armed once";
}

TEST_F(Lv19Test, WateringProgressIsTheSpraysTimeAndAReleaseBeforeTheGoalKeepsTheStep) {
    level = Open();
    ASSERT_NE(level, nullptr);
    AdvanceTo(kWateringStep);
    Seconds(1.0);  // the spray slides in
    ASSERT_TRUE(Area()->enabled());
    CarrySprayToPlant();
    HoldFor(0.5);
    EXPECT_GT(level->percentStep, 0.3f);
    EXPECT_NEAR(level->percentStep, Spray()->timeSpentInArea, 1.0f / 60 + 1e-4f) << "at most a frame behind";
    EXPECT_FALSE(level->isWinStep);
    Up(held);
    EXPECT_EQ(level->curStepIndex, kWateringStep);
    EXPECT_EQ(Spray()->timeSpentInArea, 0.0f) << "a release starts the count anew";

    CarrySprayToPlant();
    for (int i = 0; i < 120 && Spray()->timeSpentInArea < 0.96f; ++i) HoldFor(1.0 / 60);
    EXPECT_FALSE(level->isWinStep) << "0.96 s of spray is not enough";
    HoldFor(3.0 / 60);
    EXPECT_TRUE(level->isWinStep) << "above 0.98 s while held";
    EXPECT_TRUE(Spray()->currentSprite->enabled()) << "the blooming plant shows";
    HoldFor(0.5);
    EXPECT_EQ(level->curStepIndex, kWateringStep) << "held: the step waits for the release";
    Up(held);
    EXPECT_EQ(level->curStepIndex, kWateringStep + 1);
    EXPECT_FALSE(Area()->enabled()) << "the watering step's exit disables the area";
}

TEST_F(Lv19Test, TheSprayMistsOnlyWhileItIsHeld) {
    level = Open();
    ASSERT_NE(level, nullptr);
    AdvanceTo(kWateringStep);
    Seconds(1.0);  // the spray slides in
    engine::SceneObject* mist = Spray()->sceneObject()->Find("Mist");
    ASSERT_NE(mist, nullptr);
    auto* drops = mist->GetComponentInChildren<engine::ParticleEmitter>(true);
    ASSERT_NE(drops, nullptr);
    EXPECT_FALSE(mist->activeInHierarchy()) << "no mist before the press";
    for (int approach = 0; approach < 2; ++approach) {
        CarrySprayToPlant();
        HoldFor(0.3);
        EXPECT_TRUE(mist->activeInHierarchy()) << "approach " << approach;
        EXPECT_GT(drops->particleCount(), 0u) << "droplets fly while held, approach " << approach;
        Up(held);
        Frames(2);
        EXPECT_FALSE(mist->activeInHierarchy()) << "the release stops the mist, approach " << approach;
        EXPECT_EQ(level->curStepIndex, kWateringStep) << "a short spray keeps the step";
    }
}

}  // namespace
}  // namespace levels_test
