#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

// A trash item that hides itself when it reaches a border tagged "Edge", as game objects do.
class HideOnEdge : public Behaviour {
public:
    void OnTriggerEnter(Collider2D* other) override {
        if (other->gameObject()->CompareTag("Edge")) gameObject()->SetActive(false);
    }
};

class TriggerTest : public PhysicsTest {
protected:
    // A trigger "edge" at x = 5 and a moving solid "item", both recording.
    void SetUpEdgeAndItem() {
        edge = Box("edge", {5, 0}, {1, 10}, true);
        edge->gameObject()->SetTag("Edge");
        item = Box("item", {0, 0});
        Record(edge);
        Record(item);
    }
    BoxCollider2D* edge = nullptr;
    BoxCollider2D* item = nullptr;
};

TEST_F(TriggerTest, MovingByTransformGivesEnterStayExitToBothSides) {
    SetUpEdgeAndItem();
    FixedSteps(1);
    EXPECT_TRUE(TakeLog().empty());

    item->gameObject()->SetPosition({4.6f, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(TakeLog(), (Log{"edge:Enter(item)", "item:Enter(edge)"}));
    FixedSteps(2);
    EXPECT_EQ(TakeLog(), (Log{"edge:Stay(item)", "item:Stay(edge)", "edge:Stay(item)", "item:Stay(edge)"}));

    item->gameObject()->SetPosition({8, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(TakeLog(), (Log{"edge:Exit(item)", "item:Exit(edge)"}));
    FixedSteps(1);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(physics.contactCount(), 0u);
}

TEST_F(TriggerTest, NoEventsBetweenSolidsOrWithinOneObjectOrOneBody) {
    Box("solidA", {0, 0});
    Record(Box("solidB", {0.5f, 0}));
    // Two colliders on one object, one a trigger.
    auto* self = Box("self", {20, 0}, {1, 1}, true);
    self->gameObject()->AddComponent<CircleCollider2D>();
    Record(self);
    // Parent and child on one rigid body.
    auto* root = Box("root", {40, 0}, {1, 1}, true);
    root->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    SceneObject* child = SceneObject::Create("child", root->gameObject());
    child->AddComponent<BoxCollider2D>();
    Record(root);
    FixedSteps(3);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TriggerTest, GameStyleTagTestHidesTheItemAndTheExitFollowsAtOnce) {
    SetUpEdgeAndItem();
    item->gameObject()->AddComponent<HideOnEdge>();
    item->gameObject()->SetPosition({4.8f, 0, 0});
    FixedSteps(1);
    // The item hid itself inside its enter; the edge hears the exit in the same step.
    EXPECT_EQ(TakeLog(), (Log{"edge:Enter(item)", "item:Enter(edge)", "edge:Exit(item)"}));
    EXPECT_FALSE(item->gameObject()->activeInHierarchy());
    FixedSteps(2);
    EXPECT_TRUE(TakeLog().empty());
}

// Ways a contact ends while the shapes still overlap. Exits are sent at once, to every side still
// active; a re-enabled collider enters again on the next step.
struct EndCase {
    const char* name;
    std::function<void(Collider2D* item)> end;
    Log exits;
    std::function<void(Collider2D* item)> restore;  // null: no re-entry part
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

const EndCase kEndCases[] = {
    {"disable collider", [](Collider2D* c) { c->SetEnabled(false); }, {"edge:Exit(item)", "item:Exit(edge)"},
     [](Collider2D* c) { c->SetEnabled(true); }},
    {"deactivate object", [](Collider2D* c) { c->gameObject()->SetActive(false); }, {"edge:Exit(item)"},
     [](Collider2D* c) { c->gameObject()->SetActive(true); }},
    {"deactivate parent", [](Collider2D* c) { c->gameObject()->parent()->SetActive(false); }, {"edge:Exit(item)"},
     [](Collider2D* c) { c->gameObject()->parent()->SetActive(true); }},
    {"rigid body not simulated", [](Collider2D* c) { c->attachedRigidbody()->SetSimulated(false); }, {},
     [](Collider2D* c) { c->attachedRigidbody()->SetSimulated(true); }},
};

class TriggerEndTable : public TriggerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TriggerEndTable, ExitWhileStillOverlapping) {
    const EndCase& c = GetParam();
    SetUpEdgeAndItem();
    SceneObject* holder = SceneObject::Create("holder");
    item->gameObject()->SetParent(holder);
    item->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    item->gameObject()->SetPosition({4.8f, 0, 0});
    FixedSteps(1);
    TakeLog();

    c.end(item);
    if (c.exits.empty()) {
        // Not a disable: the exit comes with the next step, to both sides.
        EXPECT_TRUE(TakeLog().empty()) << c.name;
        FixedSteps(1);
        EXPECT_EQ(TakeLog(), (Log{"edge:Exit(item)", "item:Exit(edge)"})) << c.name;
    } else {
        EXPECT_EQ(TakeLog(), c.exits) << c.name;
        FixedSteps(1);
        EXPECT_TRUE(TakeLog().empty()) << c.name;
    }
    c.restore(item);
    FixedSteps(1);
    EXPECT_EQ(TakeLog(), (Log{"edge:Enter(item)", "item:Enter(edge)"})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Triggers, TriggerEndTable, ::testing::ValuesIn(kEndCases), CaseName());

TEST_F(TriggerTest, DestroyingTheObjectSendsTheExitWhenTheDestroyTakesEffect) {
    SetUpEdgeAndItem();
    item->gameObject()->SetPosition({4.8f, 0, 0});
    FixedSteps(1);
    TakeLog();

    // The game's callbacks read the other side (its tag) in the exit: it must still be there.
    std::string seenTag;
    struct TagReader : Behaviour {
        std::string* out;
        explicit TagReader(std::string* o) : out(o) {}
        void OnTriggerExit(Collider2D* other) override { *out = other->gameObject()->tag(); }
    };
    item->gameObject()->SetTag("Trash");
    edge->gameObject()->AddComponent<TagReader>(&seenTag);

    SceneObject::Destroy(item->gameObject());
    EXPECT_TRUE(TakeLog().empty());  // deferred like the destroy itself
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"edge:Exit(item)"}));
    EXPECT_EQ(seenTag, "Trash");
    EXPECT_EQ(physics.contactCount(), 0u);
    FixedSteps(2);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TriggerTest, DestroyingOnlyTheColliderTellsItsOwnObjectToo) {
    SetUpEdgeAndItem();
    item->gameObject()->SetPosition({4.8f, 0, 0});
    FixedSteps(1);
    TakeLog();
    SceneObject::Destroy(item);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"edge:Exit(item)", "item:Exit(edge)"}));
}

