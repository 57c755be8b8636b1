/*
 * Injects pointer input in world coordinates and checks which collider hears Down, Drag and Up. A
 * press picks one collider, which then keeps the pointer until release, even when the pointer
 * leaves it; a press that hits nothing or is blocked by UI stays without a receiver. Each helper
 * injects one event and runs one frame, so the expected logs can be read frame by frame.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

class PointerTest : public PhysicsTest {
protected:
    // The parameter hides the fixture's world, hence this->world. The frame has to follow the
    // injection, as the hooks run during the tick.
    void Down(Vec2 world) {
        this->world.input().InjectPointerDown(WorldToScreen(world));
        Frame();
    }
    void Move(Vec2 world) {
        this->world.input().InjectPointerMove(WorldToScreen(world));
        Frame();
    }
    void Up(Vec2 world) {
        this->world.input().InjectPointerUp(WorldToScreen(world));
        Frame();
    }
    // Pointer lines only (overlapping triggers also log their contacts).
    Log TakePointerLog() {
        // Drains the whole log, so contact lines are dropped for good and not kept for a later
        // TakeLog.
        Log out;
        for (auto& line : TakeLog())
            if (line.find('(') == std::string::npos) out.push_back(line);
        return out;
    }
};

TEST_F(PointerTest, PressGoesToTheFrontMostColliderTriggersIncluded) {
    Record(Box("back", {2, 2}, {3, 3}, false, 1));
    Record(Box("frontTrigger", {2, 2}, {1, 1}, true, -1));
    Record(Box("middle", {2, 2}, {2, 2}, false, 0));
    Down({2, 2});
    // All three boxes contain (2, 2); the smallest z wins, and being a trigger does not matter.
    EXPECT_EQ(TakePointerLog(), (Log{"frontTrigger:Down"}));
    Up({2, 2});
    TakePointerLog();
    // The front box ends at x = 2.5, the middle one at 3 and the back one at 3.5, so the middle
    // one is the front-most hit here.
    Down({2.8f, 2});  // outside the front one
    EXPECT_EQ(TakePointerLog(), (Log{"middle:Down"}));
    Up({2.8f, 2});
    TakePointerLog();
    Down({-3, -3});  // nothing there
    Move({2, 2});    // moving onto a collider while held is no press
    Up({2, 2});
    EXPECT_TRUE(TakePointerLog().empty());
}

TEST_F(PointerTest, DragAndReleaseGoToThePressedColliderAfterThePointerLeavesIt) {
    auto* tool = Box("tool", {2, 2});
    Recorder* rec = Record(tool);
    Record(Box("other", {6, 6}));
    Down({2.1f, 2});
    Frame();               // held, no move: a drag with zero delta
    Move({4, 3});          // off the tool
    Move({6, 6});          // over another collider
    Up({6.5f, 6});
    EXPECT_EQ(TakePointerLog(), (Log{"tool:Down", "tool:Drag", "tool:Drag", "tool:Drag", "tool:Up"}));

    ASSERT_EQ(rec->pointerEvents.size(), 5u);
    const auto& ev = rec->pointerEvents;
    EXPECT_EQ(ev[0].worldDelta, (Vec2{0, 0}));
    EXPECT_NEAR(ev[0].worldPosition.x, 2.1f, 1e-4f);
    EXPECT_EQ(ev[0].screenPosition, WorldToScreen({2.1f, 2}));
    EXPECT_EQ(ev[1].worldDelta, (Vec2{0, 0}));
    // Deltas are measured from the previous event, not from the press: 4 - 2.1 = 1.9, then 6 - 4 =
    // 2.
    EXPECT_NEAR(ev[2].worldDelta.x, 1.9f, 1e-4f);
    EXPECT_NEAR(ev[2].worldDelta.y, 1.0f, 1e-4f);
    EXPECT_NEAR(ev[3].worldDelta.x, 2.0f, 1e-4f);
    EXPECT_NEAR(ev[4].worldPosition.x, 6.5f, 1e-4f);
    // The release came at a new point, so Up carries the last movement itself, 6.5 - 6 = 0.5, with
    // no extra Drag before it.
    EXPECT_NEAR(ev[4].worldDelta.x, 0.5f, 1e-4f);

    Frame();  // after the release nothing more
    EXPECT_TRUE(TakePointerLog().empty());
    EXPECT_EQ(physics.pressedCollider(), nullptr);
}

TEST_F(PointerTest, TheToolFollowsTheFingerWithItsGrabOffset) {
    // The drag pattern of the game's tools: keep the grab offset from the press.
    struct Draggable : Behaviour {
        Vec2 grab;
        // Pressing at (2.3, 2.2) on a tool at (2, 2) gives a grab of (0.3, 0.2); dragging to (5.3,
        // 7.2) then puts the tool at (5, 7).
        void OnPointerDown(const PointerEvent& e) override { grab = e.worldPosition - gameObject()->position().xy(); }
        void OnPointerDrag(const PointerEvent& e) override { gameObject()->SetPosition({e.worldPosition - grab, 0}); }
    };
    auto* tool = Box("tool", {2, 2});
    tool->gameObject()->AddComponent<Draggable>();
    Down({2.3f, 2.2f});
    Move({5.3f, 7.2f});
    Vec3 p = tool->gameObject()->position();
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.y, 7.0f, 1e-4f);
    Up({5.3f, 7.2f});
}

TEST_F(PointerTest, UiUnderThePressBlocksColliders) {
    Record(Box("tool", {2, 2}));
    Vec2 seen{-1, -1};
    physics.SetUiBlocksPointer([&](Vec2 screen) {
        seen = screen;
        // Screen y grows downward, so y > 1780 means world y below 1.4: the press at (2, 2) maps
        // to 1720 and passes.
        return screen.y > 1780;  // a bar along the bottom of the screen
    });
    Down({2, 2});
    EXPECT_EQ(seen, WorldToScreen({2, 2}));
    Up({2, 2});
    EXPECT_EQ(TakePointerLog(), (Log{"tool:Down", "tool:Up"}));

    Record(Box("low", {2, 1}));  // screen y 1820: under the bar
    Down({2, 1});
    Move({2, 2});  // even when it then moves over a collider
    Up({2, 2});
    EXPECT_TRUE(TakePointerLog().empty());
}

// Ways the pressed collider stops being live during the press; after that it hears nothing more.
struct StopCase {
    const char* name;
    // Receives the pressed collider and may destroy it, so the caller must not use the pointer
    // after a destroying case.
    std::function<void(Collider2D*)> stop;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
const StopCase kStopCases[] = {
    {"disable collider", [](Collider2D* c) { c->SetEnabled(false); }},
    {"deactivate object", [](Collider2D* c) { c->gameObject()->SetActive(false); }},
    {"destroy object", [](Collider2D* c) { SceneObject::Destroy(c->gameObject()); }},
    {"destroy collider", [](Collider2D* c) { SceneObject::Destroy(c); }},
};

class PointerStopTable : public PointerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PointerStopTable, RoutingStops) {
    auto* tool = Box("tool", {2, 2});
    Record(tool);
    Down({2, 2});
    Move({2.5f, 2});
    GetParam().stop(tool);
    // This move comes after the stop and must leave no line, so the expected log holds just the
    // one Drag from before it.
    Move({3, 2});
    // Back to live (where possible) does not resume the old press.
    if (tool && std::string(GetParam().name).find("destroy") == std::string::npos) {
        // Only cases without "destroy" in their name get here, since the pointer would dangle
        // otherwise; a new destroying case has to carry that word.
        tool->SetEnabled(true);
        tool->gameObject()->SetActive(true);
    }
    Move({3.5f, 2});
    Up({3.5f, 2});
    EXPECT_EQ(TakePointerLog(), (Log{"tool:Down", "tool:Drag"})) << GetParam().name;
    EXPECT_EQ(physics.pressedCollider(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pointer, PointerStopTable, ::testing::ValuesIn(kStopCases), CaseName());

TEST_F(PointerTest, DisabledCollidersAndOtherLayersAreNotPressed) {
    Record(Box("under", {2, 2}, {2, 2}, false, 1));
    Box("disabledFront", {2, 2}, {1, 1}, false, -1)->SetEnabled(false);
    // With z -2 this box would win the press if the mask below did not clear bit 5.
    Record(Box("uiLayer", {2, 2}, {1, 1}, false, -2))->gameObject()->SetLayer(5);
    physics.SetPointerLayerMask(~(1 << 5));
    Down({2, 2});
    Up({2, 2});
    EXPECT_EQ(TakePointerLog(), (Log{"under:Down", "under:Up"}));
}

TEST_F(PointerTest, PressLosingItsReleaseEndsWithUpAtTheLastPoint) {
    Recorder* rec = Record(Box("tool", {2, 2}));
    Down({2, 2});
    Move({3, 2});
    // No Up is injected; the next frame has to end the press by itself, at the last known point x
    // = 3.
    world.input().Clear();  // focus lost mid-drag
    Frame();
    EXPECT_EQ(TakePointerLog(), (Log{"tool:Down", "tool:Drag", "tool:Up"}));
    EXPECT_NEAR(rec->pointerEvents.back().worldPosition.x, 3.0f, 1e-4f);
}

TEST_F(PointerTest, PointerEventsComeBeforeOnUpdateInTheSameFrame) {
    struct Order : Behaviour {
        std::vector<std::string>* log;
        explicit Order(std::vector<std::string>* l) : log(l) {}
        void OnUpdate() override {
            // Logs only in the frame of the press, so the idle frame before it adds no line.
            if (Input::Get().pointerDown()) log->push_back("update");
        }
        void OnPointerDown(const PointerEvent&) override { log->push_back("down"); }
    };
    Box("tool", {2, 2})->gameObject()->AddComponent<Order>(&log);
    Frame();
    Down({2, 2});
    EXPECT_EQ(TakePointerLog(), (Log{"down", "update"}));
}

}  // namespace
}  // namespace physics_test
