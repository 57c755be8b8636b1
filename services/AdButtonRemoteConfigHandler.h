#pragma once
// The ad button's seven remote settings; the remote keys are the field names. The statics hold the
// built-in values until a fetch delivers others.
#include <array>

#include "core/BaseRemoteConfigHandler.h"

class AdButtonRemoteConfigHandler : public BaseRemoteConfigHandler {
public:
    static inline bool qdbutton_show_ad = true;  // false: the ad button never shows ads
    static inline int qdbutton_level = 0;        // no ad while the player level is below it
    static inline int qdbutton_playtime = 90;    // seconds after the start of play before any ad
    static inline int qdbutton_rewarded = 1000;  // no ad once more rewarded videos were watched
    static inline int qdbutton_hour_start = 0;   // no ad before this local hour
    static inline int qdbutton_hour_end = 24;    // no ad after this local hour (the hour itself allowed)
    static inline int qdbutton_ad_period = 90;   // seconds that must have passed since the last full-screen ad

    static constexpr std::array<const char*, 7> kKeys = {"qdbutton_show_ad",    "qdbutton_level",
                                                         "qdbutton_playtime",   "qdbutton_rewarded",
                                                         "qdbutton_hour_start", "qdbutton_hour_end",
                                                         "qdbutton_ad_period"};

    // The seven keys with the current values of their fields.
    RemoteConfigDefaults GetDefaults() override;
    // Each key from the fetched value (the boolean form, or the 64-bit integer narrowed to 32 bits);
    // a key the service does not hold, or a value of the wrong form, keeps the field's value.
    void HandleData(platform::RemoteConfigService& remoteConfig) override;

    static void ResetStatics();
};
