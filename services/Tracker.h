#pragma once
// The facade the game reports through (level start, win, fail and skip; ad records; named events;
// user properties). Analytics events and user properties pass TrackerController's gate; attribution
// events (MMPTracker) and the publisher SDK's level and ad records do not wait for it. Every call is
// also kept in a process-wide list (Calls()), so tests can check what the game asked for.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DateTime.h"

class Tracker {
public:
    // One recorded call: the operation's name and what it would send.
    struct Call {
        std::string name;
        nlohmann::json args;
    };

    // {room, level_index, level} of the level being played.
    static void TrackLevelStart();
    // Adds timeplayed: whole seconds from levelStartTime to now.
    static void TrackLevelWin(DateTime levelStartTime);
    static void TrackLevelFail(int levelFailCount, DateTime levelStartTime);
    static void TrackLevelSkip(int levelFailCount, DateTime levelStartTime);
    static void TrackAdInterstitial(const std::string& adPlacement);
    static void TrackAdReward(const std::string& adPlacement);
    static void TrackAdAppOpen(const std::string& adPlacement);
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);
    // Parameters in the given order.
    static void LogEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& parameters);
    static void SetUserProperties(const std::string& name, const std::string& property);

    // Calls so far, oldest first (process-wide; tests clear them).
    static const std::vector<Call>& Calls();
    static size_t CallCount(std::string_view name);
    // The last call of that name, or null.
    static const Call* LastCall(std::string_view name);
    static void ClearCalls();

private:
    static void Record(std::string name, nlohmann::json args);
    static nlohmann::json LevelInfo();
    static std::vector<std::pair<std::string, std::string>> LevelParameters();
};
