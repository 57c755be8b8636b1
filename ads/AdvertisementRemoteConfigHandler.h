#pragma once
// The ad configuration's remote settings read by the device check; the remote keys are the field
// names. They hold the built-in values until the ad configuration applies fetched ones.
struct AdvertisementRemoteConfigHandler {
    static inline int lowEndRamMinimum = 200;      // MB
    static inline int lowEndGpuMinimum = 200;      // MB
    static inline int criticalResetFlagMinute = 10;  // used as seconds
};
