#pragma once
// Decides once, when created, whether the device is too weak to show ads (both system and graphics
// memory at or below the ad configuration's minimums), and follows the memory-pressure signals:
// a critical level sets IsLowMemory, drops cached art and clears the flag again after a delay.
#include "core/SceneSingleton.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/DeviceMemory.h"

class DeviceQualifyManager : public popup::SceneSingleton<DeviceQualifyManager> {
public:
    TH_COMPONENT(DeviceQualifyManager)

    // How often the device's memory level is read (real time).
    static constexpr double kPollSeconds = 2;

    bool IsLowMemory() const { return isLowMemory_; }
    bool IsLowEndDevice() const { return isLowEndDevice_; }
    bool IsDeviceNotQualify() const { return isLowEndDevice_; }

    void ResetLowMemory();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void OnLowMemory();
    void OnMemoryUsageChanged(platform::MemoryUsageLevel level);

    bool isLowMemory_ = false;
    bool isLowEndDevice_ = false;
    int lowMemoryListener_ = 0;
    int usageListener_ = 0;
    double nextPoll_ = 0;
};
