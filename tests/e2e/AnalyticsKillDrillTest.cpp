// The kill -9 drill: a child process queues records and saves them (a game stop) and is killed with
// SIGKILL at a random moment, 50 times over one data folder, with no collector reachable. Then a run
// with the collector up sends what was saved: every record the children had saved arrives exactly
// once, nothing arrives twice, and the SDK's file was never found damaged.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "engine/storage/DataFolder.h"
#include "services/vantor/VFile.h"
#include "tests/support/LoopbackCollector.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using namespace Vantor;

constexpr const char* kDirVariable = "TIDYHOME_KILL_DRILL_DIR";
constexpr int kRuns = 50;
constexpr int kRecordsPerRun = 2;  // 50 runs stay under the queue's limit, so nothing is dropped

// The child: queues and saves kRecordsPerRun records, saying "saved <uuid>" once each is in the file,
// then waits to be killed. Skipped unless started by the drill.
TEST(AnalyticsKillDrill, Child) {
    const char* dir = std::getenv(kDirVariable);
    if (!dir) GTEST_SKIP() << "run by AnalyticsKillDrill.FiftyKillsLoseAndRepeatNothing";
    engine::DataFolder::Set(dir);
    VFile::OnStart();
    VDataPool::Instance().Reload();
    engine::World world;
    VDeviceInfoRepo::Init();
    VPlayerInfoRepo::Init();
    VGameObj* host = VGameObj::Instance();
    VThreadService::Init();
    VAction::InitVAction();
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 0; i < kRecordsPerRun; ++i) {
        VAdLog record(AdType::Interstitial, "Drill_" + std::to_string(i), i);
        record.Send();
        world.Tick(1.0 / 60);
        host->StopCheck();  // the queue into the pool, the pool into its file
        std::printf("saved %s\n", record.uuid.c_str());
        std::fflush(stdout);
        host->ContinueCheck();
        world.Tick(1.0 / 60);
    }
    std::this_thread::sleep_for(std::chrono::seconds(20));  // the drill kills it long before
}

// Reads the lines of the child's output that arrived, waiting at most `millis`.
void ReadLines(int fd, int millis, std::string& pending, std::vector<std::string>& lines) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) return;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return;
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            lines.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
}

class AnalyticsKillDrillTest : public VantorTest {};

TEST_F(AnalyticsKillDrillTest, FiftyKillsLoseAndRepeatNothing) {
    const std::filesystem::path dir = engine::DataFolder::Path();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> killAfter(0, 30);  // ms after "ready": before, during or after the saves
    std::set<std::string> saved;
    for (int run = 0; run < kRuns; ++run) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::setenv(kDirVariable, dir.c_str(), 1);
            ::execl("/proc/self/exe", "e2e_tests", "--gtest_filter=AnalyticsKillDrill.Child", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string pending;
        std::vector<std::string> lines;
        auto ready = [&] { return std::find(lines.begin(), lines.end(), "ready") != lines.end(); };
        // Up to two minutes: a loaded machine can take seconds to start a sanitizer build of the child.
        for (int waited = 0; waited < 2400 && !ready(); ++waited) ReadLines(out[0], 50, pending, lines);
        ReadLines(out[0], killAfter(random), pending, lines);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ReadLines(out[0], 100, pending, lines);  // what it wrote before the kill
        ::close(out[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << " ended by itself";
        for (const auto& line : lines)
            if (line.rfind("saved ", 0) == 0) saved.insert(line.substr(6));
        ASSERT_TRUE(ready()) << "run " << run << " never started";
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "Sdk" / "Data.txt.bad"));
    EXPECT_FALSE(saved.empty());

    // A last run with the collector up.
    tidyhome_test::LoopbackCollector collector;
    VDataPool::Instance().Reload();
    StartHost();
    VantorSettings::SetCollectorHost(collector.Host());
    LogSendService::Instance().LoadRequests();
    LogSendService::Instance().FlushQueue();
    const std::map<std::string, int> counts = collector.UuidCounts();
    for (const auto& uuid : saved) EXPECT_EQ(counts.count(uuid) ? counts.at(uuid) : 0, 1) << uuid;
    for (const auto& [uuid, count] : counts) EXPECT_EQ(count, 1) << uuid;
    EXPECT_LE(counts.size(), static_cast<size_t>(kRuns * kRecordsPerRun));
    EXPECT_EQ(LogSendService::Instance().QueuedCount(), 0u);
    std::printf("kill drill: %d kills, %zu records saved before a kill, %zu received\n", kRuns, saved.size(), counts.size());
}

}  // namespace
