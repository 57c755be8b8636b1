// Analytics records on the main thread: building one record (common block included) and queueing its
// envelope, as the game does at a level end or a shown ad. Goal: under 20 µs per record. The baseline
// is the record's JSON text built through a JSON tree (nlohmann::ordered_json) instead of written
// member by member; the ratio is what the direct writer saves.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/ScopedDataFolder.h"
#include "services/vantor/BaseVantorLog.h"
#include "services/vantor/LogSendService.h"
#include "services/vantor/VDataPool.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VPlayerInfoRepo.h"

namespace {

using namespace Vantor;

struct Sdk {
    engine::ScopedDataFolder folder;
    Sdk() {
        VDataPool::Instance().Reload();
        VDeviceInfoRepo::Init();
        VPlayerInfoRepo::Init();
    }
};

void BM_RecordJsonThroughATree(benchmark::State& state) {
    Sdk sdk;
    const VLevelLog record(3, "easy", LevelStatus::Pass, 75, 1);
    const nlohmann::ordered_json common = nlohmann::ordered_json::parse(record.ToJson());
    for (auto _ : state) {
        nlohmann::ordered_json json;
        json["currentLevel$"] = record.currentLevel;
        json["difficulty$"] = record.difficulty;
        json["status$"] = static_cast<int>(record.status);
        json["duration"] = record.duration;
        json["wave"] = record.wave;
        json["failCount"] = record.failCount;
        json["playCount"] = record.playCount;
        for (const auto& [key, value] : common.items()) json[key] = value;
        std::string text = json.dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordJsonThroughATree);

void BM_BuildAndQueueLevelRecord(benchmark::State& state) {
    Sdk sdk;
    for (auto _ : state) VLevelLog(3, "easy", LevelStatus::Pass, 75, 1).Send();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildAndQueueLevelRecord);

void BM_BuildAndQueueAdRecord(benchmark::State& state) {
    Sdk sdk;
    for (auto _ : state) VAdLog(AdType::Interstitial, "GameWin_NextLevel", 3).Send();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildAndQueueAdRecord);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()] = r.GetAdjustedRealTime() * 1e-3;  // ns -> µs (the default unit)
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    for (const char* name : {"BM_BuildAndQueueLevelRecord", "BM_BuildAndQueueAdRecord"})
        if (auto it = t.find(name); it != t.end())
            std::printf("%s: %.2f us per record, %.0f records per second (goal: under 20 us) %s\n", name, it->second,
                        1e6 / it->second, it->second < 20 ? "met" : "NOT MET");
    auto base = t.find("BM_RecordJsonThroughATree");
    auto level = t.find("BM_BuildAndQueueLevelRecord");
    if (base != t.end() && level != t.end() && base->second > 0)
        std::printf("ratio build+queue of a level record / its JSON through a tree alone: %.2f\n", level->second / base->second);
    benchmark::Shutdown();
    return 0;
}
