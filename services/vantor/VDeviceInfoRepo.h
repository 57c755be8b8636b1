#pragma once
// Facts about the device and the installation, fixed at the before-splash hook (Init). DeviceId is
// the installation's persistent identifier (analytics, attribution and mediation user id): the first
// acceptable candidate of the id sources, else a random identifier made once; stored in the SDK pool
// and never changed afterwards. Any thread may read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

class VDeviceInfoRepo {
public:
    static constexpr const char* kDeviceIdKey = "VDeviceInfoRepo_Device_Id";

    // Before-splash hook: reads the device facts.
    static void Init();

    static std::string PackageName();  // the application identifier (or the "packageName" setting), lower-case
    static std::string GameName();
    static std::string Platform();
    static std::string AppVersion();
    static std::string SdkCoreVersion();
    static std::string DeviceName();
    static std::string DeviceId();
    static std::string DeviceOs();
    static std::string DeviceModel();
    static int ScreenWidth();
    static int ScreenHeight();
    static float ScreenDpi();
    static std::string DeviceGpu();
    static std::string DeviceCpu();
    static std::string Language();  // "English", "Vietnamese", ...

    // All the facts above at once (what a record copies, one lock instead of one per fact).
    struct Facts {
        std::string packageName, appVersion, deviceName, deviceOs, deviceModel, deviceGpu, deviceCpu, language;
        int screenWidth = 0, screenHeight = 0;
        float screenDpi = 0;
    };
    static Facts CurrentFacts();

    // Not empty, not "unknown" in any case, longer than 3 characters.
    static bool IsAcceptableId(std::string_view candidate);

    // Platform bridges that may know a device identifier, asked in order before the random fallback
    // (a desktop has none; an advertising-id client adds itself). A source that throws is skipped.
    using IdSource = std::function<std::string()>;
    static void SetIdSources(std::vector<IdSource> sources);
    // The package name setting (empty: the application identifier).
    static void SetPackageName(std::string packageName);

    // Tests: facts read again at next use, no id sources, no package name setting.
    static void Reset();
};

}  // namespace Vantor
