// `tidyhome --headless --level NAME --autoplay` on the step-list test level: the real program, run over
// an assets folder whose room table and templates add the fixture level (tests/gameplay/fixtures/steplist),
// prints one JSON line and exits 0 for a win, 1 for any other end, 2 for a level it cannot find.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/storage/ScopedDataFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;  // stdout only
};

// `stderr` "2>&1" keeps what the terminal shows in the output as well.
Outcome Program(const fs::path& assets, const std::string& args, const char* stderrTo = "2>/dev/null") {
    const std::string command = "TIDYHOME_ASSETS='" + assets.string() + "' SDL_AUDIODRIVER=dummy " +
                                std::string(TIDYHOME_APP_BINARY) + " " + args + " " + stderrTo;
    Outcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The JSON lines of the output (the program prints nothing else on stdout).
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

class AutoplayCommand : public ::testing::Test {
protected:
    // The build's assets with the fixture's room table and level template laid over them.
    void SetUp() override {
        const char* built = std::getenv("TIDYHOME_ASSETS");
        const fs::path source = built && *built ? fs::path(built) : fs::path(TIDYHOME_APP_BINARY).parent_path() / "assets";
        ASSERT_TRUE(fs::is_directory(source)) << source;
        const fs::path fixture = fs::path(TIDYHOME_SOURCE_DIR) / "tests/gameplay/fixtures/steplist";
        assets = folder.Path() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (name == "tables" || name == "templates")
                fs::copy(entry.path(), assets / name, fs::copy_options::recursive);
            else
                fs::create_directory_symlink(entry.path(), assets / name);
        }
        fs::create_directories(assets / "templates");
        fs::copy(fixture / "room_table.json", assets / "tables/room_table.json", fs::copy_options::overwrite_existing);
        fs::copy(fixture / "templates", assets / "templates",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    std::string Data(const std::string& name) const { return " --data-dir " + (folder.Path() / name).string(); }

    engine::ScopedDataFolder folder;
    fs::path assets;
};

TEST_F(AutoplayCommand, WinsTheFixtureLevelAndPrintsOneJsonLine) {
    for (const char* name : {"Kitchen:1", "BaseLvType1"}) {
        const Outcome run = Program(assets, std::string("--headless --autoplay --level ") + name + Data(name));
        EXPECT_EQ(run.code, 0) << name << "\n" << run.out;
        const auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 1u) << run.out;
        const nlohmann::json& line = lines[0];
        EXPECT_EQ(line.value("level", ""), "BaseLvType1");
        EXPECT_EQ(line.value("room", ""), "Kitchen");
        EXPECT_EQ(line.value("index", 0), 1);
        EXPECT_EQ(line.value("result", ""), "won");
        EXPECT_EQ(line.value("wrongTools", -1), 0);
        EXPECT_GT(line.value("frames", 0), 0);
        EXPECT_NEAR(line.value("seconds", 0.0), line.value("frames", 0) / 60.0, 0.05);
    }
}

TEST_F(AutoplayCommand, ARunCutShortIsStuckAndExitsOne) {
    const Outcome run = Program(assets, "--headless --autoplay --level Kitchen:1 --seconds 8" + Data("cut"));
    EXPECT_EQ(run.code, 1) << run.out;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0].value("result", ""), "stuck");
    EXPECT_GE(lines[0].value("step", -1), 0);

    for (const char* refused : {"--headless --autoplay --level Kitchen:9", "--headless --autoplay --frames 5"}) {
        const Outcome bad = Program(assets, refused + Data("bad"));
        EXPECT_EQ(bad.code, 2) << refused;
        EXPECT_TRUE(bad.out.empty()) << refused << ": " << bad.out;
    }
}

// A screenshot is taken on the way and leaves the run to its end; one that the run never reaches
// fails the run.
TEST_F(AutoplayCommand, AScreenshotDoesNotCutTheRunShortAndOneNeverReachedFailsIt) {
    struct Case {
        const char* at;
        int code;
        bool written;
    };
    for (const Case& c : {Case{"0.5", 0, true}, Case{"600", 1, false}}) {
        SCOPED_TRACE(c.at);
        const fs::path shot = folder.Path() / (std::string("shot_") + c.at + ".png");
        const Outcome run = Program(assets, "--headless --autoplay --level Kitchen:1 --screenshot " + shot.string() +
                                                " --at " + c.at + Data(std::string("shot") + c.at));
        if (run.code == 2 && run.out.empty()) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver";
        EXPECT_EQ(run.code, c.code) << run.out;
        const auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 1u) << run.out;
        EXPECT_EQ(lines[0].value("result", ""), "won");
        EXPECT_EQ(fs::exists(shot), c.written);
    }
}

// A level whose template does not load never starts; the start stops and says which file and why.
TEST_F(AutoplayCommand, ABrokenLevelTemplateStopsTheStartNamingTheFileAndTheJsonError) {
    std::ofstream(assets / "templates/levels/StepListTest.json", std::ios::trunc) << R"({"name": "StepListTest", "components": [)";
    for (const char* name : {"Kitchen:1", "BaseLvType1"}) {
        const Outcome run = Program(assets, std::string("--headless --level ") + name + Data(name), "2>&1");
        EXPECT_EQ(run.code, 2) << name << "\n" << run.out;
        EXPECT_NE(run.out.find("levels/StepListTest.json"), std::string::npos) << name << "\n" << run.out;
        EXPECT_NE(run.out.find("not valid JSON"), std::string::npos) << name << "\n" << run.out;
    }
}

// A room table with a room that has no levels is refused: the terminal names the file and the room,
// and a start on one of its levels stops.
TEST_F(AutoplayCommand, ARoomWithoutLevelsIsRefusedNamingTheFileAndTheRoom) {
    std::ofstream(assets / "tables/room_table.json", std::ios::trunc) << R"({"data": [
      {"type": "Kitchen", "room": {"levelType": "Kitchen", "levels": [
        {"index": 1, "globalIndex": 1, "template": "levels/StepListTest"}]}},
      {"type": "Garden", "room": {"levelType": "Garden", "levels": []}}]})";
    const Outcome run = Program(assets, "--headless --level Kitchen:1" + Data("empty-room"), "2>&1");
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find("tables/room_table.json: row 2 (Garden): the room has no levels"), std::string::npos) << run.out;
}

}  // namespace
