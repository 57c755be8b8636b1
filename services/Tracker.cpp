/*
 * Turns each game event into an entry in the call list and then into messages for up to three
 * receivers. A Track method reads the level from PlayerData::current, records itself, and calls
 * LogEvent or SetUserProperties, which record once more and ask the controller's gate; the
 * MMPTracker events and the Vantor records go out beside that path. Entries are written before the
 * gate is asked, so the list also holds events that were then dropped. One win therefore adds four
 * entries: TrackLevelWin, two LogEvent and SetUserProperties.
 */
#include "services/Tracker.h"

#include <algorithm>

#include "core/DateTimeUtility.h"
#include "core/LevelType.h"
#include "core/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "services/MMPTracker.h"
#include "services/QDTracker.h"
#include "services/TrackerController.h"
#include "services/vantor/BaseVantorLog.h"
#include "services/vantor/VSdkException.h"

namespace {
// Grows with every call until ClearCalls empties it.
std::vector<Tracker::Call>& Store() {
    static std::vector<Tracker::Call> calls;
    return calls;
}

// The division drops the fraction, so 1.9 seconds count as 1. The result is negative when the
// clock was set back, and the callers clamp it to 0.
int64_t SecondsSince(DateTime start) {
    return (DateTimeUtility::GetNow().Ticks() - start.Ticks()) / DateTime::TicksPerSecond;
}

// The gate's controller; none without a world (the gated call is then dropped).
TrackerController* Controller() {
    if (!engine::World::TryCurrent()) return nullptr;
    return TrackerController::Instance();
}

// Two digits up to 9 ("00", "07"), the plain number from 10.
std::string TwoDigits(int level) { return (level <= 9 && level >= 0 ? "0" : "") + std::to_string(level); }

// The seconds part (0 to 59) of the play time; a clock set back counts 0.
int64_t SecondsPart(DateTime start) { return std::max<int64_t>(0, SecondsSince(start)) % 60; }

// Level 0 stands for "no player data loaded", as it does in LevelInfo and LevelParameters.
int CurrentLevel() { return PlayerData::current ? PlayerData::current->level : 0; }

// The publisher's records: built and queued here, never failing into the game.
template <class F>
void SendRecord(F&& send) {
    // The lambda both builds and sends the record, so an exception from either step ends in the
    // log and the caller goes on.
    try {
        send();
    } catch (...) {
        TH_LOG_ERROR("Tracker: a publisher record was not queued: ", Vantor::ExceptionMessage(std::current_exception()));
    }
}

// A level record; a clock set back gives 0 seconds, never a negative time.
void SendLevelRecord(Vantor::LevelStatus status, DateTime levelStartTime) {
    SendRecord([&] {
        // The whole play time, unlike the seconds part in the level_complete event: after 125
        // seconds the record carries 125 and the event 5.
        const int64_t seconds = std::max<int64_t>(0, SecondsSince(levelStartTime));
        Vantor::VLevelLog(CurrentLevel(), "easy", status, seconds, 1).Send();
    });
}

void SendAdRecord(Vantor::AdType type, const std::string& placement) {
    SendRecord([&] { Vantor::VAdLog(type, placement, CurrentLevel()).Send(); });
}
}  // namespace

void Tracker::Record(std::string name, nlohmann::json args) { Store().push_back({std::move(name), std::move(args)}); }

// The same three values as LevelInfo, but all as text, because event parameters are pairs of
// strings; LevelInfo keeps the numbers as numbers for the call list.
std::vector<std::pair<std::string, std::string>> Tracker::LevelParameters() {
    const PlayerData* data = PlayerData::current.get();
    if (!data) return {{"room", "none"}, {"level_index", "0"}, {"level", "0"}};
    return {{"room", LevelTypeName(data->gameData.currentRoom)},
            {"level_index", std::to_string(data->gameData.currentLevel)},
            {"level", std::to_string(data->level)}};
}

nlohmann::json Tracker::LevelInfo() {
    const PlayerData* data = PlayerData::current.get();
    if (!data) return {{"room", "none"}, {"level_index", 0}, {"level", 0}};
    return {{"room", LevelTypeName(data->gameData.currentRoom)},
            {"level_index", data->gameData.currentLevel},
            {"level", data->level}};
}

void Tracker::TrackLevelStart() {
    Record("TrackLevelStart", LevelInfo());
    LogEvent("level_start", LevelParameters());
    MMPTracker::LogEvent("level_start");
}

