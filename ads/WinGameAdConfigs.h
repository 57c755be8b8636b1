#pragma once
// The win-game ad rules of the remote "winGameAdConfigs" document (kept and cached; the game does
// not act on them yet).
//
// Document form: {"configs": [{"condition": {"type": 0 or 1, "levelStart": int, "levelEnd": int,
//   "timePlayed": number}, "winGameAdType": int, "winGameAdCount": int, "winGameAdPeriod": int}]}
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct WinGameAdCondition {
    enum class Condition { LEVEL = 0, TIME = 1 };

    Condition type = Condition::LEVEL;
    int levelStart = 0;
    int levelEnd = -1;  // -1: no upper end
    double timePlayed = -1;

    bool IsSatisfy(int level, double timePlay) const;
    bool operator==(const WinGameAdCondition&) const = default;
};

struct WinGameAdConfig {
    std::optional<WinGameAdCondition> condition = WinGameAdCondition{};
    int winGameAdType = 1;
    int winGameAdCount = 2;
    int winGameAdPeriod = 40;

    bool operator==(const WinGameAdConfig&) const = default;
};

struct WinGameAdConfigs {
    std::optional<std::vector<WinGameAdConfig>> configs;

    static constexpr std::size_t kMaxBytes = 64u << 10;

    // The first rule whose condition holds; a default rule when none does.
    WinGameAdConfig GetCurrent(int level, double timePlay) const;

    static std::optional<WinGameAdConfigs> Parse(std::string_view text, std::string_view source, std::string& error);
    static std::optional<WinGameAdConfigs> FromJson(const nlohmann::json& value, std::string_view source,
                                                    std::string& error);
    nlohmann::json ToJson() const;

    bool operator==(const WinGameAdConfigs&) const = default;
};
