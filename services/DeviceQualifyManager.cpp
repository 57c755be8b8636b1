/*
 * Rates the device once from its memory sizes, then follows memory pressure while it lives.
 * OnCreate sets the low-end flag and registers two listeners, OnUpdate polls the device at
 * intervals, and usage changes set or clear the low-memory flag. A critical level also schedules
 * ResetLowMemory, so the flag can clear without another signal. OnDestroy removes the listeners.
 */
#include "services/DeviceQualifyManager.h"

#include <string>

#include "ads/AdvertisementRemoteConfigHandler.h"
#include "core/Logger.h"
#include "engine/device/Device.h"
#include "engine/runtime/World.h"
#include "services/QDTracker.h"

namespace {
// Links DefineInvokable to the later Invoke; both must use the same name.
constexpr const char* kResetInvoke = "ResetLowMemory";

void LogAndBreadcrumb(const std::string& text) {
    Logger::Error(text);
    QDTracker::CrashReportLog(text);
}
}  // namespace

void DeviceQualifyManager::OnCreate() {
    SceneSingleton::OnCreate();
    // The check relies on the base call before it. A duplicate leaves before registering anything,
    // so its listener ids stay 0 and OnDestroy has nothing to remove.
    if (instance.get() != this) return;  // a second one goes away
    const int systemMemory = platform::DeviceMemory::SystemMemoryMb();
    const int graphicsMemory = platform::DeviceMemory::GraphicsMemoryMb();
    Logger::Error("systemMemorySize=" + std::to_string(systemMemory));
    QDTracker::CrashReportLog("SystemMemorySize=" + std::to_string(systemMemory));
    Logger::Error("graphicsMemorySize=" + std::to_string(graphicsMemory));
    QDTracker::CrashReportLog("GraphicsMemorySize=" + std::to_string(graphicsMemory));

    // Both sizes must be at or below their minimum. With minimums of 2048 and 512, a device with
    // 2048 and 1024 does not count as low-end.
    isLowEndDevice_ = systemMemory <= AdvertisementRemoteConfigHandler::lowEndRamMinimum &&
                      graphicsMemory <= AdvertisementRemoteConfigHandler::lowEndGpuMinimum;

    DefineInvokable(kResetInvoke, [this] { ResetLowMemory(); });
    // The listeners hold this Ref instead of the bare pointer and look the manager up at each
    // call, so a call that finds null does nothing.
    engine::Ref<DeviceQualifyManager> self(this);
    lowMemoryListener_ = engine::Device::AddLowMemoryListener([self] {
        if (DeviceQualifyManager* manager = self.get()) manager->OnLowMemory();
    });
    usageListener_ = platform::DeviceMemory::AddUsageListener([self](platform::MemoryUsageLevel level) {
        if (DeviceQualifyManager* manager = self.get()) manager->OnMemoryUsageChanged(level);
    });
    if (isLowEndDevice_) QDTracker::CrashReportLog("Low End Device");
}

void DeviceQualifyManager::OnDestroy() {
    if (lowMemoryListener_) engine::Device::RemoveLowMemoryListener(lowMemoryListener_);
    if (usageListener_) platform::DeviceMemory::RemoveUsageListener(usageListener_);
    lowMemoryListener_ = usageListener_ = 0;
    SceneSingleton::OnDestroy();
}

void DeviceQualifyManager::OnUpdate() {
    const double now = engine::time::RealNow();
    if (now < nextPoll_) return;
    // Counted from now, not from the missed deadline: after a long stall there is one poll, not a
    // burst. A poll at 10.3 s makes the next one due at 12.3 s.
    nextPoll_ = now + kPollSeconds;
    platform::DeviceMemory::PollDevice();
}

// Leaves isLowMemory_ alone; only a Critical usage level sets it.
void DeviceQualifyManager::OnLowMemory() { LogAndBreadcrumb("On Low Memory"); }

void DeviceQualifyManager::OnMemoryUsageChanged(platform::MemoryUsageLevel level) {
    const std::string name = platform::DeviceMemory::LevelName(level);
    Logger::Error("On Memory Usage Changed=" + name);
    QDTracker::CrashReportLog("Memory Usage Changed " + name);
    // Any lower level clears the flag at once. A reset already scheduled is not cancelled here.
    if (level != platform::MemoryUsageLevel::Critical) {
        isLowMemory_ = false;
        return;
    }
    isLowMemory_ = true;
    QDTracker::CrashReportLog("Destroy all ad loaded");
    platform::DeviceMemory::UnloadUnusedAssets();
    // No garbage collector here: dropping the cached art is the whole clean-up.
    // The setting is named in minutes but has always been used as seconds.
    Invoke(kResetInvoke, static_cast<float>(AdvertisementRemoteConfigHandler::criticalResetFlagMinute));
}

// Clears the flag without reading the memory level again; after that, only another Critical report
// sets it.
void DeviceQualifyManager::ResetLowMemory() {
    platform::DeviceMemory::UnloadUnusedAssets();
    isLowMemory_ = false;
    LogAndBreadcrumb("Reset Low Memory Flag");
}