void Tracker::TrackLevelWin(DateTime levelStartTime) {
    nlohmann::json args = LevelInfo();
    args["timeplayed"] = SecondsPart(levelStartTime);
    Record("TrackLevelWin", std::move(args));
    // Level 7 gives "07" and so checkpoint_07 and lv_win_07; level 12 gives "12". The level is
    // read from the player data at this moment, so moving the player on before this call would
    // shift the names.
    const std::string nn = TwoDigits(CurrentLevel());
    LogEvent("checkpoint_" + nn);
    auto parameters = LevelParameters();
    parameters.emplace_back("timeplayed", std::to_string(SecondsPart(levelStartTime)));
    LogEvent("level_complete", parameters);
    MMPTracker::LogEvent("lv_win_" + nn);
    MMPTracker::LogEvent("level_achieved");
    SendLevelRecord(Vantor::LevelStatus::Pass, levelStartTime);
    // Set to the level after the one just won: winning level 7 stores "8".
    SetUserProperties("level", std::to_string(CurrentLevel() + 1));
}

void Tracker::TrackLevelFail(int levelFailCount, DateTime levelStartTime) {
    nlohmann::json args = LevelInfo();
    args["failcount"] = levelFailCount;
    Record("TrackLevelFail", std::move(args));
    auto parameters = LevelParameters();
    parameters.emplace_back("failcount", std::to_string(levelFailCount));
    LogEvent("level_fail", parameters);
    MMPTracker::LogEvent("level_fail");
    // The first loss of a level sends its record; later losses send only the events.
    if (levelFailCount == 1) SendLevelRecord(Vantor::LevelStatus::Fail, levelStartTime);
}

void Tracker::TrackLevelSkip(int levelFailCount, DateTime levelStartTime) {
    nlohmann::json args = LevelInfo();
    args["failcount"] = levelFailCount;
    Record("TrackLevelSkip", std::move(args));
    auto parameters = LevelParameters();
    parameters.emplace_back("failcount", std::to_string(levelFailCount));
    LogEvent("level_skip", parameters);
    MMPTracker::LogEvent("level_skip");
    // A skip has no status of its own in the record and goes out as Fail, only when the fail count
    // is exactly 1. A count of 0 or 2 sends just the events.
    if (levelFailCount == 1) SendLevelRecord(Vantor::LevelStatus::Fail, levelStartTime);
}

// Ad calls make no analytics event: the entry in the list and the Vantor record are all they
// produce, so the gate plays no part.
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

void Tracker::LogEvent(const std::string& eventName) {
    Record("LogEvent", {{"event", eventName}});
    // An event without parameters goes straight to QDTracker once the gate is found open.
    if (TrackerController* controller = Controller(); controller && controller->GateOpen()) QDTracker::LogEvent(eventName);
}

void Tracker::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    // A map iterates in key order, so the parameters arrive sorted by name and not in the order
    // the caller wrote them.
    LogEvent(eventName, std::vector<std::pair<std::string, std::string>>(parameters.begin(), parameters.end()));
}

void Tracker::LogEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters) {
    nlohmann::json listed = nlohmann::json::object();
    // The JSON object is only for the call list: it sorts its keys and keeps the last value of a
    // repeated one. The controller gets the original vector, with its order and repeats intact.
    for (const auto& [key, value] : parameters) listed[key] = value;
    Record("LogEvent", {{"event", eventName}, {"parameters", listed}});
    if (TrackerController* controller = Controller()) controller->LogEvent(eventName, parameters);
}

void Tracker::SetUserProperties(const std::string& name, const std::string& property) {
    Record("SetUserProperties", {{"name", name}, {"property", property}});
    if (TrackerController* controller = Controller()) controller->SetUserProperties(name, property);
}

const std::vector<Tracker::Call>& Tracker::Calls() { return Store(); }

size_t Tracker::CallCount(std::string_view name) {
    return static_cast<size_t>(
        std::count_if(Store().begin(), Store().end(), [name](const Call& c) { return c.name == name; }));
}

const Tracker::Call* Tracker::LastCall(std::string_view name) {
    // Searches from the newest entry backwards. The pointer leads into the list itself, so the
    // next recorded call or ClearCalls can invalidate it.
    for (auto it = Store().rbegin(); it != Store().rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void Tracker::ClearCalls() { Store().clear(); }
