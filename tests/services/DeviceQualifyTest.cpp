// Device qualification: the low-end thresholds (both bounds inclusive, both must hold), the
// breadcrumbs, and the memory-pressure flag with its delayed reset in game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdvertisementRemoteConfigHandler.h"
#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "platform/AnalyticsService.h"
#include "platform/DeviceMemory.h"
#include "services/DeviceQualifyManager.h"
#include "tests/support/VantorTestSupport.h"

namespace {

using platform::AnalyticsService;
using platform::DeviceMemory;
using platform::MemoryUsageLevel;

// Holds at most one manager at a time and reads its behaviour from its flags and from the
// breadcrumbs captured by the scripted analytics service.
class DeviceQualifyTest : public VantorTest {
protected:
    void SetUp() override {
        VantorTest::SetUp();
        AnalyticsService::Instance().Reset();
        AnalyticsService::Instance().SetMode(AnalyticsService::Mode::Scripted);
        DeviceMemory::Reset();
        // With polling off, levels come only from what a test raises or feeds in, not from the
        // machine running it.
        DeviceMemory::SetDevicePolling(false);
    }
    void TearDown() override {
        if (object_) engine::SceneObject::Destroy(object_);
        // The frame lets the destruction go through while the memory state the manager listens to
        // is still in place.
        Frame();
        DeviceMemory::Reset();
        AnalyticsService::Instance().Reset();
        // These settings are statics that outlive a test. The values put back are the ones the
        // tests count on: minimums of 200 and a reset delay of 10.
        AdvertisementRemoteConfigHandler::lowEndRamMinimum = 200;
        AdvertisementRemoteConfigHandler::lowEndGpuMinimum = 200;
        AdvertisementRemoteConfigHandler::criticalResetFlagMinute = 10;
        VantorTest::TearDown();
    }
    // Replaces any earlier manager, so the pointer returned before is dead after the next call.
    // Sizes are set before the component is added because the manager judges the device when it is
    // made.
    DeviceQualifyManager* Make(int systemMb, int graphicsMb) {
        if (object_) {
            engine::SceneObject::Destroy(object_);
            Frame();
        }
        DeviceMemory::SetSizes(systemMb, graphicsMb);
        // Cleared before the new manager exists, so the breadcrumbs start with its own size
        // entries.
        AnalyticsService::Instance().ClearSent();
        object_ = engine::SceneObject::Create("DeviceQualify");
        return object_->AddComponent<DeviceQualifyManager>();
    }
    static std::vector<std::string> Breadcrumbs() {
        std::vector<std::string> out;
        for (const auto& s : AnalyticsService::Instance().SentItems())
            if (s.kind == "breadcrumb") out.push_back(s.name);
        return out;
    }
    // Runs the nearest whole number of frames. Adding 0.5 before the cut keeps a quotient such as
    // 179.9999 from losing a frame.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
    }
    engine::SceneObject* object_ = nullptr;
};

TEST_F(DeviceQualifyTest, ADeviceIsLowEndOnlyWhenBothMemoriesAreAtOrBelowTheMinimums) {
    struct Case {
        int system, graphics;
        bool lowEnd;
    };
    // 200/200 sits on both limits and is low end; one more on either side is enough to fail.
    // 150/512 shows that little system memory alone does not count.
    for (const Case c : {Case{200, 200, true}, Case{201, 200, false}, Case{200, 201, false}, Case{150, 512, false},
                         Case{100, 50, true}}) {
        SCOPED_TRACE(std::to_string(c.system) + "/" + std::to_string(c.graphics));
        DeviceQualifyManager* manager = Make(c.system, c.graphics);
        EXPECT_EQ(manager->IsLowEndDevice(), c.lowEnd);
        EXPECT_EQ(manager->IsDeviceNotQualify(), c.lowEnd);
        // The order matters too: system size, graphics size, then the low-end note only when it
        // applies.
        std::vector<std::string> expected = {"SystemMemorySize=" + std::to_string(c.system),
                                             "GraphicsMemorySize=" + std::to_string(c.graphics)};
        if (c.lowEnd) expected.push_back("Low End Device");
        EXPECT_EQ(Breadcrumbs(), expected);
    }
    // The minimums in force when the manager is made decide; later changes do not.
    AdvertisementRemoteConfigHandler::lowEndRamMinimum = 1024;
    AdvertisementRemoteConfigHandler::lowEndGpuMinimum = 1024;
    DeviceQualifyManager* manager = Make(512, 512);
    EXPECT_TRUE(manager->IsLowEndDevice());
    // At a minimum of 100, a fresh check of 512 would no longer be low end, so a true answer shows
    // the earlier verdict was kept.
    AdvertisementRemoteConfigHandler::lowEndRamMinimum = 100;
    EXPECT_TRUE(manager->IsDeviceNotQualify());
}

