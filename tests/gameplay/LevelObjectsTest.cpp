// The level-bound objects through the real frame loop with injected input, from small templates
// (tests/gameplay/fixtures/objects): mask groups sliding in and out, the wire plug's height band and
// socket distance, socket screws turned by the screwdriver's tip and their two counters, the repair
// screws and the screwdriver, the drain cover, the valve, stuffing bits and the door; and the list of
// gameplay types the checks read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ObjectsTest.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "gameplay/BaseScratch.h"
#include "gameplay/CleanObject.h"
#include "gameplay/DoorCtrl.h"
#include "gameplay/DrainCover.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/GameplayTemplateCheck.h"
#include "gameplay/LevelProbe.h"
#include "gameplay/MasksOb.h"
#include "gameplay/NhoiNhoi.h"
#include "gameplay/Screw.h"
#include "gameplay/Screwdriver.h"
#include "gameplay/StepType1.h"
#include "gameplay/Valve.h"

// A mask-group level's step list, as its template names it.
class MaskGroupTestLevel : public BaseCustomLv {
    TH_COMPONENT(MaskGroupTestLevel)
public:
    // The base's Fields runs first, so this level reads the common fields and then its own; a
    // template fills the vector through the name "steps".
    std::vector<StepType1> steps;
    void Fields(engine::FieldVisitor& v) override {
        BaseCustomLv::Fields(v);
        v.Field("steps", steps);
    }
};

// The repair level's side of the screws: the screw in hand and the screws done.
class ScrewRepairTestLevel : public BaseCustomLv, public ScrewRepairLevel {
    TH_COMPONENT(ScrewRepairTestLevel)
public:
    engine::Ref<Screw> curScrew;
    int done = 0;
    // A reference, not a copy: a pressed screw makes itself the one in hand by writing through it,
    // and the repair test then reads curScrew directly.
    engine::Ref<Screw>& CurScrew() override { return curScrew; }
    // A plain count with no guard of its own, so counting a screw once is left to Screw::Plug.
    void SubScrew() override { ++done; }
};

// The stove level's list of stuffing bits.
class StuffingTestLevel : public BaseCustomLv, public StuffingLevel {
    TH_COMPONENT(StuffingTestLevel)
public:
    std::vector<engine::Ref<NhoiNhoi>> liNhoi;
    // Handed out by reference because the bits change the list themselves: each one adds itself on
    // its first frame and takes itself off when swept away.
    std::vector<engine::Ref<NhoiNhoi>>& StuffingBits() override { return liNhoi; }
};