TEST_F(TriggerTest, ColliderDisabledInsideTheEnterOfTheOtherSideNeverHearsTheEnter) {
    // A catcher's tip disables what it catches: the caught side hears neither enter nor exit.
    struct Catcher : Behaviour {
        void OnTriggerEnter(Collider2D* other) override { other->SetEnabled(false); }
    };
    auto* tip = Box("tip", {0, 0}, {1, 1}, true);  // created first: its side is told first
    tip->gameObject()->AddComponent<Catcher>();
    Record(tip);
    auto* glass = Box("glass", {3, 0});
    Record(glass);
    FixedSteps(1);
    glass->gameObject()->SetPosition({0.5f, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(TakeLog(), (Log{"tip:Enter(glass)", "tip:Exit(glass)"}));
    EXPECT_FALSE(glass->enabled());
}

TEST_F(TriggerTest, BodyMovedByPhysicsEntersAndEventsReachTheBodyObject) {
    SetUpEdgeAndItem();
    // The item's collider sits on a child of the body; both objects hear the events.
    SceneObject* body = Make("body", {0, 0});
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({10, 0});  // 0.2 per step
    item->gameObject()->SetParent(body);
    Record(rb);
    FixedSteps(22);  // near x = 4 the box reaches the edge's left side at 4.5
    auto lines = TakeLog();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ((Log{lines[0], lines[1], lines[2]}), (Log{"edge:Enter(item)", "item:Enter(edge)", "body:Enter(edge)"}));
}

TEST_F(TriggerTest, TwoTriggersTouchEachOther) {
    auto* a = Circle("a", {0, 0}, 1, true);
    auto* b = Circle("b", {1.5f, 0}, 1, true);
    Record(a);
    Record(b);
    FixedSteps(1);
    EXPECT_EQ(TakeLog(), (Log{"a:Enter(b)", "b:Enter(a)"}));
}

TEST_F(TriggerTest, ExitsComeBeforeEntersInOneStep) {
    auto* left = Box("left", {0, 0}, {1, 1}, true);
    auto* right = Box("right", {10, 0}, {1, 1}, true);
    auto* mover = Box("mover", {0, 0});
    (void)left;
    (void)right;
    Record(mover);
    FixedSteps(1);
    TakeLog();
    mover->gameObject()->SetPosition({10, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(TakeLog(), (Log{"mover:Exit(left)", "mover:Enter(right)"}));
}

}  // namespace
}  // namespace physics_test
