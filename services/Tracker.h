#pragma once
// Analytics facade the game calls (level start, win, fail and skip; ad records; named events; user
// properties). This stand-in records every call and writes it as one JSON line to the log
// ("tracker {...}"); the analytics and attribution services take its place behind the same calls.
// Level wins, first losses and skips, and shown interstitial, rewarded and app-open ads also become
// the publisher SDK's records (queued for its collector).
#include <map>
#include <string>
#include <string_view>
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
};
