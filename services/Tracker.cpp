#include "services/Tracker.h"

#include <algorithm>

#include "core/DateTimeUtility.h"
#include "core/LevelType.h"
#include "core/PlayerData.h"
#include "engine/log/Log.h"
#include "services/vantor/BaseVantorLog.h"
#include "services/vantor/VSdkException.h"

namespace {
std::vector<Tracker::Call>& Store() {
    static std::vector<Tracker::Call> calls;
    return calls;
}

int64_t SecondsSince(DateTime start) {
    return (DateTimeUtility::GetNow().Ticks() - start.Ticks()) / DateTime::TicksPerSecond;
}

int CurrentLevel() { return PlayerData::current ? PlayerData::current->level : 0; }

// The publisher's records: built and queued here, never failing into the game.
template <class F>
void SendRecord(F&& send) {
    try {
        send();
    } catch (...) {
        TH_LOG_ERROR("Tracker: a publisher record was not queued: ", Vantor::ExceptionMessage(std::current_exception()));
    }
}

// A level record; a clock set back gives 0 seconds, never a negative time.
void SendLevelRecord(Vantor::LevelStatus status, DateTime levelStartTime) {
    SendRecord([&] {
        const int64_t seconds = std::max<int64_t>(0, SecondsSince(levelStartTime));
        Vantor::VLevelLog(CurrentLevel(), "easy", status, seconds, 1).Send();
    });
}

void SendAdRecord(Vantor::AdType type, const std::string& placement) {
    SendRecord([&] { Vantor::VAdLog(type, placement, CurrentLevel()).Send(); });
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
    SendLevelRecord(Vantor::LevelStatus::Pass, levelStartTime);
}

void Tracker::TrackLevelFail(int levelFailCount, DateTime levelStartTime) {
    nlohmann::json args = LevelInfo();
    args["failcount"] = levelFailCount;
    args["timeplayed"] = SecondsSince(levelStartTime);
    Record("TrackLevelFail", std::move(args));
    // The first loss of a level sends its record; later losses send only the events.
    if (levelFailCount == 1) SendLevelRecord(Vantor::LevelStatus::Fail, levelStartTime);
}

void Tracker::TrackLevelSkip(int levelFailCount, DateTime levelStartTime) {
    nlohmann::json args = LevelInfo();
    args["failcount"] = levelFailCount;
    args["timeplayed"] = SecondsSince(levelStartTime);
    Record("TrackLevelSkip", std::move(args));
    if (levelFailCount == 1) SendLevelRecord(Vantor::LevelStatus::Fail, levelStartTime);
}

void Tracker::TrackAdInterstitial(const std::string& adPlacement) {
    Record("TrackAdInterstitial", {{"placement", adPlacement}});
    SendAdRecord(Vantor::AdType::Interstitial, adPlacement);
}

void Tracker::TrackAdReward(const std::string& adPlacement) {
    Record("TrackAdReward", {{"placement", adPlacement}});
    SendAdRecord(Vantor::AdType::Reward, adPlacement);
}

void Tracker::TrackAdAppOpen(const std::string& adPlacement) {
    Record("TrackAdAppOpen", {{"placement", adPlacement}});
    SendAdRecord(Vantor::AdType::AppOpen, adPlacement);
}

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
