// Trash through the frame loop: pick, drop and throw, the off-screen border, floating trash and the
// net, and garments put away and back.
#include <gtest/gtest.h>

#include "GameplayTestSupport.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/ClothesOb.h"
#include "gameplay/TrashOb.h"
#include "gameplay/TrashPool.h"
#include "gameplay/TrashPoolLevel.h"
#include "gameplay/VotRac.h"

namespace gameplay_test {
namespace {

// Follows trash and a garment through press, drag, throw, border, net and wardrobe, checking
// position, sorting order, velocity and sound after a set time. Objects are built by hand, and
// Throw, Throw1 and Done are called by the tests themselves, since no level step does it here.
// YardLevel stands in for a level with floating trash: it hands out its own list by reference, so
// whatever the net removes is missing from the list the test looks at. Waits and distances belong
// together, so a change of speed or shrinking time affects both.
class YardLevel : public BaseCustomLv, public TrashPoolLevel {
public:
    std::vector<engine::Ref<TrashOb>> liTrashObs;
    std::vector<engine::Ref<TrashOb>>& FloatingTrash() override { return liTrashObs; }
};

class TrashTest : public GameplayTest {
protected:
    template <class T>
    T* Trash(const std::string& name, Vec2 at, bool withBody = true) {
        auto* o = engine::SceneObject::Create(name);
        o->SetPosition({at, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.6f, 0.6f});
        box->SetIsTrigger(true);
        // An order that is neither the default nor the held 100, so a release that fails to
        // restore it is noticed.
        o->AddComponent<engine::SpriteRenderer>()->sortingOrder = 4;
        T* t = o->AddComponent<T>();
        if (withBody) {
            auto* body = o->AddComponent<engine::Rigidbody2D>();
            // Without gravity a piece moves only by the velocity a test or a throw gives it, so
            // distances can be worked out from speed and time.
            body->SetGravityScale(0);
            // The body is linked by hand. Without one the field is left as it was, which is the
            // case of a piece that only shrinks.
            t->body = body;
        }
        return t;
    }
    engine::SceneObject* Area(const std::string& tag, Vec2 at, Vec2 size) {
        auto* o = engine::SceneObject::Create(tag);
        o->SetTag(tag);
        o->SetPosition({at, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return o;
    }
    static Vec2 At(const engine::Behaviour* b) { return b->sceneObject()->position().xy(); }
};

TEST_F(TrashTest, ReleasedWhereItWasPressedItShrinksInPlaceAndIsGoneForGood) {
    auto* can = Trash<TrashOb>("Can", {0, 0});
    can->Init(level);
    Down({0, 0});
    EXPECT_EQ(level->curTrashOb.get(), can);
    EXPECT_EQ(can->sceneObject()->localScale(), (Vec3{1.2f, 1.2f, 1}));
    EXPECT_EQ(can->sceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 100);
    Up({0, 0});
    EXPECT_EQ(can->sceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 4);
    can->Throw();
    // Pressed and released on the same spot, the trash has no direction to fly in, so its velocity
    // is zero and it shrinks where it lies.
    EXPECT_EQ(can->body->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 1);
    Seconds(0.2);
    EXPECT_LT(can->sceneObject()->localScale().x, 1);
    EXPECT_EQ(At(can), (Vec2{0, 0}));
    // Together 0.35 s after the throw, by which time the shrinking is over and the object is
    // hidden.
    Seconds(0.15);
    EXPECT_FALSE(can->sceneObject()->activeSelf());

    can->sceneObject()->SetActive(true);  // even shown again, a thrown trash cannot be picked
    // Back to full size so that the press certainly hits it; the refusal then comes from its
    // having been thrown and not from a shrunken collider.
    can->sceneObject()->SetLocalScale({1, 1, 1});
    Down({0, 0});
    EXPECT_FALSE(can->isDragging);
}

TEST_F(TrashTest, ThrownAfterADragItFliesAlongItAtFiveUnitsPerSecond) {
    auto* bag = Trash<TrashOb>("Bag", {0, 0});
    bag->Init(level);
    Drag({0, 0}, {2, 0}, 4);
    EXPECT_NEAR(At(bag).x, 2, 1e-4);
    bag->Throw();
    // The drag gives only the direction. Two units to the right here give a speed of 5, and the
    // single unit upwards further down gives 5 as well.
    EXPECT_EQ(bag->body->velocity(), (Vec2{5, 0}));
    Seconds(0.2);
    // From x 2 at 5 units per second for 0.2 s makes 3; the tolerance allows for a physics step
    // more or less.
    EXPECT_NEAR(At(bag).x, 3, 0.15);
    EXPECT_TRUE(bag->sceneObject()->activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(bag->sceneObject()->activeSelf());

    // Throw1 flings without shrinking; a trash without a body only shrinks.
    auto* cup = Trash<TrashOb>("Cup", {0, -3});
    cup->Init(level);
    Drag({0, -3}, {0, -2}, 2);
    cup->Throw1();
    EXPECT_EQ(cup->body->velocity(), (Vec2{0, 5}));
    EXPECT_EQ(cup->sceneObject()->localScale(), (Vec3{1, 1, 1}));
    auto* peel = Trash<TrashOb>("Peel", {3, -3}, /*withBody=*/false);
    peel->Init(level);
    peel->Throw();
    // The same time that was enough for the bag, so the missing body changes the flight but not
    // the shrinking.
    Seconds(0.35);
    EXPECT_FALSE(peel->sceneObject()->activeSelf());
    EXPECT_EQ(At(peel), (Vec2{3, -3}));
}

TEST_F(TrashTest, TheBorderHidesTrashAndSoundsOnlyForUnthrownTrash) {
    // The border covers x 4.5 to 5.5 and is tall enough for both rows, y 1 and y -1.
    Area("Edge", {5, 0}, {1, 10});
    auto* slid = Trash<TrashOb>("Slid", {0, 1});
    auto* thrown = Trash<TrashOb>("Thrown", {0, -1});
    slid->Init(level);
    thrown->Init(level);
    slid->body->SetVelocity({20, 0});  // slides off without a throw
    // The right side of the piece starts at 0.3 and needs 4.2 units to touch the border, about
    // 0.21 s at speed 20, so 0.4 s is ample.
    Seconds(0.4);
    EXPECT_FALSE(slid->sceneObject()->activeSelf());
    EXPECT_EQ(slid->body->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 1);

    // Ends with the right side near 4.3, still short of the border at 4.5, so the throw comes
    // before the contact.
    Drag({0, -1}, {4, -1}, 4);
    thrown->Throw1();  // flies on without shrinking into the border
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 2);
    Seconds(0.4);
    EXPECT_FALSE(thrown->sceneObject()->activeSelf());
    // Still the two sounds from before, one for the slid piece at the border and one for this
    // throw.
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 2);  // silent at the border
}

TEST_F(TrashTest, FloatingTrashDriftsWithTheWaterAndTheNetCatchesItInOrder) {
    auto* yard = engine::SceneObject::Create("Yard")->AddComponent<YardLevel>();
    auto* water = Area("AreaEffect", {0, 0}, {4, 4});
    auto* near = Trash<TrashPool>("Leaf", {0, 0}, false);
    auto* far = Trash<TrashPool>("Bottle", {1, 1}, false);
    yard->liTrashObs = {near, far};
    // The trigger contact needs a physics step before the water can take the leaf as its child.
    Frames(2);
    EXPECT_EQ(near->sceneObject()->parent(), water);
    Down({0, 0});  // the hand cannot pick it
    EXPECT_FALSE(near->isDragging);
    EXPECT_FALSE(level->curTrashOb);
    Up({0, 0});

    auto* net = engine::SceneObject::Create("Net");
    net->SetPosition({-6, 0, 0});
    auto* head = net->AddComponent<engine::BoxCollider2D>();
    head->SetSize({0.5f, 0.5f});
    head->SetIsTrigger(true);
    auto* votRac = net->AddComponent<VotRac>();
    auto* pocket = Marker("Pocket", {-6, -1, 0});
    // The pocket keeps its place in the world when it becomes a child, so it hangs one unit below
    // the net from here on.
    pocket->SetParent(net);
    votRac->tam = pocket;
    votRac->lv = yard;
    votRac->sortIndex = 10;
    // Goes through a list of its own, because the net removes each catch from the yard's list. The
    // order also decides the sorting: the leaf is caught first and gets 10, the bottle gets 11.
    for (TrashPool* t : {near, far}) {
        net->SetPosition({At(t), 0});
        Frames(2);
    }
    EXPECT_EQ(near->sceneObject()->parent(), pocket);
    EXPECT_EQ(near->sceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 10);
    EXPECT_EQ(far->sceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 11);
    EXPECT_FALSE(near->sceneObject()->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(yard->liTrashObs.empty());
    EXPECT_EQ(Played(AudioClipId::ThrowTrash), 2);
    net->SetPosition({3, 3, 0});
    Frames(2);
    // With the net at (3, 3) the pocket is at (3, 2), and the leaf sits exactly there.
    EXPECT_EQ(At(near), (Vec2{3, 2}));  // rides in the net
}

TEST_F(TrashTest, AGarmentWaitsForTheLevelAndDoneMovesItAwayAndBack) {
    // Three separate sprites, so comparing pointers tells which one is shown even though they look
    // the same.
    auto lying = SpriteOf(SolidTexture(100, 100)), held = SpriteOf(SolidTexture(100, 100)),
         away = SpriteOf(SolidTexture(100, 100));
    auto* o = engine::SceneObject::Create("Shirt");
    o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* look = o->AddComponent<engine::SpriteRenderer>();
    world.SuspendLifecycle();  // fields first, as a template sets them
    auto* shirt = o->AddComponent<ClothesOb>();
    shirt->spOb = look;
    shirt->listSp = {engine::AssetRef<engine::Sprite>{}, engine::AssetRef<engine::Sprite>{},
                     engine::AssetRef<engine::Sprite>{}};
    // Each index has its role: 0 while lying, 1 while held, 2 when put away.
    shirt->listSp[0].Set("spr:lying", lying);
    shirt->listSp[1].Set("spr:held", held);
    shirt->listSp[2].Set("spr:away", away);
    shirt->orderLayerBefore = 2;
    shirt->orderLayerAfter = 8;
    shirt->correctPos = Marker("Wardrobe", {3, 2, 0});
    shirt->defaultPos = Marker("Floor", {0, 0, 0});
    world.ResumeLifecycle();
    // Only now do the create hooks run, with all fields set; that is how the renderer already has
    // order 2 before Init.
    world.RunCreateHooks(o);
    EXPECT_EQ(look->sortingOrder, 2);

    Down({0, 0});  // before the level's Init: the collider is off
    EXPECT_FALSE(shirt->isDragging);
    Up({0, 0});
    shirt->Init(level);
    Down({0, 0});
    EXPECT_EQ(look->sprite, held);
    EXPECT_EQ(look->sortingOrder, 100);
    Up({0, 0});
    EXPECT_EQ(look->sprite, lying);

    // The drag does not put the garment away; each call of Done switches it between the two
    // places. The first one moves it to the wardrobe and turns the collider off.
    shirt->Done();
    EXPECT_EQ(At(shirt), (Vec2{3, 2}));
    EXPECT_EQ(look->sprite, away);
    EXPECT_EQ(look->sortingOrder, 8);
    EXPECT_FALSE(shirt->_active);
    EXPECT_FALSE(shirt->boxCol->enabled());
    shirt->Done();
    EXPECT_EQ(At(shirt), (Vec2{0, 0}));
    EXPECT_EQ(look->sprite, lying);
    EXPECT_EQ(look->sortingOrder, 2);
    // After two calls the garment is in state 1, on the floor again, and each call has played its
    // sound once.
    EXPECT_EQ(shirt->_state, 1);
    EXPECT_EQ(Played(AudioClipId::ThrowClothes), 2);
}

}  // namespace
}  // namespace gameplay_test
