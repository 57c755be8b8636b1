#include "services/Tracker.h"

#include <algorithm>

#include "core/DateTimeUtility.h"
#include "core/LevelType.h"
#include "core/PlayerData.h"
#include "engine/log/Log.h"

namespace {
std::vector<Tracker::Call>& Store() {
    static std::vector<Tracker::Call> calls;
    return calls;
}

int64_t SecondsSince(DateTime start) {
    return (DateTimeUtility::GetNow().Ticks() - start.Ticks()) / DateTime::TicksPerSecond;
}
}  // namespace

void Tracker::Record(std::string name, nlohmann::json args) {
    nlohmann::json line = {{"call", name}, {"args", args}};
    engine::log::Info("tracker " + line.dump());
    Store().push_back({std::move(name), std::move(args)});
}

nlohmann::json Tracker::LevelInfo() {
    const PlayerData* data = PlayerData::current.get();
    if (!data) return {{"room", "none"}, {"level_index", 0}, {"level", 0}};
    return {{"room", LevelTypeName(data->gameData.currentRoom)},
            {"level_index", data->gameData.currentLevel},
            {"level", data->level}};
}

void Tracker::TrackLevelStart() { Record("TrackLevelStart", LevelInfo()); }

void Tracker::TrackLevelWin(DateTime levelStartTime) {
    nlohmann::json args = LevelInfo();
    args["timeplayed"] = SecondsSince(levelStartTime);
    Record("TrackLevelWin", std::move(args));
}

void Tracker::TrackLevelFail(int levelFailCount, DateTime levelStartTime) {
    nlohmann::json args = LevelInfo();
    args["failcount"] = levelFailCount;
    args["timeplayed"] = SecondsSince(levelStartTime);
    Record("TrackLevelFail", std::move(args));
}

void Tracker::TrackLevelSkip(int levelFailCount, DateTime levelStartTime) {
    nlohmann::json args = LevelInfo();
    args["failcount"] = levelFailCount;
    args["timeplayed"] = SecondsSince(levelStartTime);
    Record("TrackLevelSkip", std::move(args));
}

void Tracker::TrackAdInterstitial(const std::string& adPlacement) {
    Record("TrackAdInterstitial", {{"placement", adPlacement}});
}

void Tracker::TrackAdReward(const std::string& adPlacement) { Record("TrackAdReward", {{"placement", adPlacement}}); }

void Tracker::TrackAdAppOpen(const std::string& adPlacement) { Record("TrackAdAppOpen", {{"placement", adPlacement}}); }

void Tracker::LogEvent(const std::string& eventName) { Record("LogEvent", {{"event", eventName}}); }

void Tracker::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    Record("LogEvent", {{"event", eventName}, {"parameters", parameters}});
}

void Tracker::SetUserProperties(const std::string& name, const std::string& property) {
    Record("SetUserProperties", {{"name", name}, {"property", property}});
}

const std::vector<Tracker::Call>& Tracker::Calls() { return Store(); }

size_t Tracker::CallCount(std::string_view name) {
    return static_cast<size_t>(
        std::count_if(Store().begin(), Store().end(), [name](const Call& c) { return c.name == name; }));
}

const Tracker::Call* Tracker::LastCall(std::string_view name) {
    for (auto it = Store().rbegin(); it != Store().rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void Tracker::ClearCalls() { Store().clear(); }
