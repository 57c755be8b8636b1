// Scripted input: steps parse, come due at their simulated second, and bad steps are named.
#include <gtest/gtest.h>

#include "app/InputScript.h"

using app::InputScript;

namespace {

// Runs nine simulated frames and records from inside each one what the game would see, because a
// press or release shows up for a single frame.
TEST(InputScript, StepsReachTheInputOnTheirFrame) {
    std::string error;
    auto script = InputScript::Parse(R"([{"at": 0.05, "down": [540, 900]}, {"at": 0.1, "move": [600, 910]},
                                        {"at": 0.1, "up": [600, 910]}, {"at": 0, "key": "Escape"}])",
                                     "s.json", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 4u);
    // The Escape step is written last but has "at" 0, so sorting puts it first. The move and the
    // up share 0.1 and keep their written order.
    EXPECT_EQ(script->steps()[0].kind, InputScript::Kind::Key);  // sorted by time, stable

    engine::World world;
    script->Install(world);
    std::vector<std::string> frames;  // what the game sees per frame
    world.AddSystem(engine::Phase::Pointer, "probe", [&] {
        const engine::Input& in = world.input();
        std::string s;
        if (in.GetKeyDown(engine::Key::Escape)) s += "esc ";
        if (in.pointerDown()) s += "down ";
        if (in.pointerHeld()) s += "held ";
        if (in.pointerUp()) s += "up@" + std::to_string(int(in.pointerScreen().x)) + " ";
        frames.push_back(s);
    });
    // Tick i brings the clock to (i + 1) / 60 s, so the press is at index 2 of the list: 3 / 60 =
    // 0.05. On the release frame "up" appears without "held".
    for (int i = 0; i < 9; ++i) world.Tick(1.0 / 60);
    // Frame 3 reaches 0.05 s, frame 6 reaches 0.1 s, where the move lands before the release.
    EXPECT_EQ(frames, (std::vector<std::string>{"esc ", "", "down held ", "held ", "held ", "up@600 ", "", "", ""}));
    EXPECT_TRUE(script->finished());
}

struct BadScript {
    const char* text;
    const char* message;
};
// GoogleTest finds this function by argument-dependent lookup and prints the JSON of a failing
// case; without it the struct would print as raw bytes.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.text; }

class BadScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, NameTheStep) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(GetParam().text, "s.json", error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the very start, so the file name must
    // be a prefix of the message.
    EXPECT_EQ(error.rfind("s.json: ", 0), 0u) << error;
}

// Step numbers in the messages count from one: the bare 5 is the second element and is reported as
// step 2.
INSTANTIATE_TEST_SUITE_P(
    App, BadScripts,
    ::testing::Values(BadScript{"[", "not valid JSON"}, BadScript{R"({"at": 1})", "expected a JSON array"},
                      BadScript{R"([{"at": 1, "down": [1, 2]}, 5])", "step 2: expected an object"},
                      BadScript{R"([{"down": [1, 2]}])", "step 1: \"at\" needs simulated seconds"},
                      BadScript{R"([{"at": -1, "down": [1, 2]}])", "\"at\" needs simulated seconds"},
                      BadScript{R"([{"at": 1, "down": [1]}])", "\"down\" needs [x, y]"},
                      BadScript{R"([{"at": 1, "tap": [1, 2]}])", "unknown action \"tap\""},
                      BadScript{R"([{"at": 1, "key": "Enter"}])", "unknown key \"Enter\""},
                      BadScript{R"([{"at": 1}])", "exactly one of"},
                      BadScript{R"([{"at": 1, "down": [1, 2], "up": [1, 2]}])", "exactly one of"}));

TEST(InputScript, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
