// The input queue: injected events take effect at the next frame, press and release never merge.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "tests/engine/support/CaseName.h"

using engine::Input;
using engine::Key;
using engine::Vec2;

namespace {

// What the game sees on each frame: d = pressed this frame, h = held, u = released, k = Escape.
std::string Frame(const Input& in) {
    // Letters are added in a fixed order, so the frame of a press reads "dh": pressed and already
    // held. A "-" marks a frame with nothing to report and keeps it visible in failure output.
    std::string s;
    if (in.pointerDown()) s += 'd';
    if (in.pointerHeld()) s += 'h';
    if (in.pointerUp()) s += 'u';
    if (in.GetKeyDown(Key::Escape)) s += 'k';
    return s.empty() ? "-" : s;
}

struct QueueCase {
    const char* name;
    std::function<void(Input&)> inject;  // all queued before the first frame
    std::vector<std::string> frames;
};
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

class InputQueue : public ::testing::TestWithParam<QueueCase> {};

TEST_P(InputQueue, EventsSpreadOverFrames) {
    const QueueCase& c = GetParam();
    Input in;
    c.inject(in);
    std::vector<std::string> seen;
    // The expected list sets how many frames are run. A trailing "-" or repeated "h" therefore
    // checks that one-frame states end and that holding continues.
    for (size_t i = 0; i < c.frames.size(); ++i) {
        in.BeginFrame();
        seen.push_back(Frame(in));
    }
    EXPECT_EQ(seen, c.frames) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Core, InputQueue,
    ::testing::Values(
        QueueCase{"tap in one frame", [](Input& in) { in.InjectPointerDown({1, 1}); in.InjectPointerUp({1, 1}); },
                  {"dh", "u", "-"}},
        QueueCase{"press, move, hold", [](Input& in) { in.InjectPointerDown({1, 1}); in.InjectPointerMove({5, 5}); },
                  {"dh", "h", "h"}},
        QueueCase{"second press without release is ignored",
                  [](Input& in) { in.InjectPointerDown({1, 1}); in.InjectPointerDown({2, 2}); in.InjectPointerUp({2, 2}); },
                  {"dh", "u", "-"}},
        QueueCase{"release without press is ignored", [](Input& in) { in.InjectPointerUp({1, 1}); }, {"-", "-"}},
        QueueCase{"key lasts one frame", [](Input& in) { in.InjectKey(Key::Escape); }, {"k", "-"}},
        QueueCase{"dragged off the screen is a release, later moves and release change nothing",
                  [](Input& in) {
                      in.InjectPointerDown({540, 900});
                      in.InjectPointerMove({1000, 900});
                      // The first position beyond the right edge, as x = 1000 is still on the
                      // screen. This move acts as the release, so the move and the real release
                      // that follow must not produce a second "u".
                      in.InjectPointerMove({1250, 900});
                      in.InjectPointerMove({1300, 900});
                      in.InjectPointerUp({1300, 900});
                  },
                  {"dh", "u", "-"}},
        QueueCase{"a press off the screen is ignored", [](Input& in) { in.InjectPointerDown({540, -20}); in.InjectPointerUp({540, -20}); },
                  {"-", "-"}}),
    test_support::CaseName());

TEST(Input, PositionFollowsMovesAndConvertsThroughTheCamera) {
    Input in;
    in.InjectPointerDown({100, 200});
    in.InjectPointerMove({150, 260});
    // One frame takes in the press and the move together, so the position is already that of the
    // last move. Only a release has to wait for a later frame than its press.
    in.BeginFrame();
    EXPECT_EQ(in.pointerScreen(), Vec2(150, 260));
    // Set after BeginFrame and effective at once, so the conversion happens when the position is
    // read: 150 / 100 = 1.5 and -260 / 100 = -2.6.
    in.SetScreenToWorld([](Vec2 p) { return Vec2{p.x / 100, -p.y / 100}; });
    EXPECT_EQ(in.pointerWorld(), Vec2(1.5f, -2.6f));
    // Drops the held pointer although no release was ever injected.
    in.Clear();
    in.BeginFrame();
    EXPECT_FALSE(in.pointerHeld());
}

TEST(Input, APointerDraggedOffTheScreenIsReleasedAtTheEdge) {
    struct Case {
        Vec2 off, edge;
    };
    // Each axis is clamped separately to 0..1080 and 0..1920: {-40, 2100} becomes {0, 1920}, while
    // in {1250, 900} the y value stays as it was.
    for (const Case& c : {Case{{1250, 900}, {1080, 900}}, Case{{-40, 2100}, {0, 1920}}, Case{{300, -5}, {300, 0}}}) {
        Input in;
        in.InjectPointerDown({540, 900});
        in.BeginFrame();
        in.InjectPointerMove(c.off);
        in.BeginFrame();
        EXPECT_TRUE(in.pointerUp());
        EXPECT_EQ(in.pointerScreen(), c.edge);
    }
}

}  // namespace
