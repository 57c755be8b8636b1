/*
 * Ties seven remote keys to static fields and moves values both ways: GetDefaults reads the fields
 * out, HandleData writes fetched values in. Both walk kKeys, and IntField tells the integer
 * settings from the single boolean. Because the fields are static, AdButtonUtility sees a new
 * value at its next check without holding a handler.
 */
#include "services/AdButtonRemoteConfigHandler.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "platform/ConfigValue.h"
#include "platform/RemoteConfigService.h"

namespace {
// Null means "not an integer setting", and HandleData then takes the boolean path. A new integer
// key therefore needs a line here as well as in kKeys.
int* IntField(const char* key) {
    using H = AdButtonRemoteConfigHandler;
    // As a string_view, == compares characters; on two const char* it would compare addresses.
    const std::string_view k = key;
    if (k == "qdbutton_level") return &H::qdbutton_level;
    if (k == "qdbutton_playtime") return &H::qdbutton_playtime;
    if (k == "qdbutton_rewarded") return &H::qdbutton_rewarded;
    if (k == "qdbutton_hour_start") return &H::qdbutton_hour_start;
    if (k == "qdbutton_hour_end") return &H::qdbutton_hour_end;
    if (k == "qdbutton_ad_period") return &H::qdbutton_ad_period;
    return nullptr;
}
}  // namespace

RemoteConfigDefaults AdButtonRemoteConfigHandler::GetDefaults() {
    RemoteConfigDefaults defaults;
    defaults.emplace(kKeys[0], qdbutton_show_ad);
    // Starts at 1 because index 0 is the boolean. IntField must know all the others, as its result
    // is dereferenced unchecked.
    for (size_t i = 1; i < kKeys.size(); ++i) defaults.emplace(kKeys[i], int64_t{*IntField(kKeys[i])});
    return defaults;
}

void AdButtonRemoteConfigHandler::HandleData(platform::RemoteConfigService& remoteConfig) {
    for (const char* key : kKeys) {
        const platform::ConfigValue value = remoteConfig.GetValue(key);
        if (int* field = IntField(key)) {
            if (auto number = value.LongValue())
                *field = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*number)));  // low 32 bits
            else
                engine::log::Warning(engine::Str("Remote value ", key, " is not an integer"));
        } else if (auto flag = value.BooleanValue()) {
            qdbutton_show_ad = *flag;
        } else {
            engine::log::Warning(engine::Str("Remote value ", key, " is not a bool"));
        }
    }
}

// Repeats the initializers in the header, so a changed built-in value has to be changed in both
// places.
void AdButtonRemoteConfigHandler::ResetStatics() {
    qdbutton_show_ad = true;
    qdbutton_level = 0;
    qdbutton_playtime = 90;
    qdbutton_rewarded = 1000;
    qdbutton_hour_start = 0;
    qdbutton_hour_end = 24;
    qdbutton_ad_period = 90;
}
