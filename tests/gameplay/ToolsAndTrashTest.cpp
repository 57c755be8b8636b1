// Scissors, the cleaning tool variants, the vacuum nozzle and the trash and food variants through the
// real frame loop with injected input, partly from the small templates of tests/gameplay/fixtures/objects;
// and the built-in player winning each of those templates through injected input only.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ObjectsTest.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Template.h"
#include "gameplay/AnimSpriteMask.h"
#include "gameplay/ArrangeFood.h"
#include "gameplay/CleanObjStaticImg.h"
#include "gameplay/CleanToolAirpod.h"
#include "gameplay/MoveTrashToCabinet.h"
#include "gameplay/ScissorsTool.h"
#include "gameplay/ScissorsTool2.h"
#include "gameplay/ThrowAirpod.h"
#include "gameplay/TrashRotation.h"
#include "gameplay/VacuumCleanTool.h"
#include "tools/autoplay/Autoplayer.h"

namespace gameplay_test {
namespace {

// Presses, drags and releases tools, trash and food with injected pointer events, then compares
// fields, positions, sounds and log text with the values each kind should give. Tests either load
// a fixture level and look its objects up by name, or build objects by hand, set their fields and
// call Init against the shared level. The pointer stays down between a Down and its Up, so the
// moves of a test build on each other and their order matters. Waits are chosen to fall just
// before or after a delay in the tested object, so changing a duration there means revisiting the
// numbers here.
class ToolsAndTrashTest : public ObjectsTest {
protected:
    // Moves the held pointer in short steps, letting a physics step see each place.
    void Glide(Vec2 from, Vec2 to, int steps = 10) {
        // Counts from 1 so the start is not visited again and the last step lands exactly on the
        // target. With from x 0, to x 2 and 10 steps the pointer stops at 0.2, 0.4 and so on up to
        // 2. The frame after each stop matters: one long jump could pass over a collider without
        // any contact.
        for (int i = 1; i <= steps; ++i) {
            MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            Frame();
        }
    }
    template <class T>
    T* Piece(const char* name, Vec2 at, Vec2 size = {0.6f, 0.6f}) {
        // The collider and the renderer go on before T, so both exist by the time T is added. Init
        // is left to the caller, who first sets the fields that kind needs.
        auto* o = engine::SceneObject::Create(name);
        o->SetPosition({at, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        o->AddComponent<engine::SpriteRenderer>();
        return o->AddComponent<T>();
    }
};

TEST_F(ToolsAndTrashTest, ScissorsCutOnePiecePerPauseAndEachPieceOnce) {
    ObjectsTestLevel* lv = Load("fabric");
    ASSERT_TRUE(lv);
    auto* scissors = Find<ScissorsTool>(lv, "Scissors");
    UntilUsable(scissors);
    engine::SceneObject* first = lv->sceneObject()->Find("Fabric0");
    engine::SceneObject* third = lv->sceneObject()->Find("Fabric2");
    // A piece without a rigid body: counted, neither flung nor hidden.
    auto* loose = engine::SceneObject::Create("Loose", lv->sceneObject());
    loose->SetTag(ScissorsTool::kFabricTag);
    loose->SetPosition({-2, -2, 0});
    auto* looseBox = loose->AddComponent<engine::BoxCollider2D>();
    looseBox->SetSize({0.5f, 0.5f});
    looseBox->SetIsTrigger(true);
    EXPECT_EQ(lv->sumOfActiveFabric, 4);

    engine::log::ScopedCapture log;
    // Read only after UntilUsable, when the tool can be picked up, so that the press lands on it
    // where it really lies.
    const Vec2 rest = scissors->sceneObject()->position().xy();
    Down(rest);
    Glide(rest, {-2, 2}, 12);
    EXPECT_EQ(lv->sumOfActiveFabric, 3);
    EXPECT_TRUE(scissors->isCutting);
    EXPECT_FALSE(scissors->_boxCollider2D->isTrigger()) << "no trigger during the cut's pause";
    EXPECT_TRUE(log.Contains("force= "));
    auto* body = first->GetComponent<engine::Rigidbody2D>();
    EXPECT_LT(body->velocity().y, -5.0f) << "flung down by 30 times the curve";
    // Sideways speed and spin are checked as ranges, not as exact values; only the downward fling
    // has a minimum speed.
    EXPECT_LE(std::fabs(body->velocity().x), 1.0f);
    EXPECT_LE(std::fabs(body->angularVelocity()), 300.0f);

    // Straight on to the next piece, inside the pause: it is not cut, however long the tool stays.
    Glide({-2, 2}, {1, 2}, 5);
    // Half a second outlasts the pause, so the scissors are ready and a trigger again while they
    // rest on the third piece. The count still stays at 3: contact that began during the pause
    // does not turn into a cut when the pause ends.
    Seconds(0.5);
    EXPECT_FALSE(scissors->isCutting);
    EXPECT_TRUE(scissors->_boxCollider2D->isTrigger());
    EXPECT_EQ(lv->sumOfActiveFabric, 3);
    EXPECT_TRUE(third->activeSelf());
    // Off and on again: now it is cut.
    Glide({1, 2}, {1, 0.5f}, 3);
    // Coming back from 1.5 units below makes a fresh contact, and this one cuts: 3 becomes 2.
    Glide({1, 0.5f}, {1, 2}, 3);
    EXPECT_EQ(lv->sumOfActiveFabric, 2);
    // The hiding delay runs from each piece's own cut, so 1.1 s after the second cut both pieces
    // are gone.
    Seconds(1.1);
    EXPECT_FALSE(first->activeSelf()) << "hidden 1 s after its cut";
    EXPECT_FALSE(third->activeSelf());

    // The loose piece: cut once; touched again after the pause it is ignored.
    Glide({1, 2}, {-2, -2}, 12);
    EXPECT_EQ(lv->sumOfActiveFabric, 1);
    // Lets the pause of the last cut run out first. The next touch is then refused because this
    // piece has already been cut, and not because the scissors are still busy.
    Seconds(0.4);
    Glide({-2, -2}, {-2, -1}, 3);
    Glide({-2, -1}, {-2, -2}, 3);
    EXPECT_EQ(lv->sumOfActiveFabric, 1);
    // Longer than the 1 s after which the other two pieces were hidden, so a loose piece that is
    // still active here is one that stays.
    Seconds(1.2);
    EXPECT_TRUE(loose->activeSelf());
    // The two fabric pieces and the loose one make three cuts, which agrees with the count falling
    // from 4 to 1. The second touch of the loose piece added nothing.
    EXPECT_EQ(scissors->CutCount(), 3u);
    Up({-2, -2});
}

// Builds the mask, the effect and the clipper by hand, then compares the number of visible effect
// copies while the clipper erases with the number after it moves over bare ground.
TEST_F(ToolsAndTrashTest, HairScissorsDropAnEffectOnlyWhileTheMaskIsErased) {
    auto* maskObject = engine::SceneObject::Create("Hair");
    maskObject->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    maskObject->AddComponent<engine::SpriteMask>();
    auto* mask = maskObject->AddComponent<AnimSpriteMask>();
    mask->spriteMask = maskObject->GetComponent<engine::SpriteMask>();
    mask->Init(level, SpriteOf(SolidTexture(300, 300)));

    auto* effect = engine::SceneObject::Create("CutFx");
    auto* fx = effect->AddComponent<engine::ParticleEmitter>();
    auto* holder = engine::SceneObject::Create("Effects");
    // The original effect is hidden; what the test counts are the copies the clipper's pool makes
    // of it.
    effect->SetActive(false);
    auto* tool = engine::SceneObject::Create("Clipper");
    // The tool stays inactive while its component and fields are added, so whatever runs on
    // activation already finds the effect, the holder and the mask in place.
    tool->SetActive(false);
    tool->SetPosition({0, -4, -1});
    tool->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
    auto* clipper = tool->AddComponent<ScissorsTool2>();
    clipper->vfxCut = fx;
    clipper->holder = holder;
    clipper->_spriteMask = mask;
    clipper->audioId = AudioClipId::Scraper;
    tool->SetActive(true);
    clipper->Init(level, true);
    level->curStepToolOb = clipper;
    EXPECT_EQ(clipper->miniPool.copies().size(), static_cast<size_t>(ScissorsTool2::kPoolSize));
    auto shown = [&] {
        int n = 0;
        // Adds 1 for each copy that exists and is active, and 0 for the others. The null test
        // comes first so that a copy that is gone is never dereferenced.
        for (const auto& copy : clipper->miniPool.copies()) n += copy && copy->gameObject()->activeSelf();
        return n;
    };

    engine::log::ScopedCapture log;
    Down({0, -4});
    EXPECT_NEAR(tool->localScale().x, 1.2f, 1e-4f);
    Glide({0, -4}, {-1, 0}, 8);  // onto the hair: the first erasing frame drops one at once
    EXPECT_GE(shown(), 1);
    // Three sweeps from left to right at y 0, -0.3 and -0.6, sixty frames in all. Each sweep moves
    // onto hair the one before did not fully cover, so erasing goes on long enough for several
    // drops. The last one ends at (1, -0.6), where the next movement starts.
    for (int pass = 0; pass < 3; ++pass) Glide({-1, 0 - 0.3f * pass}, {1, 0 - 0.3f * pass}, 20);
    const int whileErasing = shown();
    EXPECT_GE(whileErasing, 3) << "one about every 0.2 s of erasing";
    EXPECT_TRUE(log.Contains("CutHair"));
    // Back and forth over what is already erased: nothing more is erased, nothing is dropped.
    for (int pass = 0; pass < 2; ++pass) {
        // Both directions keep to y -0.6, the line of the last sweep, so these eighty frames hold
        // the tool down over the mask without finding a pixel left to erase.
        Glide({1, -0.6f}, {-1, -0.6f}, 20);
        Glide({-1, -0.6f}, {1, -0.6f}, 20);
    }
    // Only active copies are counted, so an exact match also needs the copies dropped earlier to
    // be still showing.
    EXPECT_EQ(shown(), whileErasing);
    Up({1, -0.6f});
    EXPECT_NEAR(tool->localScale().x, 1, 1e-4f);
    EXPECT_FLOAT_EQ(clipper->timer, 0.5f);
}

// Covers two cleaning tools in turn: one whose image is left behind while the tool is dragged, and
// one that shows dirt in step with the cleaning done and tilts while held.
TEST_F(ToolsAndTrashTest, TheStaticImageRestsWhereTheToolLastArrivedAndTheEarphoneToolShowsItsDirt) {
    auto* tool = engine::SceneObject::Create("Brush");
    tool->SetPosition({0, -8, -1});
    tool->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
    // Created before the image so that it is the tool's first child; swapping the two would make
    // the image the one that grows on a press.
    auto* body = engine::SceneObject::Create("Body", tool);
    auto* image = engine::SceneObject::Create("Image", tool);
    image->SetLocalPosition({0.5f, 0.5f, 0});
    auto* brush = tool->AddComponent<CleanObjStaticImg>();
    brush->objStatic = image;
    brush->Init(level, true);
    level->curStepToolOb = brush;
    // The way is 4 units at speed 10, about 0.4 s, so the half second below lets the tool arrive.
    brush->MoveWithSpeed(Marker("From", {0, -8, -1}), Marker("To", {0, -4, -1}), 10);
    EXPECT_TRUE(brush->_canUse) << "usable while it moves";
    Seconds(0.5);
    // The stored place is the arrival point plus the image's local offset: (0, -4, -1) plus (0.5,
    // 0.5, 0) gives (0.5, -3.5, -1). A value taken at the start of the move would have y -7.5.
    EXPECT_EQ(brush->initPosObjStatic, (Vec3{0.5f, -3.5f, -1}));

    Down({0, -4});
    EXPECT_EQ(body->localScale().x, brush->_pressScale.x) << "its first child is the one that grows";
    Glide({0, -4}, {2, 1}, 6);
    // While the tool is held the image is taken out from under it; as a child it would be carried
    // along.
    EXPECT_NE(image->parent(), tool);
    EXPECT_EQ(image->position(), (Vec3{0.5f, -3.5f, -1})) << "wherever the tool goes";
    Up({2, 1});
    EXPECT_EQ(image->parent(), tool);
    // The image is a child again but keeps its resting place. Had it followed the tool to the
    // release point it would be at (2.5, 1.5).
    EXPECT_EQ(image->position(), (Vec3{0.5f, -3.5f, -1}));
    EXPECT_EQ(body->localScale().x, brush->_defaultScale.x);

    auto* pod = engine::SceneObject::Create("Pod");
    pod->SetPosition({3, -4, -1});
    pod->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
    auto* dirtObject = engine::SceneObject::Create("Dirt", pod);
    auto* airpod = pod->AddComponent<CleanToolAirpod>();
    airpod->sprRend = pod->AddComponent<engine::SpriteRenderer>();
    airpod->toolDirty = dirtObject->AddComponent<engine::SpriteRenderer>();
    airpod->rotationZ = 25;
    airpod->Init(level, false);  // not usable: it still tilts when pressed
    Frame();
    EXPECT_EQ(airpod->toolDirty->color.a, 0);
    struct Case {
        float erased, goal, alpha;
    };
    // Alpha is the erased amount over the goal, held at 1: 40 of 80 gives 0.5, and 95 of 80, which
    // is about 1.19, gives 1. A goal of 0 counts as reached and gives 1 instead of a division by
    // zero.
    for (const Case c : {Case{0, 80, 0}, Case{40, 80, 0.5f}, Case{80, 80, 1}, Case{95, 80, 1}, Case{10, 0, 1}}) {
        airpod->UpdateDirtyTool(c.erased, c.goal);
        EXPECT_NEAR(airpod->toolDirty->color.a, c.alpha, 1e-5f) << c.erased << " of " << c.goal;
        // Red stays at 1, so the dirt fades in through its alpha and is not darkened.
        EXPECT_EQ(airpod->toolDirty->color.r, 1);
    }
    Down({3, -4});
    // Long enough for the tilt to finish. The release below gets the same time to turn back to 0.
    Seconds(0.6);
    EXPECT_NEAR(pod->localRotation(), 25, 1e-3f);
    EXPECT_EQ(airpod->sprRend->sortingOrder, CleanToolAirpod::kHeldOrder);
    Up({3, -4});
    Seconds(0.6);
    EXPECT_NEAR(pod->localRotation(), 0, 1e-3f);
    EXPECT_EQ(airpod->sprRend->sortingOrder, CleanToolAirpod::kRestOrder);
}

// Steers the nozzle, not the grip, onto the crumb, so the pointer targets lie below the places
// meant to be cleaned.
TEST_F(ToolsAndTrashTest, TheVacuumNozzleTakesEachTrashVacuumPieceOnce) {
    ObjectsTestLevel* lv = Load("vacuum");
    ASSERT_TRUE(lv);
    auto* vacuum = Find<BaseTool>(lv, "Vacuum");
    UntilUsable(vacuum);
    EXPECT_EQ(lv->numOfActiveVacuum, 4);
    engine::log::ScopedCapture log;
    // The nozzle sits 1.0 above the grip (1.2 once it is held and grown).
    const Vec2 grip = vacuum->sceneObject()->position().xy();
    Down(grip);
    const Vec2 firstCrumb{-3, 0};
    // The grip ends at (-3, -1.2), which puts the grown nozzle, 1.2 higher, right on the crumb at
    // (-3, 0).
    Glide(grip, firstCrumb - Vec2{0, 1.2f}, 12);
    EXPECT_EQ(lv->numOfActiveVacuum, 3);
    EXPECT_FALSE(lv->sceneObject()->Find("Crumb0")->activeSelf());
    EXPECT_TRUE(log.Contains("trigger trash vacuum"));
    // Over its place again and over the leaf, which is no vacuum piece: nothing more is counted.
    Glide(firstCrumb - Vec2{0, 1.2f}, firstCrumb - Vec2{0, 0.2f}, 4);
    // The step before raised the nozzle a whole unit off the spot, so this is a second arrival
    // there. The crumb is already hidden and is not counted again.
    Glide(firstCrumb - Vec2{0, 0.2f}, firstCrumb - Vec2{0, 1.2f}, 4);
    // With the grip at (0, -2.2) the nozzle reaches (0, -1). The leaf has to stay visible and the
    // count has to stay at 3.
    Glide(firstCrumb - Vec2{0, 1.2f}, Vec2{0, -2.2f}, 8);
    EXPECT_EQ(lv->numOfActiveVacuum, 3);
    EXPECT_TRUE(lv->sceneObject()->Find("Leaf")->activeSelf());
    Up({0, -2.2f});
}

// Takes three kinds of trash in turn, placed three units apart or more so that a press reaches
// just the one meant.
TEST_F(ToolsAndTrashTest, RotatingEarphoneAndCabinetTrashMoveAsTheirKindsDo) {
    auto* bottle = Piece<TrashRotation>("Bottle", {-3, 0});
    bottle->rotationZ = 30;
    bottle->Init(level);
    bottle->_canUse = false;  // a refused press still tilts it
    Down({-3, 0});
    EXPECT_FALSE(bottle->isDragging);
    Seconds(0.3);
    EXPECT_NEAR(bottle->sceneObject()->localRotation(), 30, 1e-3f);
    Up({-3, 0});
    Seconds(0.3);
    EXPECT_NEAR(bottle->sceneObject()->localRotation(), 0, 1e-3f);

    auto* pod = Piece<ThrowAirpod>("Earphone", {0, 0});
    pod->Init(level);
    // Grabbed 0.1 above its centre, the earphone keeps that offset while it follows: a pointer at
    // y 0.6 puts it at 0.5.
    Down({0, 0.1f});
    EXPECT_NEAR(pod->startMousePos.y, 0.1f, 1e-5f);
    struct Case {
        Vec2 pointer;
        Vec2 at;  // where the earphone is after the move
    };
    // The rows are one continuous drag, so a refused move leaves the earphone where the row before
    // put it. The last row also shows that the band is measured from the press at x 0: -0.3 is 0.3
    // from there, but 0.5 from the earphone at 0.2.
    const Case cases[] = {
        {{0.2f, 0.6f}, {0.2f, 0.5f}},  // up, and within 0.4 sideways: it follows at the grab offset
        {{0.6f, 1.0f}, {0.2f, 0.5f}},  // more than 0.4 sideways: it stays
        {{0, -0.5f}, {0.2f, 0.5f}},    // down: it stays
        {{-0.3f, 1.5f}, {-0.3f, 1.4f}}, // back inside the band: it follows again
    };
    for (const Case& c : cases) {
        MoveTo(c.pointer);
        EXPECT_NEAR(pod->sceneObject()->position().x, c.at.x, 1e-4f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(pod->sceneObject()->position().y, c.at.y, 1e-4f) << c.pointer.x << "," << c.pointer.y;
    }
    Up({-0.3f, 1.5f});
    // Counted before the call, because what matters is that Throw1 adds no sound, whatever was
    // played earlier in the test.
    const int throws = Played(AudioClipId::ThrowTrash);
    pod->Throw1();
    EXPECT_FALSE(pod->sceneObject()->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(pod->sceneObject()->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "TrashOb");
    EXPECT_EQ(pod->sceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 100);
    // The flight takes 1 s and starts from where the drag left the earphone, so y 1.4 becomes
    // 11.4.
    Seconds(1.1);
    EXPECT_NEAR(pod->sceneObject()->position().y, 11.4f, 1e-3f) << "10 units up in 1 s";
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), throws) << "silently";
    EXPECT_FALSE(pod->_canUse);

    // Dragged onto the right edge of the screen (x 5.4), the box stops there and is let go. (The
    // pointer itself cannot go beyond: off the screen it is released at the edge.)
    auto* box = Piece<MoveTrashToCabinet>("Box", {3, -3});
    box->Init(level);
    Down({3, -3});
    MoveTo({4.5f, -3});
    EXPECT_TRUE(box->isDragging);
    // Injected directly in screen pixels, so that x is exactly the screen width; y is taken from
    // the same height in the world as the rest of the drag.
    world.input().InjectPointerMove({engine::Camera::kScreenWidth, Screen({0, -3}).y});
    Frame();
    EXPECT_FALSE(box->isDragging);
    EXPECT_NEAR(box->sceneObject()->position().x, 5.4f, 1e-3f);
    // The pointer is still down but the box was let go at the edge, so moving back does not pick
    // it up; that takes a new press.
    MoveTo({2, -3});
    EXPECT_NEAR(box->sceneObject()->position().x, 5.4f, 1e-3f) << "pressed again to go on";
    Up({2, -3});
    Down({5.3f, -3});
    // The new press was 0.1 left of the box's centre at 5.4. That offset is kept, so a pointer at
    // x 4 puts the box at 4.1.
    MoveTo({4, -2});
    EXPECT_TRUE(box->isDragging);
    EXPECT_NEAR(box->sceneObject()->position().x, 4.1f, 1e-3f);
    Up({4, -2});
    box->Throw();
    EXPECT_EQ(box->sceneObject()->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              engine::MaskInteraction::VisibleOutsideMask);
    Seconds(0.4);
    EXPECT_FALSE(box->sceneObject()->activeSelf());
}

// Follows one piece of food from its start through press, release and placing, then tries a second
// piece that lies just too far away.
TEST_F(ToolsAndTrashTest, FoodLocksOnItsPlaceWithinOneUnitOnEachAxis) {
    auto* slot = Marker("Place", {0, 4, 0});
    auto* food = Piece<ArrangeFood>("Bread", {0, -2});
    food->correctPos = slot;
    food->rotationZ = 20;
    food->spMouseDown.Set("spr:down", SpriteOf(SolidTexture(20, 20)));
    food->spMouseUp.Set("spr:up", SpriteOf(SolidTexture(30, 30)));
    auto* look = food->sceneObject()->GetComponent<engine::SpriteRenderer>();
    look->sortingOrder = 7;
    food->Init(level);
    Frame();
    // The order given before Init is remembered, since the press raises it to 100 and the release
    // has to bring 7 back.
    EXPECT_EQ(food->_sortOd, 7);
    EXPECT_EQ(food->sceneObject()->position().y, -2) << "it stays where the level put it";

    Down({0, -2});
    EXPECT_EQ(level->curBaseOb.get(), food);
    EXPECT_EQ(look->sortingOrder, 100);
    EXPECT_EQ(look->sprite, food->spMouseDown.Shared());
    Seconds(0.6);
    EXPECT_NEAR(food->sceneObject()->localRotation(), 20, 1e-3f);
    // 0.9 off on both axes (1.27 away): still within one unit on each.
    MoveTo({0.9f, 3.1f});
    Up({0.9f, 3.1f});
    EXPECT_EQ(look->sortingOrder, 7);
    EXPECT_EQ(look->sprite, food->spMouseUp.Shared());
    // Moves the pointer away after the release, which must not drag the food along: it still lies
    // 0.9 off on each axis when its place is checked.
    MoveTo({0, 0});
    ASSERT_TRUE(food->IsCorrect());
    food->isCorrect = true;  // as the arrange step marks it
    // An accepted place pulls the food onto the slot's x and y. Its z becomes 20, although the
    // slot itself lies at z 0.
    EXPECT_EQ(food->sceneObject()->position(), (Vec3{0, 4, 20}));
    EXPECT_EQ(look->sortingOrder, 0);
    EXPECT_FALSE(food->sceneObject()->GetComponent<engine::Collider2D>()->enabled());
    const int clicks = Played(AudioClipId::ClickTrash);
    // The collider is off once the food is placed, so this drag finds nothing to press: no click
    // sound, no movement.
    Drag({0, 4}, {2, 0}, 3);  // placed: it cannot be pressed again
    EXPECT_EQ(Played(AudioClipId::ClickTrash), clicks);
    EXPECT_EQ(food->sceneObject()->position().xy(), (Vec2{0, 4}));

    auto* far = Piece<ArrangeFood>("Jam", {0, 2.9f});
    far->correctPos = slot;
    far->Init(level);
    // The slot is at y 4 and this piece at 2.9. The match in x does not help, as both axes must be
    // within one unit, and a refused piece is left where it is.
    EXPECT_FALSE(far->IsCorrect()) << "1.1 off in y";
    EXPECT_EQ(far->sceneObject()->position().y, 2.9f);
}

TEST_F(ToolsAndTrashTest, TrashTheEdgeHidesBeforeAThrowCountsAsThrown) {
    ObjectsTestLevel* lv = Load("trash_food");
    ASSERT_TRUE(lv);
    Frames(2);
    ASSERT_EQ(lv->curStepIndex, 0);
    // Knocked into the border, never released outside the keep area.
    engine::SceneObject* bottle = lv->sceneObject()->Find("Bottle");
    // The position is set directly, without press or throw, so only the border can be what removes
    // the bottle.
    bottle->SetPosition({-5.6f, 0, 0});
    Frames(3);
    EXPECT_FALSE(bottle->activeSelf());
    EXPECT_TRUE(lv->liTrashObs[0]->leftByEdge);
    // One of the step's three pieces of trash is gone, so a third of the step is done.
    EXPECT_NEAR(lv->percentStep, 1.0f / 3.0f, 1e-4f);
    for (int i : {1, 2}) {
        // The other two go the same way at y -3 and -6, one after the other, each with a few
        // frames for the border to act.
        lv->liTrashObs[i]->sceneObject()->SetPosition({-5.6f, -3.0f * i, 0});
        Frames(3);
    }
    // The step does not have to end in the very frame the last piece disappears; this wait covers
    // the change to the next step.
    Seconds(0.7);
    EXPECT_EQ(lv->curStepIndex, 1) << "the throw step ended";
}

// The built-in player wins each fixture that uses these objects, through injected input only.
TEST_F(ToolsAndTrashTest, TheAutoplayerWinsEveryObjectFixture) {
    for (const char* name : {"screws", "plug", "fabric", "vacuum", "trash_food"}) {
        SCOPED_TRACE(name);
        ObjectsTestLevel* lv = Load(name);
        ASSERT_TRUE(lv);
        // Created anew for each fixture. It is given the world and acts while the frames below
        // run; the loop itself calls nothing on it but done.
        autoplay::Autoplayer player(world, {"Fixture", 1, /*stuckSeconds=*/20});
        // At most 5400 frames. Running out is not checked here: the result is then not "won", and
        // the message below prints the details.
        for (int i = 0; i < 90 * 60 && !player.done(); ++i) Frame();
        EXPECT_EQ(player.result().result, "won") << autoplay::JsonLine(player.result());
        EXPECT_EQ(player.result().wrongTools, 0);
        Seconds(0.5);
        // The level is removed and a frame run so that its objects cannot be found or touched
        // while the next fixture plays.
        engine::SceneObject::Destroy(lv->sceneObject());
        Frame();
    }
}

// A release build refuses pixel indices outside the mask: a read gives transparent, a write changes nothing.
TEST_F(ToolsAndTrashTest, MaskPixelIndicesOutsideTheMaskAreRefusedInARelease) {
    auto* maskObject = engine::SceneObject::Create("Hair");
    maskObject->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    maskObject->AddComponent<engine::SpriteMask>();
    auto* mask = maskObject->AddComponent<AnimSpriteMask>();
    mask->spriteMask = maskObject->GetComponent<engine::SpriteMask>();
    mask->Init(level, SpriteOf(SolidTexture(8, 8)));
    // A copy of all pixels, compared as a whole at the end, so a stray write anywhere inside the
    // mask shows up too.
    const std::vector<engine::Color32> before = mask->maskColor;
    // With no pixels the size would be 0 and the indices below would not test a border.
    ASSERT_FALSE(before.empty());
    const int size = static_cast<int>(before.size());
    // For the rest of this test a failed assertion is written to the log instead of stopping the
    // run, which lets the code after the check go on as it does in a release.
    engine::assertion::ScopedHandler handler(engine::assertion::LogHandler);
    engine::log::ScopedCapture capture;
    // The index just below the range, the first one past the end and one far beyond it.
    for (const int index : {-1, size, size + 4096}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(mask->GetColor(index), engine::Color32{});
        mask->SetAlpha0Color(index);
    }
    EXPECT_EQ(mask->maskColor, before);
    EXPECT_TRUE(capture.Contains("index outside the mask pixels"));
}

}  // namespace
}  // namespace gameplay_test
