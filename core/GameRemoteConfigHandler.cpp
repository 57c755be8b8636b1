/*
 * Carries settings between the static fields, the remote store and a cached time-limit table in
 * the preferences. GetDefaults reports the present values, HandleData overwrites them with fetched
 * ones, and an accepted table is cached for LoadCachedTimeLimit to read later. The fields are
 * static, so readers need no handler object.
 */
#include "core/GameRemoteConfigHandler.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "platform/RemoteConfigService.h"

// On return cf_timeLimit holds a table, which GetDefaults and CurrentTimeLimit rely on when they
// dereference it.
void GameRemoteConfigHandler::LoadCachedTimeLimit() {
    const std::string cached = engine::Prefs::Instance().GetString(kTimeLimitPrefsKey);
    if (!cached.empty()) {
        std::string error;
        if (auto table = TimeLimit::Parse(cached, error)) {
            cf_timeLimit = std::move(*table);
        } else {
            engine::log::Warning("Cached cf_timeLimit ignored: " + error);
        }
    }
    // Fills only a gap: a table already in force survives an empty or rejected cache.
    if (!cf_timeLimit) cf_timeLimit = TimeLimit::BuiltIn();
}

RemoteConfigDefaults GameRemoteConfigHandler::GetDefaults() {
    RemoteConfigDefaults defaults;
    defaults.emplace("level_check_internet", int64_t{level_check_internet});
    defaults.emplace("coin_reward", int64_t{coin_reward});
    defaults.emplace("useIAR", useIAR);
    defaults.emplace("tool_effect", tool_effect);
    // Must precede the next line, which dereferences the optional.
    LoadCachedTimeLimit();
    defaults.emplace("cf_timeLimit", cf_timeLimit->ToJson());
    return defaults;
}

namespace {

void ReadInt(platform::RemoteConfigService& store, const char* key, int& field) {
    const platform::ConfigValue value = store.GetValue(key);
    if (auto number = value.LongValue())
        field = static_cast<int>(*number);  // narrowed to 32 bits, as the store's integers are 64-bit
    else
        engine::log::Warning(engine::Str("Remote value ", key, " is not an integer: \"", value.StringValue(), "\""));
}

void ReadBool(platform::RemoteConfigService& store, const char* key, bool& field) {
    const platform::ConfigValue value = store.GetValue(key);
    if (auto flag = value.BooleanValue())
        field = *flag;
    else
        engine::log::Warning(engine::Str("Remote value ", key, " is not a bool: \"", value.StringValue(), "\""));
}

}  // namespace

void GameRemoteConfigHandler::HandleData(platform::RemoteConfigService& remoteConfig) {
    ReadInt(remoteConfig, "level_check_internet", level_check_internet);
    ReadInt(remoteConfig, "coin_reward", coin_reward);
    ReadBool(remoteConfig, "useIAR", useIAR);
    ReadBool(remoteConfig, "tool_effect", tool_effect);

    const std::string text = remoteConfig.GetValue("cf_timeLimit").StringValue();
    // An empty text leaves the table and cache alone without a warning; the four scalars above
    // have already been taken.
    if (text.empty()) return;
    std::string error;
    int dropped = 0;
    // Invalid rows are counted in dropped and do not by themselves reject the text; it is refused
    // only when Parse returns no table.
    auto table = TimeLimit::Parse(text, error, &dropped);
    if (!table) {
        engine::log::Warning("Remote cf_timeLimit ignored: " + error);
        return;
    }
    if (dropped > 0) engine::log::Warning(engine::Str("Remote cf_timeLimit: ", dropped, " invalid rows dropped"));
    // The cache below is written from this parsed table, not from the received text, so the move
    // has to come first.
    cf_timeLimit = std::move(*table);
    // Flushed with the other preferences on pause or quit.
    engine::Prefs::Instance().SetString(kTimeLimitPrefsKey, cf_timeLimit->ToText());
}

// The reference points into the static optional: a later HandleData changes what it shows and
// ResetStatics ends its life, so fetch it again instead of keeping it.
const TimeLimit& GameRemoteConfigHandler::CurrentTimeLimit() {
    if (!cf_timeLimit) LoadCachedTimeLimit();
    return *cf_timeLimit;
}

// The numbers repeat the initialisers in the class and must change with them. The cached text in
// the preferences stays, so the next load may pick it up again.
void GameRemoteConfigHandler::ResetStatics() {
    level_check_internet = 10;
    coin_reward = 300;
    useIAR = false;
    tool_effect = false;
    cf_timeLimit.reset();
}