namespace gameplay_test {
namespace {

class LevelObjectsTest : public ObjectsTest {
protected:
    // The tests load or build the levels they play, so the base fixture's own level is switched
    // off before a frame runs. The cover and the valve are still given it through Init.
    LevelObjectsTest() { level->sceneObject()->SetActive(false); }
};

TEST_F(LevelObjectsTest, TheGameplayTypeListComesFromTheRegistryAndTheFixturesPassTheChecks) {
    const auto& names = GameplayComponents::Names();
    for (const char* expected :
         {"HoldObject", "HoldObjectToDisplay", "SprayDog", "SprayArea", "MasksOb", "MaskOb", "WirePlug", "ScrewLv13",
          "DrainCover", "Valve", "NhoiNhoi", "DoorCtrl", "Screw", "Screwdriver", "ScissorsTool", "ScissorsTool2",
          "CleanObjStaticImg", "CleanToolAirpod", "VacuumCleanTool", "TrashRotation", "ThrowAirpod",
          "MoveTrashToCabinet", "ArrangeFood", "CleanLv", "ArrangeOb", "TrashOb", "BaseTool", "AnimSpriteMask"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    // Every registered type declared in the gameplay folder is listed; the tests' own types are not.
    for (const std::string& name : engine::ComponentRegistry::Names()) {
        // Comparing the two answers for equality catches both directions: a gameplay type left off
        // the list, and a listed type whose origin is elsewhere.
        const bool listed = std::find(names.begin(), names.end(), name) != names.end();
        EXPECT_EQ(listed, GameplayComponents::IsGameplayOrigin(engine::ComponentRegistry::Origin(name))) << name;
    }
    for (const char* own : {"ObjectsTestLevel", "MaskGroupTestLevel", "SpriteRenderer", "Lv12LivingRoom"})
        EXPECT_EQ(std::find(names.begin(), names.end(), own), names.end()) << own;

    const auto report = GameplayTemplateCheck::CheckAll(kObjects);
    // The number of templates is pinned too, because a run that checked nothing would also give an
    // empty error list. It has to follow the fixtures that CheckAll counts.
    EXPECT_EQ(report.checked, 6);
    EXPECT_TRUE(report.errors.empty()) << engine::ToString(report.errors);
}

TEST_F(LevelObjectsTest, MaskGroupsLoadFromTheirStepsAndSlideInAndOut) {
    auto* lv = Load<MaskGroupTestLevel>("mask_groups");
    ASSERT_TRUE(lv);
    // This stops the test at once on a wrong count, since steps[0] and steps[1] are taken by
    // reference below.
    ASSERT_EQ(lv->steps.size(), 2u);
    auto* sink = Find<MasksOb>(lv, "Sink");
    auto* stove = Find<MasksOb>(lv, "Stove");
    const StepType1& wipe = lv->steps[0];
    const StepType1& change = lv->steps[1];
    EXPECT_EQ(wipe.stepType, StepType::Clean);
    // Pointers are compared, so the step has to refer to the very component in the loaded level
    // and not to an equal one.
    EXPECT_EQ(wipe.stepMasksOb.get(), sink);
    EXPECT_EQ(wipe.percentStepWin, 70);
    EXPECT_TRUE(wipe.notMoveInMasksOb);
    EXPECT_TRUE(wipe.stepTool);
    EXPECT_EQ(change.stepMasksOb.get(), stove);
    EXPECT_EQ(change.indexSpawnSprite, 2);
    EXPECT_EQ(change.percentStepWin, 80) << "the default goal";
    EXPECT_TRUE(change.BgChange);
    EXPECT_TRUE(change.notMoveOutMaskOb);
    EXPECT_TRUE(change.vfxEnd);
    EXPECT_TRUE(change.isSetLargeMask);
    ASSERT_EQ(stove->newMasks.size(), 2u);
    EXPECT_EQ(stove->newMasks[1]->maskSprite.Shared()->name(), sink->newMasks[0]->maskSpriteDisPlay.Shared()->name());
    EXPECT_TRUE(sink->newMasks[0]->disPlaySprRend);

    // The sink slides out and hides; the stove shows at once and slides in after its delay, depth kept.
    int sinkGone = 0, stoveIn = 0;
    // The target is a 2D point, so the group's own z survives the move. The false after the easing
    // is what hides the object at the end; the stove passes true and stays shown.
    sink->Move(sink->posDisAppear->position().xy(), 0.5f, 0, engine::Ease::Linear, false, [&] { ++sinkGone; });
    stove->Move(stove->posAppear->position().xy(), 0.5f, 0.25f, engine::Ease::OutQuad, true, [&] { ++stoveIn; });
    EXPECT_TRUE(stove->sceneObject()->activeSelf());
    // 0.2 s falls inside the stove's 0.25 s delay but also inside the sink's 0.5 s slide, so one
    // must not have moved yet while the other is on its way.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(stove->sceneObject()->position().x, 12) << "still waiting for its delay";
    EXPECT_LT(sink->sceneObject()->position().x, 0);
    EXPECT_TRUE(sink->sceneObject()->activeSelf()) << "hidden only at the end";
    // 0.9 s have now passed. The sink was due at 0.5 s and the stove at 0.25 + 0.5 = 0.75 s, so
    // both call-backs must have come, once each.
    Seconds(0.7);
    EXPECT_EQ(sinkGone, 1);
    EXPECT_EQ(stoveIn, 1);
    EXPECT_FALSE(sink->sceneObject()->activeSelf());
    EXPECT_TRUE(stove->sceneObject()->activeSelf());
    EXPECT_EQ(sink->sceneObject()->position(), (Vec3{-12, 2, 3}));
    EXPECT_EQ(stove->sceneObject()->position(), (Vec3{0, 2, 4}));

    // A second move replaces one still running: only its own call-back comes.
    stove->Move({5, 5}, 1, 0, engine::Ease::Linear, true, [&] { stoveIn += 10; });
    Seconds(0.3);
    stove->Move({0, 2}, 0.2f, 0, engine::Ease::Linear, true, [&] { ++stoveIn; });
    // The first move would have ended 1 s after its start; 0.3 + 1.2 = 1.5 s is past that, so a
    // call-back that survived the replacement would have fired by now.
    Seconds(1.2);
    // The count stood at 1. The second move adds 1 and gives 2; had the replaced move reported as
    // well, its 10 would make it 12.
    EXPECT_EQ(stoveIn, 2);
    EXPECT_EQ(stove->sceneObject()->position(), (Vec3{0, 2, 4}));
}

TEST_F(LevelObjectsTest, ThePlugMovesOnlyWithinItsHeightBandAndMeasuresItsSocketDistance) {
    auto* lv = Load("plug");
    ASSERT_TRUE(lv);
    WirePlug* plug = lv->wirePlug.get();
    ASSERT_TRUE(plug);
    // The permission to move comes from the level's running step, not from the plug, so the level
    // needs frames before the first press.
    Frames(2);
    EXPECT_TRUE(plug->canUse) << "the unplug step lets it move";
    Down({1, 2});
    EXPECT_TRUE(plug->plug->enabled());
    EXPECT_FALSE(plug->unPlug->enabled());
    struct Case {
        Vec2 pointer;
        float y;  // the plug's height after the move
    };
    // The order matters, because a refused move leaves the plug where the case before put it: 3.01
    // gives 3.0 only since the previous pointer was at 3.0, and -1.05 gives -1.0 for the same
    // reason.
    const Case cases[] = {
        {{1, 2.5f}, 2.5f},   {{1, 3.0f}, 3.0f},    // up to the top of the band, inclusive
        {{1, 3.01f}, 3.0f},  {{1, 4}, 3.0f},       // above it: stays at its last height
        {{3, 1}, 1.0f},                            // sideways: only the height follows, its x stays
        {{1, -1.0f}, -1.0f}, {{1, -1.05f}, -1.0f}, // the bottom, inclusive; below stays
    };
    for (const Case& c : cases) {
        MoveTo(c.pointer);
        EXPECT_NEAR(plug->sceneObject()->position().y, c.y, 1e-3f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_FLOAT_EQ(plug->sceneObject()->position().x, 1);
        EXPECT_FLOAT_EQ(plug->sceneObject()->position().z, 0);
    }
    // The plug goes back to height 0 before the release. With the socket at (1, 2) that makes the
    // distance 2, clearly over the limit.
    MoveTo({1, 0});
    Up({1, 0});
    EXPECT_NEAR(plug->distance, 2.0f, 1e-3f);
    // Let go 2 from the socket, farther than the level's 1.5: unplugged at its rest, and the plug step
    // that follows frees it again.
    EXPECT_FALSE(plug->Pluged);
    // The rest height of -1.5 is below the band's bottom of -1, where a drag cannot take the plug,
    // so the release itself must have put it there.
    EXPECT_EQ(plug->sceneObject()->position(), (Vec3{1, -1.5f, 0}));
    EXPECT_FALSE(plug->plug->enabled());
    EXPECT_TRUE(plug->unPlug->enabled());
    // The release has ended the unplug step. The rest of the test plays the next one, so it makes
    // no sense to go on without it.
    ASSERT_EQ(lv->curStepIndex, 1);
    EXPECT_TRUE(plug->canUse);

    // Pushed back, released 0.5 short of the socket: not close enough; then on it: plugged.
    Down({1, -1.5f});
    MoveTo({1, -1});
    MoveTo({1, 1.5f});
    Up({1, 1.5f});
    EXPECT_NEAR(plug->distance, 0.5f, 1e-3f);
    // A release short of the socket in this step neither locks the plug nor sends it back to its
    // rest: the next press picks it up at height 1.5, where it was let go.
    EXPECT_TRUE(plug->canUse);
    EXPECT_TRUE(plug->unPlug->enabled()) << "released unplugged, it shows the unplugged look";
    Down({1, 1.5f});
    MoveTo({1, 2});
    Up({1, 2});
    EXPECT_TRUE(plug->Pluged);
    EXPECT_FALSE(plug->canUse);
    EXPECT_TRUE(plug->plug->enabled());
    // The level gets two frames to notice the finished step before the win is looked for.
    Frames(2);
    EXPECT_TRUE(lv->IsWinShowing());
}

TEST_F(LevelObjectsTest, TheScrewdriversTipTurnsEachScrewOnceAndTheCountersDropAtTouchAndAfterTheTurn) {
    auto* lv = Load("screws");
    ASSERT_TRUE(lv);
    auto* driver = Find<Screwdriver>(lv, "Screwdriver");
    ASSERT_TRUE(driver);
    UntilUsable(driver);
    auto* anim = driver->sceneObject()->AddComponent<engine::Animator>();
    driver->Anim = anim;
    // Both counters start at the number of screws, but they drop at different moments. While a
    // screw is turning they differ by one, so they cannot stand in for each other.
    EXPECT_EQ(lv->numOfScrewed, 3);
    EXPECT_EQ(lv->numOfScrew, 3);
    ScrewLv13* first = lv->screws[0].get();

    // Grip at (2.5, -5.5), tip 1.2 above it: carry the tip onto the first screw at (-2, 1).
    const Vec2 grip = driver->sceneObject()->position().xy();
    Down(grip);
    EXPECT_EQ(driver->_animName, "default") << "its switches are the wiping tool's the other way round";
    EXPECT_EQ(driver->sceneObject()->localScale().x, driver->_pressScale.x);
    // The tip, not the grip, has to meet the screw. The tip is 1.2 above the grip, so the grip
    // goes to y = 1 - 1.2 = -0.2.
    const Vec2 onFirst{-2, 1 - 1.2f};
    // The way is cut into ten moves to carry the tip along like a real drag. Counting from 1 to 10
    // makes the last factor exactly 1, so the grip ends on the target.
    for (int i = 1; i <= 10; ++i) MoveTo(Vec2::Lerp(grip, onFirst, i / 10.0f));
    Frames(2);  // the physics step of the next frame sees the tip on it
    EXPECT_FALSE(first->canUse);
    EXPECT_EQ(lv->numOfScrewed, 2) << "lowered at the touch";
    EXPECT_EQ(lv->numOfScrew, 3) << "lowered only when the turn and the slide are over";
    EXPECT_EQ(Played(AudioClipId::UnScrewing), 1);
    // Off and on again during its turn: it turns once.
    MoveTo(onFirst + Vec2{0, 1});
    // A physics step has to see the tip away from the screw before it returns; without these
    // frames there would be no second touch to ignore.
    Frames(2);
    MoveTo(onFirst);
    Frames(2);
    EXPECT_EQ(lv->numOfScrewed, 2);
    EXPECT_EQ(Played(AudioClipId::UnScrewing), 1);
    MoveTo(onFirst + Vec2{0, -1.5f});  // clear of the other screws
    // The two waits close in on the end of the movement: the slower counter still reads 3 after
    // 1.7 s and has dropped after another 0.4 s.
    Seconds(1.7);
    EXPECT_EQ(lv->numOfScrew, 3);
    Seconds(0.4);
    EXPECT_EQ(lv->numOfScrew, 2);
    EXPECT_FALSE(first->isAssemble);
    EXPECT_NEAR(first->sceneObject()->localPosition().x, -1.5f, 1e-3f);
    // The angle is kept as the full sum of the turning, 1080 degrees or three turns, and is not
    // wrapped back to 0.
    EXPECT_NEAR(first->sceneObject()->localRotation(), 1080, 1e-2f);
    EXPECT_NEAR(first->sceneObject()->localScale().x, 1.2f, 1e-4f);
    Up(onFirst + Vec2{0, -1.5f});
    EXPECT_EQ(driver->_animName, "using");
    EXPECT_EQ(driver->sceneObject()->localScale().x, driver->_defaultScale.x);

    // Screwed back: it returns to its hole at once in size, then turns in and shrinks.
    first->canUse = true;
    // A touched screw is locked, and the turn out leaves it so; the line above gives the
    // permission back before the screw is asked to turn in.
    first->Screw();
    EXPECT_EQ(lv->numOfScrewed, 1);
    EXPECT_NEAR(first->sceneObject()->localScale().x, 1.2f, 1e-4f);
    Seconds(2.1);
    EXPECT_TRUE(first->isAssemble);
    // Both counters go down on the way in as well: 3 to 2 for the turn out, then 2 to 1 for the
    // turn in. They therefore count turns, not screws that are out.
    EXPECT_EQ(lv->numOfScrew, 1);
    EXPECT_EQ(first->sceneObject()->position().xy(), (Vec2{-2, 1}));
    EXPECT_NEAR(first->sceneObject()->localScale().x, 1, 1e-4f);
    EXPECT_EQ(Played(AudioClipId::UnScrewing), 2) << "the turn in sounds once it is back in its hole";
}

TEST_F(LevelObjectsTest, RepairScrewsAreDraggedAtTheirOwnDepthOnlyOnceActiveAndCountOncePutBack) {
    auto* lv = engine::SceneObject::Create("Repair")->AddComponent<ScrewRepairTestLevel>();
    auto* hole = Marker("Hole", {0, 0, -2});
    auto* o = engine::SceneObject::Create("Screw");
    o->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* screw = o->AddComponent<Screw>();
    screw->startPos = hole;
    // The screw takes its place from startPos in its first frame, so the hole has to be assigned
    // before this one.
    Frame();
    EXPECT_EQ(o->position(), (Vec3{0, 0, -2})) << "it starts in its hole";

    screw->Disassemble(lv);
    EXPECT_EQ(Played(AudioClipId::UnScrewing), 1);
    Seconds(0.8);
    // The sideways shift is known only to lie between kAsideMin and kAsideMax, so the presses
    // below aim at the value read here.
    const float aside = o->localPosition().x;
    EXPECT_GE(aside, Screw::kAsideMin);
    EXPECT_LE(aside, Screw::kAsideMax);
    EXPECT_NEAR(o->localRotation(), 180, 1e-3f);

    // Not yet draggable: a press neither moves it nor makes it the screw in hand; nor does Plug count.
    Drag({aside, 0}, {3, 3}, 4);
    EXPECT_FALSE(lv->curScrew);
    EXPECT_FLOAT_EQ(o->position().x, aside);
    screw->Plug();
    EXPECT_EQ(lv->done, 0);
    EXPECT_FALSE(screw->isPlug);

    screw->ActiveScrew();
    // The press lands 0.1 above the centre, well inside the 0.5 box. That offset is not kept: the
    // next move puts the screw's centre exactly on the pointer.
    Down({aside, 0.1f});
    EXPECT_EQ(lv->curScrew.get(), screw);
    EXPECT_NEAR(o->localScale().x, 1.2f, 1e-4f);
    MoveTo({2, 3});
    EXPECT_EQ(o->position(), (Vec3{2, 3, -2})) << "it follows the pointer at its own depth";
    MoveTo({0.05f, -0.05f});
    Up({0.05f, -0.05f});
    EXPECT_NEAR(o->localScale().x, 1, 1e-4f);
    // Close is enough: the release is 0.05 off on both axes, about 0.07 from the hole, and already
    // counts as done. The exact place comes later, from Plug.
    EXPECT_TRUE(screw->IsDone());
    // The first call counts the screw and ends its active state; the second finds it inactive and
    // must not reach SubScrew again.
    screw->Plug();
    screw->Plug();
    EXPECT_EQ(lv->done, 1) << "counted once";
    EXPECT_FALSE(screw->isActive);
    // Plug does not have to place the screw at once, so the test gives it 0.2 s and then compares
    // all three coordinates, depth included.
    Seconds(0.2);
    EXPECT_EQ(o->position(), hole->position());
    EXPECT_GE(Played(AudioClipId::ArrangeItem), 2);
}

TEST_F(LevelObjectsTest, TheCoverValveStuffingAndDoorFollowTheirLevelsPermissions) {
    auto* fixture = engine::SceneObject::Create("Objects");
    // Each piece gets a collider of its own, because presses and touches reach it through that.
    // The box spans 0.3 to each side, so the pieces below do not overlap by accident.
    auto piece = [&](const char* name, Vec2 at) {
        auto* o = engine::SceneObject::Create(name, fixture);
        o->SetPosition({at, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
        return o;
    };
    auto* cover = piece("Cover", {-2, 0})->AddComponent<DrainCover>();
    cover->posDefault = Marker("CoverOn", {-2, 0, 0});
    cover->posMOve = Marker("CoverAway", {-2, 3, 0});
    cover->isAssemble = true;
    cover->Init(level);
    Down({-2, 0});
    EXPECT_NEAR(cover->sceneObject()->localScale().x, 1.2f, 1e-4f);
    // A press and release on the spot is enough: the cover travels by itself, and isAssemble
    // decides between its two places. The 3 units take 0.3 s, inside the 0.4 s waited.
    Up({-2, 0});
    EXPECT_FALSE(cover->canUse);
    EXPECT_FALSE(cover->isAssemble) << "off after the move away";
    Seconds(0.4);
    EXPECT_NEAR(cover->sceneObject()->position().y, 3, 1e-3f) << "3 units at 10 per second";
    Drag({-2, 3}, {-2, 3}, 1);  // locked until the level lets it move again
    Seconds(0.4);
    EXPECT_NEAR(cover->sceneObject()->position().y, 3, 1e-3f);
    cover->canUse = true;
    Drag({-2, 3}, {-2, 3}, 1);
    Seconds(0.4);
    EXPECT_NEAR(cover->sceneObject()->position().y, 0, 1e-3f);
    EXPECT_TRUE(cover->isAssemble);

    auto* valve = piece("Valve", {2, 0})->AddComponent<Valve>();
    valve->water = engine::SceneObject::Create("Water", fixture);
    // The water is hidden by hand first, so that finding it shown later can only be the valve's
    // work.
    valve->water->SetActive(false);
    valve->Init(level);
    Drag({2, 0}, {2, 0}, 1);
    EXPECT_TRUE(valve->isUnlock);
    Seconds(0.8);
    EXPECT_FALSE(valve->water->activeSelf()) << "the water shows when the 1-s turn is over";
    Seconds(0.3);
    EXPECT_TRUE(valve->water->activeSelf());
    EXPECT_NEAR(valve->sceneObject()->localRotation(), 120, 1e-3f);
    // The clicks are read after the first turn, so the comparison does not depend on how many
    // sounds that turn made.
    const int clicks = Played(AudioClipId::ClickTrash);
    Drag({2, 0}, {2, 0}, 1);  // a second release does nothing
    EXPECT_EQ(Played(AudioClipId::ClickTrash), clicks);
    EXPECT_NEAR(valve->sceneObject()->localScale().x, 1, 1e-4f);

    auto* stove = engine::SceneObject::Create("Stove")->AddComponent<StuffingTestLevel>();
    std::vector<NhoiNhoi*> bits;
    for (float x : {-1.0f, 1.0f}) {
        auto* bit = piece("Bit", {x, -4})->AddComponent<NhoiNhoi>();
        bit->sceneObject()->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        // The level must be set before the bit's first frame, when the bit uses it to put itself
        // on the list.
        bit->_lvDemo3 = stove;
        bits.push_back(bit);
    }
    Frame();
    EXPECT_EQ(stove->liNhoi.size(), 2u) << "each bit is on the list from its first frame";
    // The name decides here: a bit reacts to an object called "Clean". It waits at x = -5, clear
    // of both bits, until the broom has been shown to have no effect on the bit it covers.
    auto* sweeper = piece("Clean", {-5, -4});
    auto* other = piece("Broom", {1, -4});  // any other name leaves it
    (void)other;
    Frames(2);
    EXPECT_TRUE(bits[1]->sceneObject()->activeSelf());
    sweeper->SetPosition({-1, -4, 0});
    Frames(2);
    EXPECT_FALSE(bits[0]->sceneObject()->activeSelf());
    ASSERT_EQ(stove->liNhoi.size(), 1u);
    EXPECT_EQ(stove->liNhoi[0].get(), bits[1]);

    auto* door = engine::SceneObject::Create("Door", fixture);
    auto* closed = engine::SceneObject::Create("Closed", door)->AddComponent<engine::SpriteRenderer>();
    auto* open = engine::SceneObject::Create("Open", door)->AddComponent<engine::SpriteRenderer>();
    // The door is switched off while it is put together, so that its start-up sees both pictures
    // and the final position. Started earlier, it would record another origin than (0, 7).
    door->SetActive(false);
    auto* ctrl = door->AddComponent<DoorCtrl>();
    ctrl->imgDoorClose = closed;
    ctrl->imgDoorOpen = open;
    door->SetPosition({0, 7, 0});
    door->SetActive(true);
    EXPECT_EQ(ctrl->state, 0);
    EXPECT_EQ(ctrl->_posOrigin, (Vec2{0, 7}));
    EXPECT_TRUE(closed->enabled());
    EXPECT_FALSE(open->enabled());
    ctrl->OpenDoor();
    EXPECT_EQ(ctrl->state, 1);
    EXPECT_TRUE(open->enabled());
    EXPECT_FALSE(closed->enabled());
    ctrl->SwitchClean();
    EXPECT_EQ(ctrl->state, 2);
    ctrl->CloseDoor();
    // A door closed after cleaning is in state 3, not back in 0. Both show the closed picture, so
    // the picture alone does not tell them apart.
    EXPECT_EQ(ctrl->state, 3);
    EXPECT_TRUE(closed->enabled());
}

TEST_F(LevelObjectsTest, ObjectsMissingWhatTheyNeedAreLoadErrorsNamingTheField) {
    // The broken template is looked up from the folder above kObjects, which keeps it out of the
    // run over kObjects that expects no errors.
    engine::Template::ScopedRoot fixtures{kObjects.parent_path()};
    const auto errors = GameplayTemplateCheck::CheckTemplate("bad_objects");
    const std::pair<const char*, const char*> expected[] = {
        {"BadObjects/Nozzle", "VacuumCleanTool.level"},   {"BadObjects/Bit", "NhoiNhoi._lvDemo3"},
        {"BadObjects/Screw", "Screw.startPos"},           {"BadObjects/SocketScrew", "ScrewLv13.posCorrect"},
        {"BadObjects/Cover", "DrainCover.posMOve"},       {"BadObjects/Clipper", "ScissorsTool2._spriteMask"},
        {"BadObjects/Plug", "WirePlug.posUnPluged"},
    };
    // The equal count together with the search below means these errors and no others, in whatever
    // order the check reports them.
    EXPECT_EQ(errors.size(), std::size(expected)) << engine::ToString(errors);
    for (const auto& [object, field] : expected)
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const engine::TemplateError& e) {
            return e.file == "bad_objects.json" && e.object == object && e.field == field;
        })) << object << " " << field << "\n" << engine::ToString(errors);
}

TEST(BaseScratchTest, ReadsAndClearsOnlyInsideItsArray) {
    BaseScratch none;
    // An index outside the array reads as a default colour, and with no pixels even 0 is outside.
    EXPECT_EQ(none.Pixel(0), (engine::Color32{}));
    none.ClearAlpha(0);
    BaseScratch scratch({{10, 20, 30, 255}, {1, 2, 3, 200}});
    struct Case {
        int index;
        engine::Color32 read;
    };
    for (const Case& c : {Case{0, {10, 20, 30, 255}}, Case{1, {1, 2, 3, 200}}, Case{2, {}}, Case{-1, {}}})
        EXPECT_EQ(scratch.Pixel(c.index), c.read) << c.index;
    // Of the three indices only 1 is inside the two-pixel array. It loses its alpha and keeps its
    // colour; -1 and 2 must leave both pixels alone.
    for (int index : {-1, 1, 2}) scratch.ClearAlpha(index);
    EXPECT_EQ(scratch.Pixel(0).a, 255);
    EXPECT_EQ(scratch.Pixel(1), (engine::Color32{1, 2, 3, 0}));
}

}  // namespace
}  // namespace gameplay_test
