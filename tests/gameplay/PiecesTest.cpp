// Draggable pieces through the frame loop: pick and drop, snapping of parts, items and decorations,
// stones that touch, the curtain, flinging out and timed moves.
#include <gtest/gtest.h>

#include "GameplayTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/AssembleOb.h"
#include "gameplay/Curtain.h"
#include "gameplay/DisAssembleOb.h"
#include "gameplay/ItemArrange.h"
#include "gameplay/ItemDecor.h"
#include "gameplay/Stone.h"

namespace gameplay_test {
namespace {

// Fixture for the piece tests: it builds a bare piece of any component type in code, so each test
// sets only the positions, markers and flags it needs. Pointer, audio and marker helpers come from
// GameplayTest.
class PiecesTest : public GameplayTest {
protected:
    template <class T>
    T* Piece(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        // The collider and sprite go on before T, so T finds both already on its object. The box
        // is a trigger: pieces report overlaps without pushing each other. Sorting order 7 is a
        // recognisable value, so a test can tell a restored order from one changed while the piece
        // is held.
        auto* o = engine::SceneObject::Create(name);
        o->SetPosition({at, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        auto* look = o->AddComponent<engine::SpriteRenderer>();
        look->SetSprite(SpriteOf(SolidTexture(100, 100)));
        look->sortingOrder = 7;
        return o->AddComponent<T>();
    }
    static Vec2 At(const engine::Behaviour* b) { return b->sceneObject()->position().xy(); }
};

TEST_F(PiecesTest, APressLiftsAndReportsThePieceAndTheReleaseRecordsTheDrop) {
    auto* part = Piece<DisAssembleOb>("Cover", {0, 0});
    part->Init(level);
    auto* look = part->sceneObject()->GetComponent<engine::SpriteRenderer>();
    // The press is off centre by (0.2, 0.1) on purpose. Moving the pointer to (2.2, 1.1) must then
    // put the piece at (2, 1); a piece that jumped to the pointer would fail.
    Down({0.2f, 0.1f});
    EXPECT_EQ(level->curBaseOb.get(), part);
    EXPECT_EQ(Played(AudioClipId::ClickTrash), 1);
    EXPECT_FLOAT_EQ(part->sceneObject()->localPosition().z, -10.01f);  // in front of everything so far
    EXPECT_FLOAT_EQ(level->minZOb, -10.01f);
    MoveTo({2.2f, 1.1f});
    EXPECT_NEAR(At(part).x, 2, 1e-4);  // the grab offset is kept
    EXPECT_NEAR(At(part).y, 1, 1e-4);
    Up({2.2f, 1.1f});
    // _curPos holds the pointer's release point, not the piece's centre, which is at x = 2. The
    // drag covered (2, 1), about 2.236 units, which lies between the two limits tried next.
    EXPECT_NEAR(part->_curPos.x, 2.2f, 1e-4);
    EXPECT_TRUE(part->canMoveOut(2.2f));
    EXPECT_FALSE(part->canMoveOut(2.3f));
    EXPECT_EQ(look->sortingOrder, 7);  // BaseObDeran pieces keep their look

    // An item (a BaseOb) grows and comes to the top while held.
    auto* item = Piece<ItemDecor>("Vase", {-3, 0});
    item->Init(level);
    auto* itemLook = item->sceneObject()->GetComponent<engine::SpriteRenderer>();
    Down({-3, 0});
    EXPECT_EQ(itemLook->sortingOrder, 100);
    EXPECT_EQ(item->sceneObject()->localScale(), (Vec3{1.2f, 1.2f, 1.2f}));
    Up({-3, 0});
    EXPECT_EQ(itemLook->sortingOrder, 7);
    EXPECT_EQ(item->sceneObject()->localScale(), (Vec3{1, 1, 1}));

    // The "Edge" border hides what reaches it.
    auto* edge = engine::SceneObject::Create("Edge");
    // The border is recognised by its tag and needs a trigger collider to be touched. The extra
    // frames after the drag give the overlap time to be reported before the item is expected to be
    // hidden.
    edge->SetTag("Edge");
    edge->SetPosition({-3, 3, 0});
    edge->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    Drag({-3, 0}, {-3, 3}, 3);
    Frames(2);
    EXPECT_FALSE(item->sceneObject()->activeSelf());
}

// One try at snapping a part: how far the free place is from it, and whether that is near enough.
struct SnapCase {
    float distance;
    bool snaps;
};

// The limit is exclusive: 0.49 snaps and exactly 0.5 does not. Each case also has a nearer place
// at 0.1 that is inactive, so a search that ignored the active state would pick the wrong one.
TEST_F(PiecesTest, APartSnapsToTheNearestFreePlaceCloserThanHalfAUnit) {
    const SnapCase cases[] = {{0.49f, true}, {0.5f, false}};
    for (const SnapCase& c : cases) {
        auto* part = Piece<AssembleOb>("Knob", {0, 0});
        part->posDefault = Marker("home", {0, -4, 0});
        auto* taken = Marker("taken", {0.1f, 0, 0});  // the nearest, but hidden by an earlier snap
        taken->SetActive(false);
        auto* free = Marker("free", {c.distance, 0, 0});
        free->SetRotation(30);
        part->posCorrects = {taken, free};
        part->Init(level);
        EXPECT_EQ(part->sceneObject()->localScale(), (Vec3{0.8f, 0.8f, 1}));
        EXPECT_EQ(part->CanAssembleMultiplePlaces(), c.snaps) << c.distance;
        // The nearest free place is stored even when it is out of reach, so a set posCorrect does
        // not by itself mean the part can snap; the returned bool decides.
        EXPECT_EQ(part->posCorrect.get(), free);
        if (c.snaps) {
            part->MoveInMultiplePlaces();
            EXPECT_EQ(At(part), (Vec2{c.distance, 0}));
            EXPECT_FLOAT_EQ(part->sceneObject()->localRotation(), 30);
            // Snapping hides the place it used, which is what marks it as taken. With both places
            // inactive, the later query has nothing left to find.
            EXPECT_FALSE(free->activeSelf());
            EXPECT_FALSE(part->col->enabled());
            EXPECT_EQ(part->sceneObject()->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "Mask2");
            EXPECT_FALSE(part->CanAssembleMultiplePlaces());  // no place left
        } else {
            // The way home is 4 units, so it takes 0.4 s; waiting 0.5 s leaves a margin. Dragging
            // must be possible again afterwards.
            part->MoveBack(true);  // home at 10 units / s
            Seconds(0.5);
            EXPECT_EQ(At(part), (Vec2{0, -4}));
            EXPECT_TRUE(part->_canDrag);
        }
        engine::SceneObject::Destroy(part->sceneObject());
        Frame();
    }
}

// One drop: the kind of piece, its distance from the slot, and whether it should be placed.
struct DropCase {
    const char* kind;
    float distance;
    bool snaps;
};

TEST_F(PiecesTest, ItemsSnapWithinOneUnitAndDecorationsWithinPointEight) {
    const DropCase cases[] = {{"item", 1.0f, true}, {"item", 1.01f, false}, {"decor", 0.8f, true}, {"decor", 0.81f, false}};
    for (const DropCase& c : cases) {
        auto* slot = Marker("slot", {0, 0, 0.5f});
        auto* slotLook = slot->AddComponent<engine::SpriteRenderer>();
        bool snapped = false;
        engine::Behaviour* piece = nullptr;
        if (std::string(c.kind) == "item") {
            auto* item = Piece<ItemArrange>("Cup", {0, 0});
            item->startPos = Marker("start", {c.distance, 0, 0});
            item->correctPos = slot;
            item->activeSprite = false;
            item->isRotate = true;
            Frame();  // first frame: the item goes to its start
            EXPECT_EQ(At(item), (Vec2{c.distance, 0}));
            // Pressing and releasing on the spot makes a drop without changing the distance under
            // test. The turn to 90 degrees is checked while the item is still held.
            Down(At(item));
            EXPECT_FLOAT_EQ(item->sceneObject()->rotation(), 90);
            Up(At(item));
            snapped = item->IsCorrect();
            if (snapped) {
                EXPECT_FALSE(slotLook->enabled());
                // The whole position is compared, so the item must also take the slot's depth of
                // 0.5.
                EXPECT_EQ(item->sceneObject()->position(), slot->position());
            }
            piece = item;
        } else {
            auto* decor = Piece<ItemDecor>("Frame", {c.distance, 0});
            decor->correctPos = slot;
            decor->Init(level);
            snapped = decor->IsCorrect();
            if (snapped) {
                EXPECT_FALSE(decor->_isActive);
                MoveTo({3, 3});  // locked: presses and drags do nothing
                Drag(At(decor), {3, 3}, 2);
                EXPECT_EQ(At(decor), (Vec2{0, 0}));
            }
            piece = decor;
        }
        EXPECT_EQ(snapped, c.snaps) << c.kind << " at " << c.distance;
        EXPECT_EQ(Played(AudioClipId::ArrangeItem), snapped ? 1 : 0);
        // Recorded sounds add up, so they are cleared here; otherwise the next case would count
        // this one's placing sound too.
        nullAudio.ClearEvents();
        engine::SceneObject::Destroy(piece->sceneObject());
        engine::SceneObject::Destroy(slot);
        Frame();
    }
}

TEST_F(PiecesTest, StonesThatTouchAreNeverPlaced) {
    auto* placeA = Marker("A", {0, 0, 0});
    auto* placeB = Marker("B", {3, 0, 0});
    auto* first = Piece<Stone>("Stone1", {0.2f, 0}, {0.5f, 0.5f});
    auto* second = Piece<Stone>("Stone2", {0.5f, 0}, {0.5f, 0.5f});
    for (Stone* s : {first, second}) {
        s->posDefault = Marker("home", {-4, 0, 0});
        s->posCorrects = {placeA, placeB};
        s->Init(level);
    }
    Frames(2);
    EXPECT_TRUE(first->_isColWithOther);
    EXPECT_FALSE(first->CanAssemble());
    EXPECT_FALSE(second->CanAssemble());

    // The first goes in alone; the second, dropped 0.3 from that place, still touches it.
    second->sceneObject()->SetPosition({3, 2, 0});
    Frames(2);
    ASSERT_TRUE(first->CanAssemble());
    first->MoveIn();
    EXPECT_EQ(At(first), (Vec2{0, 0}));
    EXPECT_EQ(first->sceneObject()->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "Mask");
    second->sceneObject()->SetPosition({0.3f, 0, 0});
    Frames(2);
    EXPECT_FALSE(second->CanAssemble());
    // At 3.3 the stone is clear of the first one and 0.3 from place B, so it may be placed again:
    // the block ends with the contact.
    second->sceneObject()->SetPosition({3.3f, 0, 0});
    Frames(2);
    EXPECT_TRUE(second->CanAssemble());
    EXPECT_EQ(second->posCorrect.get(), placeB);

    // Touching the placed one and a third, it loses the third: it still touches the placed one.
    auto* third = Piece<Stone>("Stone3", {0.9f, 0}, {0.5f, 0.5f});
    third->posDefault = Marker("home", {-4, 0, 0});
    third->Init(level);
    // At 0.45 the second stone overlaps both the first at 0 and the third at 0.9, which do not
    // touch each other. When the third leaves, one contact remains, so a flag simply cleared on
    // any separation would wrongly allow the placing.
    second->sceneObject()->SetPosition({0.45f, 0, 0});
    Frames(2);
    third->sceneObject()->SetPosition({3, -3, 0});
    Frames(2);
    EXPECT_TRUE(second->_isColWithOther);
    EXPECT_FALSE(second->CanAssemble()) << "two stones would share place A";
}

// The first press and release only start the gathering, which takes about a second: the curtain is
// still wider than 0.2 after 0.5 s and done by 1.05 s. Only then does canDisAssemble become true
// and a drag move it.
TEST_F(PiecesTest, ACurtainIsGatheredByItsFirstReleaseBeforeItCanBeDragged) {
    auto* curtain = Piece<Curtain>("Curtain", {0, 0}, {2, 2});
    curtain->Init(level);
    auto* firstCollider = curtain->sceneObject()->GetComponent<engine::BoxCollider2D>();
    Down({0, 0});
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 1);
    MoveTo({1, 0});
    EXPECT_EQ(At(curtain), (Vec2{0, 0}));
    Up({1, 0});
    Seconds(0.5);
    EXPECT_GT(curtain->sceneObject()->localScale().x, 0.2f);
    EXPECT_FALSE(curtain->canDisAssemble);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(curtain->sceneObject()->localScale().x, 0.2f);
    EXPECT_FLOAT_EQ(curtain->sceneObject()->localScale().y, 1);
    EXPECT_TRUE(curtain->canDisAssemble);
    ASSERT_NE(curtain->col.get(), nullptr);
    // Gathering leaves the curtain with a different collider on the same object, so a pointer to
    // the old one must not be kept across it.
    EXPECT_NE(curtain->col.get(), firstCollider);
    EXPECT_EQ(curtain->col->gameObject(), curtain->sceneObject());

    Drag({0, 0}, {0, 2}, 3);
    EXPECT_NEAR(At(curtain).y, 2, 1e-4);
    EXPECT_EQ(Played(AudioClipId::ClickTrash), 1);
}

TEST_F(PiecesTest, APartFliesOutUpOrDownByItsDragAndNeedsABodyToFly) {
    struct Case {
        Vec2 to;
        float velocityY;
    };
    // A drag with no vertical part counts as down: (1, 0) gives -6, while (0, 1) gives 6. Gravity
    // is off so that it cannot alter the velocities compared.
    for (const Case c : {Case{{0, 1}, 6}, Case{{1, 0}, -6}}) {
        auto* part = Piece<DisAssembleOb>("Lid", {0, 0});
        auto* body = part->sceneObject()->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        part->Init(level);
        Drag({0, 0}, c.to, 2);
        part->MoveOutUpOrDown(6);
        EXPECT_EQ(body->velocity(), (Vec2{0, c.velocityY}));
        part->Throw(2);
        // Only the speed is checked, as the test fixes no direction for a throw.
        EXPECT_NEAR(body->velocity().Length(), 2, 1e-4);
        engine::SceneObject::Destroy(part->sceneObject());
        Frame();
    }
    auto* bare = Piece<DisAssembleOb>("Bare", {0, 0});
    bare->Init(level);
    Drag({0, 0}, {0, 1}, 2);
    bare->MoveOutUpOrDown(6);  // no body: nothing happens
    bare->Throw(6);
    Frame();
    EXPECT_NEAR(At(bare).y, 1, 1e-4);
}

// The duration comes from the markers, not from the part's own place: from (1, 1) it has only
// about 1.41 units to go, yet at 0.45 s it is still about 0.14 short. The target's depth of 3 does
// not count either: with it the distance would be about 5.83 and the move would still be running
// at 0.55 s.
TEST_F(PiecesTest, AMoveTakesTheMarkersDistanceOverTheSpeed) {
    auto* part = Piece<DisAssembleOb>("Panel", {1, 1});
    part->Init(level);
    auto* from = Marker("from", {-5, 0, 0});
    auto* to = Marker("to", {0, 0, 3});
    part->Move(from, to, 10, 0, engine::Ease::Linear, false);  // 5 units at 10: 0.5 s from wherever it is
    EXPECT_FALSE(part->_canTouch);
    Seconds(0.45);
    EXPECT_GT(Vec2::Distance(At(part), {0, 0}), 0.05f);
    Seconds(0.1);
    EXPECT_EQ(At(part), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(part->sceneObject()->position().z, 0);  // its own depth
    EXPECT_TRUE(part->_canTouch);
    EXPECT_FALSE(part->sceneObject()->activeSelf());
}

}  // namespace
}  // namespace gameplay_test