TEST_F(DeviceQualifyTest, ACriticalLevelSetsTheFlagUntilAnotherLevelOrTheDelayedReset) {
    // Each critical level schedules its own reset 10 s ahead, and a change of level does not
    // cancel it. Critical levels at 0, 3 and 10.5 s give resets due at 10, 13 and 20.5 s; the test
    // ends at 13.5 s, after the first two.
    DeviceQualifyManager* manager = Make(4096, 1024);
    // The unload count is compared with its value here, so only the rise caused by the critical
    // level matters.
    const int unloads = DeviceMemory::unloadCount();
    DeviceMemory::RaiseUsageChanged(MemoryUsageLevel::Critical);
    EXPECT_TRUE(manager->IsLowMemory());
    EXPECT_EQ(DeviceMemory::unloadCount(), unloads + 1);
    Seconds(3);
    DeviceMemory::RaiseUsageChanged(MemoryUsageLevel::Medium);  // clears it at once
    EXPECT_FALSE(manager->IsLowMemory());
    DeviceMemory::RaiseUsageChanged(MemoryUsageLevel::Critical);  // a second reset is scheduled
    Seconds(6.5);  // 9.5 s after the first
    EXPECT_TRUE(manager->IsLowMemory());
    Seconds(1);  // the first reset ran (10 s, taken as seconds)
    EXPECT_FALSE(manager->IsLowMemory());
    DeviceMemory::RaiseUsageChanged(MemoryUsageLevel::Critical);
    Seconds(3);  // the second reset (13 s) clears this flag too
    EXPECT_FALSE(manager->IsLowMemory());
    // This device signal adds just its own breadcrumb, the last in the list, with no note of ads
    // being destroyed.
    engine::Device::RaiseLowMemory();
    EXPECT_EQ(Breadcrumbs(), (std::vector<std::string>{
                                 "SystemMemorySize=4096", "GraphicsMemorySize=1024", "Memory Usage Changed Critical",
                                 "Destroy all ad loaded", "Memory Usage Changed Medium", "Memory Usage Changed Critical",
                                 "Destroy all ad loaded", "Reset Low Memory Flag", "Memory Usage Changed Critical",
                                 "Destroy all ad loaded", "Reset Low Memory Flag", "On Low Memory"}));
}

TEST_F(DeviceQualifyTest, TheShareOfMemoryAvailableGivesTheLevelAndOnlyAChangeIsRaised) {
    std::vector<MemoryUsageLevel> heard;
    const int id = DeviceMemory::AddUsageListener([&](MemoryUsageLevel l) { heard.push_back(l); });
    // Builds text in the form of Linux's /proc/meminfo. MemFree stays tiny throughout, so levels
    // that follow the argument must come from MemAvailable against MemTotal.
    const auto info = [](int availableKb) {
        return "MemTotal:       1000000 kB\nMemFree:  10 kB\nMemAvailable:   " + std::to_string(availableKb) + " kB\n";
    };
    // The first reading counts as a change and is heard as Low at 50%. After that 40% is silent,
    // 20% gives Medium, 10% High and 4% Critical, so five readings raise four levels.
    DeviceMemory::Poll(info(500000));
    DeviceMemory::Poll(info(400000));  // still Low
    DeviceMemory::Poll(info(200000));
    DeviceMemory::Poll(info(100000));
    DeviceMemory::Poll(info(40000));
    DeviceMemory::Poll("garbage");  // ignored
    EXPECT_EQ(heard, (std::vector<MemoryUsageLevel>{MemoryUsageLevel::Low, MemoryUsageLevel::Medium,
                                                    MemoryUsageLevel::High, MemoryUsageLevel::Critical}));
    // The listener writes to the local vector by reference, so it must be gone before the test
    // returns.
    DeviceMemory::RemoveUsageListener(id);
}

}  // namespace
