/*
 * Reads, writes and evaluates the win-game ad rules. Parse limits and parses the text, then
 * FromJson checks each field and builds the list; ToJson turns it back into the same form.
 * GetCurrent walks the list in document order, so an earlier rule hides later ones that would also
 * hold. One bad field rejects the whole document, not just its entry.
 */
#include "ads/WinGameAdConfigs.h"

#include "ads/detail/AdJsonReader.h"
#include "engine/storage/BoundedJson.h"

using nlohmann::json;
using namespace ads::detail;

bool WinGameAdCondition::IsSatisfy(int level, double timePlay) const {
    switch (type) {
        case Condition::TIME: return timePlay >= timePlayed;
        // Both ends are inclusive: 10 to 20 holds for levels 10 and 20 but not 21. With levelEnd
        // -1 only the start counts.
        case Condition::LEVEL: return level >= levelStart && (levelEnd == -1 || levelEnd >= level);
    }
    // Reached only for a type outside the enumeration, which FromJson does not let in.
    return false;
}

WinGameAdConfig WinGameAdConfigs::GetCurrent(int level, double timePlay) const {
    if (configs)
        for (const WinGameAdConfig& config : *configs)
            if (config.condition && config.condition->IsSatisfy(level, timePlay)) return config;
    return WinGameAdConfig{};
}

std::optional<WinGameAdConfigs> WinGameAdConfigs::Parse(std::string_view text, std::string_view source,
                                                        std::string& error) {
    engine::JsonLimits limits;
    limits.maxBytes = kMaxBytes;
    engine::JsonReadResult read = engine::ParseBoundedJson(text, source, limits);
    if (!read) {
        error = read.error;
        return std::nullopt;
    }
    return FromJson(read.value, source, error);
}

std::optional<WinGameAdConfigs> WinGameAdConfigs::FromJson(const json& value, std::string_view source,
                                                           std::string& error) {
    const std::string where(source);
    try {
        RequireObject(value, where);
        WinGameAdConfigs rules;
        // A missing or null "configs" leaves the list unset.
        if (const json* configs = Field(value, "configs")) {
            if (!configs->is_array()) Fail(where, "\"configs\" must be an array");
            // Set before the loop, so an empty array gives an empty list rather than none, and
            // ToJson can tell the two apart.
            rules.configs.emplace();
            for (size_t i = 0; i < configs->size(); ++i) {
                const std::string at = At(where, "configs", i);
                const json& entry = (*configs)[i];
                RequireObject(entry, at);
                WinGameAdConfig config;
                // Without a "condition" the entry keeps the default one, level 0 upwards with no
                // end, which holds for every level from 0.
                if (const json* condition = Field(entry, "condition")) {
                    const std::string conditionAt = at + ".condition";
                    RequireObject(*condition, conditionAt);
                    // The condition already has a value from its default initializer, so it can be
                    // dereferenced here.
                    int type = static_cast<int>(config.condition->type);
                    ReadInt(*condition, "type", conditionAt, type);
                    // Checked before the cast, so only declared enumerators are stored.
                    if (type != 0 && type != 1) Fail(conditionAt, "\"type\" must be 0 (level) or 1 (time)");
                    config.condition->type = static_cast<WinGameAdCondition::Condition>(type);
                    ReadInt(*condition, "levelStart", conditionAt, config.condition->levelStart);
                    ReadInt(*condition, "levelEnd", conditionAt, config.condition->levelEnd);
                    ReadDouble(*condition, "timePlayed", conditionAt, config.condition->timePlayed);
                }
                ReadInt(entry, "winGameAdType", at, config.winGameAdType);
                ReadInt(entry, "winGameAdCount", at, config.winGameAdCount);
                ReadInt(entry, "winGameAdPeriod", at, config.winGameAdPeriod);
                rules.configs->push_back(config);
            }
        }
        return rules;
    } catch (const AdJsonError& e) {
        error = e.text;
        return std::nullopt;
    }
}

json WinGameAdConfigs::ToJson() const {
    json out = json::object();
    // An unset list is written as {}, an empty one as {"configs": []}.
    if (!configs) return out;
    out["configs"] = json::array();
    for (const WinGameAdConfig& config : *configs) {
        json entry = {{"winGameAdType", config.winGameAdType},
                      {"winGameAdCount", config.winGameAdCount},
                      {"winGameAdPeriod", config.winGameAdPeriod}};
        if (config.condition)
            entry["condition"] = {{"type", static_cast<int>(config.condition->type)},
                                  {"levelStart", config.condition->levelStart},
                                  {"levelEnd", config.condition->levelEnd},
                                  {"timePlayed", config.condition->timePlayed}};
        out["configs"].push_back(std::move(entry));
    }
    return out;
}
