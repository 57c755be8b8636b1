// Every level of the room table is won by the built-in player: the game is started headless on the
// level with --autoplay, one process per level (run side by side), and its result line must say
// "won", with no wrong tool, inside half the level's time limit. A level joins by its table row.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LevelType.h"
#include "core/RoomDataTable.h"
#include "engine/storage/ScopedDataFolder.h"

namespace levels_test {
namespace {

// The game next to this test program's folder (build/tidyhome beside build/tests/).
std::filesystem::path GameBinary() {
#ifdef TIDYHOME_APP_BINARY
    return TIDYHOME_APP_BINARY;
#else
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "tidyhome";
#endif
}

struct LevelRun {
    std::string name;  // ROOM:N
    int timeLimit = 0;
    std::FILE* pipe = nullptr;
    std::string out;
    int code = -1;
};

// The last line of the output that carries a "result".
nlohmann::json ResultLine(const std::string& out) {
    nlohmann::json found;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string line = out.substr(start, end - start);
        if (line.find("\"result\"") != std::string::npos) {
            nlohmann::json parsed = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
            if (parsed.is_object()) found = parsed;
        }
        start = end + 1;
    }
    return found;
}

TEST(AllLevelsAutoplay, EveryLevelOfTheRoomTableIsWonWellInsideItsTimeLimit) {
    const std::filesystem::path game = GameBinary();
    ASSERT_TRUE(std::filesystem::exists(game)) << game << " is missing: build the tidyhome target first";
    const std::shared_ptr<const RoomDataTable> table = RoomDataTable::Load();
    ASSERT_TRUE(table) << "the room table does not load";

    engine::ScopedDataFolder folder;
    std::vector<LevelRun> runs;
    for (const RoomInfo& row : table->data) {
        if (!row.room) continue;
        for (const LevelData& level : row.room->levels)
            {
                LevelRun run;
                run.name = LevelTypeName(row.type) + ":" + std::to_string(level.index);
                run.timeLimit = level.timeLimit;
                runs.push_back(run);
            }
    }
    ASSERT_FALSE(runs.empty());
    for (size_t i = 0; i < runs.size(); ++i) {
        const std::filesystem::path data = folder.Path() / ("run" + std::to_string(i));
        const std::string command = game.string() + " --headless --level " + runs[i].name + " --autoplay --data-dir " +
                                    data.string() + " 2>&1";
        runs[i].pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(runs[i].pipe, nullptr) << command;
    }
    for (LevelRun& run : runs) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, run.pipe)) run.out.append(buffer, n);
        const int status = ::pclose(run.pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    for (const LevelRun& run : runs) {
        SCOPED_TRACE(run.name);
        const nlohmann::json result = ResultLine(run.out);
        ASSERT_TRUE(result.is_object()) << "no result line; exit code " << run.code << "\n"
                                        << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
        EXPECT_EQ(result.value("result", ""), "won") << result.dump();
        EXPECT_EQ(result.value("wrongTools", -1), 0) << result.dump();
        EXPECT_LT(result.value("seconds", 1e9), 0.5 * run.timeLimit) << result.dump();
    }
}

}  // namespace
}  // namespace levels_test
