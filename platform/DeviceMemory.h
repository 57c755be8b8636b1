#pragma once
// The device's memory as the ad code needs it: system and graphics memory sizes in MB, the
// memory-usage level (from the share of memory still available in /proc/meminfo, read by Poll),
// listeners of level changes, and dropping cached assets. Tests may set the sizes and raise levels.
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class MemoryUsageLevel { Unknown, Low, Medium, High, Critical };

class DeviceMemory {
public:
    static const char* LevelName(MemoryUsageLevel level);

    static int SystemMemoryMb();
    static int GraphicsMemoryMb();
    // Tests: fixed sizes (nullopt: the device's own again).
    static void SetSizes(std::optional<int> systemMb, std::optional<int> graphicsMb);

    static int AddUsageListener(std::function<void(MemoryUsageLevel)> listener);
    static void RemoveUsageListener(int id);
    // Calls every listener with `level`.
    static void RaiseUsageChanged(MemoryUsageLevel level);
    // Reads the level from `meminfo` text and raises it when it changed since the last poll.
    static void Poll(const std::string& meminfo);
    // Polls /proc/meminfo unless switched off (tests raise their own levels).
    static void PollDevice();
    static void SetDevicePolling(bool on);
    // The level for this share of memory available (0..1).
    static MemoryUsageLevel LevelFor(double availableShare);

    // Drops the cached art (what is in use stays alive).
    static void UnloadUnusedAssets();
    static int unloadCount();

    static void Reset();
};

}  // namespace platform
