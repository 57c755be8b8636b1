// The application: headless runs, the data folder and its log, scripted input, refused options,
// and the real program's exit codes.
#include <gtest/gtest.h>
#include "engine/storage/AtomicWrite.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/ComponentLinks.h"
#include "app/GameSetup.h"
#include "engine/log/Assert.h"
#include "engine/scene/TemplateChecker.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/ScopedDataFolder.h"
#include "tools/autoplay/Autoplayer.h"

using app::App;
using app::AppOptions;

namespace {

// Tests the application at two levels. The App tests build an App in this process, use its hooks
// to add systems that watch or disturb the loop, and check frame counts, return codes and the log.
// The Program tests start the built binary and judge it by exit code, output and the files it
// leaves in its data folder. One test starts this test binary again as a child, so that a real
// signal can end a run. Among the codes, 0 is a normal end, 2 a refused start and 1 a run that
// ended without its requested screenshot.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets no limit on the run: a test that gets past set-up must add frames, seconds or something
// that ends the loop, or Run does not return.
AppOptions Headless(const std::filesystem::path& dir) {
    AppOptions o;
    o.headless = true;
    o.dataDir = dir;
    return o;
}

TEST(App, HeadlessRunStopsAtTheFrameLimitAndLogsToTheDataFolder) {
    engine::ScopedDataFolder folder;
    // The subfolder does not exist yet, so the App has to create it.
    const auto dir = folder.Path() / "run";
    AppOptions o = Headless(dir);
    o.frames = 30;
    {
        App a(o);
        EXPECT_EQ(a.Run(), 0);
        EXPECT_EQ(a.world().time().frameCount, 30u);
        EXPECT_NEAR(a.world().time().time, 0.5, 1e-6);  // the fixed step of 1/60 s
    }
    // Read after the block above has destroyed the App, whose teardown flushes the log.
    const std::string log = ReadFile(dir / App::kLogFileName);
    EXPECT_NE(log.find("tidyhome starting headless"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped after 30 frames"), std::string::npos) << log;
}

TEST(App, SecondsLimitCountsSimulatedTimeAndTheFirstLimitWins) {
    engine::ScopedDataFolder folder;
    AppOptions o = Headless(folder.Path());
    // Sixty steps of 1/60 s reach 1.0 only to within rounding, and the limit must still fall on
    // frame 60, not 61.
    o.seconds = 1.0;
    App bySeconds(o);
    EXPECT_EQ(bySeconds.Run(), 0);
    EXPECT_EQ(bySeconds.world().time().frameCount, 60u);
}

TEST(App, QuitRequestStopsTheLoop) {
    engine::ScopedDataFolder folder;
    App a(Headless(folder.Path()));
    // Hooks must be in place before Run, which does the set-up itself when the test has not called
    // SetUp. Returning true lets the start go on.
    a.hooks.setUpGame = [](App& app, std::string&) {
        app.world().AddSystem(engine::Phase::Render, "quit", [&app] {
            // The counter already reads 7 inside the seventh frame. The request lets that frame
            // finish and prevents an eighth, so the count stays at 7.
            if (app.world().time().frameCount == 7) app.quitRequested = true;
        });
        return true;
    };
    EXPECT_EQ(a.Run(), 0);
    EXPECT_EQ(a.world().time().frameCount, 7u);
}

// An exception that escapes a frame stops the run with its own exit code; the log says why and
// the preferences set before it are on disk.
TEST(App, AnExceptionOutOfAFrameExitsNonZeroAndKeepsPrefsAndLog) {
    engine::ScopedDataFolder folder;
    const auto dir = folder.Path() / "run";
    {
        App a(Headless(dir));
        a.hooks.setUpGame = [](App& app, std::string&) {
            app.world().AddSystem(engine::Phase::Animation, "faulty", [&app] {
                // Set four frames before the throw and not saved by the test itself, so finding it
                // in prefs.json shows that the exception path writes the preferences out.
                if (app.world().time().frameCount == 1) engine::Prefs::Instance().SetInt("beforeTheFault", 7);
                // The frame that throws has already been counted, which is why both the log and
                // the world say 5.
                if (app.world().time().frameCount == 5) throw std::runtime_error("a system gave up");
            });
            return true;
        };
        EXPECT_EQ(a.Run(), App::kExceptionExitCode);
        EXPECT_EQ(a.world().time().frameCount, 5u);
        // The exception leaves the frame halfway, so the mark for being inside a frame has to be
        // cleared on that way out too.
        EXPECT_FALSE(a.world().inFrame());
        // Read before the App goes: its teardown would flush the log anyway.
        const std::string log = ReadFile(dir / App::kLogFileName);
        EXPECT_NE(log.find("tidyhome stopped by an exception after 5 frames: a system gave up"), std::string::npos)
            << log;
        EXPECT_NE(ReadFile(dir / "prefs.json").find("beforeTheFault"), std::string::npos);
    }
}

TEST(App, ScriptDrivesTheInput) {
    engine::ScopedDataFolder folder;
    const auto script = folder.Path() / "script.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // App reads it.
    std::ofstream(script) << R"([{"at": 0.1, "down": [100, 200]}, {"at": 0.2, "up": [150, 200]}])";
    AppOptions o = Headless(folder.Path());
    o.script = script;
    // Goes on past the last event at 0.2 s (frame 12), so a press or release reported twice would
    // show up in the lists.
    o.frames = 20;
    App a(o);
    std::vector<uint64_t> downs, ups;
    a.hooks.setUpGame = [&](App& app, std::string&) {
        // Runs within the frame, because the down and up states are looked at frame by frame; each
        // is expected to be true in one frame only.
        app.world().AddSystem(engine::Phase::Pointer, "probe", [&] {
            if (app.world().input().pointerDown()) downs.push_back(app.world().time().frameCount);
            if (app.world().input().pointerUp()) ups.push_back(app.world().time().frameCount);
        });
        return true;
    };
    EXPECT_EQ(a.Run(), 0);
    // 0.1 s at 60 steps per second is frame 6, and 0.2 s is frame 12.
    EXPECT_EQ(downs, std::vector<uint64_t>{6});
    EXPECT_EQ(ups, std::vector<uint64_t>{12});
}

// Setup problems stop the start with exit code 2 and say why.
struct SetupCase {
    const char* name;
    // Turns the valid headless options into the faulty ones; dir is the test's own folder, where a
    // case may create the files it needs.
    std::function<void(AppOptions&, const std::filesystem::path& dir)> change;
    // Has to appear both in the error SetUp returns and in the log.
    const char* message;
};
// Prints the case by name, since a std::function has no readable form.
void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

class SetupErrors : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupErrors, ExitWithTwo) {
    engine::assertion::ScopedHandler releaseBehaviour(engine::assertion::LogHandler);  // the part-missing cases
    engine::ScopedDataFolder folder;
    AppOptions o = Headless(folder.Path());
    GetParam().change(o, folder.Path());
    // Opened before the App exists, so that it catches whatever set-up logs.
    engine::log::ScopedCapture capture;
    App a(o);
    std::string error;
    EXPECT_FALSE(a.SetUp(error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_TRUE(capture.Contains(GetParam().message));
    // Run after a failed SetUp must return at once: most of these cases have no frame limit that
    // would end a loop.
    EXPECT_EQ(a.Run(), 2);
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    App, SetupErrors,
    ::testing::Values(
        // App alone, without the game installed: each part an option needs is missing.
        SetupCase{"window", [](AppOptions& o, auto&) { o.headless = false; }, "a windowed run needs platformPump"},
        SetupCase{"level", [](AppOptions& o, auto&) { o.level = "kitchen:1"; }, "--level needs hooks.level"},
        SetupCase{"autoplay", [](AppOptions& o, auto&) { o.autoplay = true; }, "--autoplay needs hooks.autoplay"},
        SetupCase{"screenshot", [](AppOptions& o, auto&) { o.screenshot = "a.png"; },
                  "--screenshot needs hooks.screenshot"},
        SetupCase{"settings", [](AppOptions& o, auto&) { o.settings = "s.json"; }, "--settings needs hooks.settings"},
        SetupCase{"missing_script", [](AppOptions& o, auto& dir) { o.script = dir / "none.json"; }, "cannot read"},
        SetupCase{"data_dir_is_a_file",
                  [](AppOptions& o, auto& dir) {
                      // A plain file now has the name the data folder should get, so no folder can
                      // be created there.
                      std::ofstream(dir / "file") << "x";
                      o.dataDir = dir / "file";
                  },
                  "cannot use the data folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(App, InstalledFeatureHooksRunAtSetUp) {
    engine::ScopedDataFolder folder;
    AppOptions o = Headless(folder.Path());
    o.level = "kitchen:2";
    o.frames = 1;
    App a(o);
    std::string got;
    // The App hands the level text over as typed; finding the level is up to the hook, so this
    // test needs no room table.
    a.hooks.level = [&](App&, const std::string& level, std::string&) {
        got = level;
        return true;
    };
    EXPECT_EQ(a.Run(), 0);
    EXPECT_EQ(got, "kitchen:2");
}

// ---- the program itself ----------------------------------------------------------------------------

struct Outcome {
    // -1 if the pipe did not open or the shell did not exit normally. Where the shell reports a
    // signal that ended the program, it gives 128 plus the signal's number, such as 139 for
    // SIGSEGV; no test here expects either.
    int code;
    std::string out;
};

// The command goes through the shell, which splits args at blanks, so text with special characters
// must arrive already quoted. Standard error is folded into the output, which lets a test look for
// messages without caring which stream carried them.
Outcome RunProgram(const std::string& args) {
    const std::string command = std::string(TIDYHOME_APP_BINARY) + " " + args + " 2>&1";
    Outcome o{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) o.out.append(buffer, n);
    // Called only after the output was read to its end: closing the pipe earlier would hit a
    // program that is still writing with SIGPIPE and change its exit code.
    int status = ::pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

TEST(Program, ExitCodesAndMessages) {
    engine::ScopedDataFolder folder;
    const std::string dir = (folder.Path() / "data").string();

    Outcome run = RunProgram("--headless --frames 600 --data-dir " + dir);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "tidyhome.log"));

    Outcome help = RunProgram("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--screenshot FILE.png"), std::string::npos);

    Outcome bad = RunProgram("--frames many");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("--frames needs a whole number of frames"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("usage: tidyhome"), std::string::npos);

    // Thirty frames are half a second of simulated time, so the shot due at 5 s is never reached.
    // That has to fail the run instead of passing silently.
    const std::string shot = (folder.Path() / "late.png").string();
    Outcome late = RunProgram("--headless --frames 30 --screenshot " + shot + " --at 5 --data-dir " + dir);
    if (late.code != 2) {  // 2: no OpenGL context here
        EXPECT_EQ(late.code, 1) << late.out;
        EXPECT_NE(late.out.find("before --at 5; nothing was written"), std::string::npos) << late.out;
        EXPECT_FALSE(std::filesystem::exists(shot));
    }

    // The real program has the autoplay hook installed, so unlike the bare App above it gets as
    // far as asking for the level.
    Outcome alone = RunProgram("--headless --autoplay --frames 1 --data-dir " + dir);
    EXPECT_EQ(alone.code, 2);
    EXPECT_NE(alone.out.find("--autoplay needs --level NAME"), std::string::npos) << alone.out;
}

// A first run reconciles a fresh record with the room table and saves it when the app quits.
TEST(Program, FirstRunSavesOneRoomEntryPerTableRow) {
    engine::ScopedDataFolder folder;
    const std::filesystem::path dir = folder.Path() / "data";
    Outcome run = RunProgram("--headless --frames 60 --data-dir " + dir.string());
    ASSERT_EQ(run.code, 0) << run.out;
    // This is the engine's reader, not the helper above: its result can be tested for failure,
    // whereas the helper returns an empty string for a file it cannot open.
    auto record = engine::ReadFile(dir / "playerdata.txt");
    ASSERT_TRUE(record);
    // The expected count is taken from the table itself, so adding a room needs no change here.
    auto table = engine::ReadFile(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets/tables/room_table.json");
    ASSERT_TRUE(table);
    auto saved = nlohmann::json::parse(*record);
    auto rows = nlohmann::json::parse(*table);
    // Indexing a missing key of a non-const json object inserts null, whose size is 0. Without
    // this check a table lacking "data" would agree with a record that has no rooms.
    ASSERT_TRUE(rows.contains("data"));
    EXPECT_EQ(saved["gameData"]["rooms"].size(), rows["data"].size());
}

TEST(Program, SettingsFileIsCheckedBeforeTheGameStarts) {
    engine::ScopedDataFolder folder;
    const std::filesystem::path dir = folder.Path() / "data";
    const std::filesystem::path settings = folder.Path() / "settings.json";
    struct Case {
        const char* text;
        int code;
        const char* says;
    };
    // Both refused texts are valid JSON: one has an array at the top, the other a mode that is not
    // accepted. The check therefore has to look at the content and not just at the syntax.
    for (const Case& c : {Case{R"({"remoteConfig": {"mode": "demo"}})", 0, ""},
                          // the form the README and the reader's comment show
                          Case{R"({"remoteConfig": {"mode": "demo", "file": "remote_config.json", "fetchDelaySeconds": 0.5}})",
                               0, ""},
                          Case{"[1, 2]", 2, "is not a JSON object"},
                          Case{R"({"remoteConfig": {"mode": "sideways"}})", 2, "settings \"remoteConfig\""}}) {
        ASSERT_TRUE(engine::AtomicWrite(settings, c.text));
        Outcome run = RunProgram("--headless --frames 5 --settings " + settings.string() + " --data-dir " + dir.string());
        EXPECT_EQ(run.code, c.code) << c.text << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.text << "\n" << run.out;
    }
}

// A file the run cannot use stops it non-zero and the terminal says which file and why: a settings
// file that cannot be read before the start (2), a screenshot that cannot be written (1).
TEST(Program, FilesThatCannotBeUsedStopTheRunWithTheReason) {
    engine::ScopedDataFolder folder;
    const std::string dir = " --data-dir " + (folder.Path() / "data").string();
    const std::string missing = (folder.Path() / "no_such_folder").string();
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    // The three rows are a file in a folder that does not exist, a folder given where a file is
    // needed, and an output file whose folder does not exist.
    for (const Case& c : {Case{"--settings " + missing + "/settings.json", 2,
                               "the settings file " + missing + "/settings.json: No such file or directory"},
                          Case{"--settings " + folder.Path().string(), 2, ": is not a regular file"},
                          Case{"--screenshot " + missing + "/shot.png", 1,
                               "Cannot write file " + missing + "/shot.png: creating the temp file failed: No such file"}}) {
        const Outcome run = RunProgram("--headless --frames 5 " + c.args + dir);
        // Only the screenshot row may be skipped; for the settings rows 2 is the expected code and
        // is still checked.
        if (c.code == 1 && run.code == 2) continue;  // no OpenGL context here for the screenshot
        EXPECT_EQ(run.code, c.code) << c.args << "\n" << run.out;
        // A screenshot that is never reached also exits with 1, so only the message shows that the
        // write was what failed.
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
    }
}

// The terminal shows only what a user must act on; the log file keeps everything; --verbose mirrors it.
TEST(Program, TheTerminalShowsWhatNeedsActingOnAndVerboseTheWholeLog) {
    engine::ScopedDataFolder folder;
    const std::filesystem::path dir = folder.Path() / "data";
    const std::string args = "--headless --seconds 8 --data-dir " + dir.string();

    const Outcome quiet = RunProgram(args);
    EXPECT_EQ(quiet.code, 0);
    // Covers standard error too, as RunProgram joins the two streams.
    EXPECT_EQ(quiet.out, "") << "a normal start (the home screen, offline) prints nothing";
    const std::string log = ReadFile(dir / App::kLogFileName);
    EXPECT_NE(log.find("tidyhome starting headless"), std::string::npos);
    // The same run printed nothing, so an entry's error level alone must not send it to the
    // terminal.
    EXPECT_NE(log.find("[error]"), std::string::npos) << "ordinary diagnostics stay in the log at their level";

    const Outcome verbose = RunProgram(args + " --verbose");
    EXPECT_NE(verbose.out.find("tidyhome starting headless"), std::string::npos) << verbose.out;
    EXPECT_NE(verbose.out.find("[error]"), std::string::npos) << verbose.out;

    // Replaces the record in the folder the earlier runs used. The blank after \x01 ends the
    // escape, which would otherwise take in any hex digits that follow.
    ASSERT_TRUE(engine::AtomicWrite(dir / "playerdata.txt", "\x01 not a record"));
    // Started without --verbose, so the notice about the damaged record must reach the terminal by
    // itself.
    const Outcome damaged = RunProgram(args);
    EXPECT_NE(damaged.out.find("the original is kept as playerdata.txt.bad"), std::string::npos) << damaged.out;

    const Outcome failed = RunProgram("--headless --frames 1 --script " + (dir / "none.json").string() +
                                      " --data-dir " + dir.string());
    EXPECT_EQ(failed.code, 2);
    EXPECT_NE(failed.out.find("cannot read the script"), std::string::npos) << failed.out;
}

// A window takes the display settings the start-up asks for: vsync off, 60 frames per second, portrait.
TEST(Program, TheWindowReadsTheDisplaySettings) {
    struct Rate {
        int asked;
        double seconds;
    };
    // A rate of 0 or below means 60, and higher rates are capped at 60: 144 gives 1/60 s, while 30
    // is kept and gives 1/30 s.
    for (const Rate& r : {Rate{-1, 1.0 / 60}, Rate{0, 1.0 / 60}, Rate{30, 1.0 / 30}, Rate{60, 1.0 / 60}, Rate{144, 1.0 / 60}})
        EXPECT_DOUBLE_EQ(App::WindowFrameSeconds(r.asked), r.seconds) << r.asked;

    engine::ScopedDataFolder folder;
    const std::filesystem::path dir = folder.Path() / "data";
    // Without --headless a screenshot run is a real-time windowed run through the offscreen driver.
    const Outcome run = RunProgram("--screenshot " + (folder.Path() / "shot.png").string() + " --at 0.5 --data-dir " +
                                   dir.string());
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string log = ReadFile(dir / App::kLogFileName);
    EXPECT_NE(log.find("Display: vsync off, at most 60 frames per second, portrait"), std::string::npos) << log;
}

// The child of the test below (it runs only when started by it): plays Kitchen:1 with the built-in
// player, says "won" on stdout once the level is won and then keeps running until a signal ends it.
TEST(QuitSignalChild, WinsThenRunsUntilSignalled) {
    // The parent test passes its data folder through this variable. In an ordinary run of the
    // suite it is unset and the test skips, since nothing would send the signal that ends its
    // loop.
    const char* dir = std::getenv("TIDYHOME_QUIT_SIGNAL_CHILD_DIR");
    if (!dir) GTEST_SKIP() << "started by Program.QuitSignalsAfterAWinRunTheQuitPathAndKeepTheWin";
    AppOptions o = Headless(dir);
    o.level = "Kitchen:1";
    App game(o);
    std::string error;
    // Has to come before SetUp: with a level asked for, set-up fails unless hooks.level is
    // installed.
    ASSERT_TRUE(app::InstallGame(game, error)) << error;
    // Called by hand so that the player can be created between set-up and the first frame.
    ASSERT_TRUE(game.SetUp(error)) << error;
    auto player = std::make_shared<autoplay::Autoplayer>(game.world(), autoplay::Autoplayer::Options{"Kitchen", 1});
    player->onDone = [](const autoplay::Result& result) {
        std::printf("%s\n", result.result.c_str());
        // Standard output is a pipe here and therefore fully buffered. Without the flush "won"
        // could stay in the buffer while this loop runs on, and the parent would wait for it
        // forever.
        std::fflush(stdout);
    };
    game.services.push_back(player);  // released before the world
    EXPECT_EQ(game.Run(), 0);
}

// Ctrl-C in the terminal and a logout's SIGTERM end a run, windowed or headless, through its normal
// quit path: quit events and saves, exit code 0.
TEST(Program, QuitSignalsAfterAWinRunTheQuitPathAndKeepTheWin) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        // A new folder for each signal, so the second round cannot pass on the win saved by the
        // first.
        engine::ScopedDataFolder folder;
        const std::filesystem::path dir = folder.Path() / "data";
        std::filesystem::create_directories(dir);
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child makes the pipe its standard output and replaces itself with this same binary,
        // filtered to the one child test. Exit code 127 means that exec failed; _exit then leaves
        // without running the exit handlers or flushing the buffers copied from the parent.
        if (child == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::setenv("TIDYHOME_QUIT_SIGNAL_CHILD_DIR", dir.c_str(), 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execl("/proc/self/exe", "app_tests", "--gtest_filter=QuitSignalChild.*", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its own write end by now; while that stayed open, the reads below
        // would never see end of file.
        std::string said;
        char buffer[256];
        // The text is collected because one read may end in the middle of the word, as in "wo" and
        // then "n\n". A read of 0 or less means that the child ended or the pipe failed before a
        // win.
        while (said.find("won\n") == std::string::npos) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            said.append(buffer, static_cast<size_t>(n));
        }
        ASSERT_NE(said.find("won\n"), std::string::npos) << said;
        ::kill(child, signal);
        // Reads on until the child closes its end, so that its output during the quit neither
        // fills the pipe and blocks it nor meets a closed one.
        while (::read(out[0], buffer, sizeof buffer) > 0) {
        }
        ::close(out[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A process killed by the signal's default action has not exited normally; this holds only
        // if the program caught the signal and left by itself.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);

        const std::string log = ReadFile(dir / App::kLogFileName);
        EXPECT_NE(log.find(signal == SIGTERM ? "quitting on SIGTERM" : "quitting on SIGINT"), std::string::npos) << log;
        EXPECT_NE(log.find("tidyhome stopped after"), std::string::npos);
        // With exceptions turned off, unreadable text gives a discarded value, which the is_object
        // check below turns into an ordinary failure.
        const auto record = nlohmann::json::parse(ReadFile(dir / "playerdata.txt"), nullptr, false);
        ASSERT_TRUE(record.is_object());
        bool won = false;
        // The win must be stored under room type 1, level id 1. The fallbacks given to value()
        // make a missing field count as no match instead of throwing.
        for (const auto& room : record["gameData"]["rooms"])
            if (room.value("type", 0) == 1)
                for (const auto& level : room["levels"]) won = won || (level.value("id", 0) == 1 && level.value("completed", false));
        EXPECT_TRUE(won) << record.dump();
    }
}

// Temp files of writes a crash or a kill interrupted go at the next start; a live writer's stay.
TEST(Program, StartRemovesStaleTempFilesOfTheDataFolder) {
    engine::ScopedDataFolder folder;
    const std::filesystem::path dir = folder.Path() / "data";
    std::filesystem::create_directories(dir / "Sdk");
    // The number after "tmp-" is a process id. This one belongs to the running test, so the file
    // counts as a live writer's and must stay.
    const std::string live = ".prefs.json.tmp-" + std::to_string(::getpid()) + "-3";  // this test runs
    // Ids near 999999999 lie above the highest a Linux kernel hands out (4194304), so no process
    // can own those files. The one in Sdk shows that subfolders are searched too; notes.tmp-1-1
    // lacks the leading dot and must stay.
    for (const std::string& name : {std::string(".playerdata.txt.tmp-999999999-0"), std::string("Sdk/.Data.txt.tmp-999999998-7"),
                                    live, std::string("notes.tmp-1-1")})
        ASSERT_TRUE(engine::AtomicWrite(dir / name, std::string(4096, 'x')));
    const Outcome run = RunProgram("--headless --frames 5 --data-dir " + dir.string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_FALSE(std::filesystem::exists(dir / ".playerdata.txt.tmp-999999999-0"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Sdk/.Data.txt.tmp-999999998-7"));
    EXPECT_TRUE(std::filesystem::exists(dir / live));
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.tmp-1-1"));
    EXPECT_NE(ReadFile(dir / App::kLogFileName).find("Removed the temp file"), std::string::npos);
}

// Input nested 100 000 deep, where a player or a tester can put it: the program neither crashes nor
// reads it, and says which file it refused.
TEST(Program, DeeplyNestedInputIsRefusedNamingTheFile) {
    // The brackets balance, so the depth is the only thing wrong with this text. A reader that
    // calls itself once per level could run out of stack on it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        const char* file;  // in the data folder
        std::string text;
        const char* option;  // the option that names the file, if any
        // Files named on the command line stop the start with 2; the remote values are only passed
        // over, and the run ends normally.
        int code;
    };
    for (const Case& c : {Case{"remote values", "remote_config.json", R"({"x": )" + deep + "}", "", 0},
                          Case{"settings", "settings.json", R"({"remoteConfig": {"mode": )" + deep + "}}",
                               "--settings", 2},
                          Case{"script", "script.json", deep, "--script", 2}}) {
        engine::ScopedDataFolder folder;
        const std::filesystem::path dir = folder.Path() / "data";
        std::filesystem::create_directories(dir);
        const std::filesystem::path file = dir / c.file;
        ASSERT_TRUE(engine::AtomicWrite(file, c.text));
        std::string args = "--headless --seconds 3 --data-dir " + dir.string();
        if (*c.option) args += std::string(" ") + c.option + " " + file.string();
        const Outcome run = RunProgram(args);
        EXPECT_EQ(run.code, c.code) << c.name << "\n" << run.out;
        // The refusal may be on the terminal or in the log; either place counts.
        const std::string said = run.out + ReadFile(dir / App::kLogFileName);
        EXPECT_NE(said.find(file.string() + ": nests arrays and objects deeper than 128 levels"), std::string::npos)
            << c.name << "\n" << said;
    }
}

// Every template of the game, with every component module the game links.
TEST(Templates, RepositoryTemplatesAreValid) {
    // Comes before the check, so that the component modules are linked in when the checker meets
    // the components the templates name.
    app::LinkComponents();
    // Reads the templates from the source tree, not from a copy made by the build.
    auto report = engine::TemplateChecker::CheckAll(std::filesystem::path(TIDYHOME_SOURCE_DIR) / "assets/templates");
    EXPECT_TRUE(report.ok()) << report.ToString();
}

}  // namespace
