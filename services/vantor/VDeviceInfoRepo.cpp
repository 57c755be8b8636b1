/*
 * Answers questions about the app and the machine from one cached set of facts, and chooses the
 * device id. The facts are read by Init or by the first getter that needs them, and setting a
 * package name drops them so that the next such getter reads afresh. The id takes another path: it
 * lives in the data pool, and the id sources are tried only when no usable one is stored there.
 * Sources therefore have to be set before the first DeviceId call to have a say.
 */
#include "services/vantor/VDeviceInfoRepo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "services/vantor/AdType.h"
#include "services/vantor/VDataPool.h"
#include "services/vantor/VSdkException.h"

namespace Vantor {

namespace {

constexpr const char* kGameName = "tidyhome";
constexpr const char* kPlatform = "android";  // the publisher's services know android and ios only
constexpr const char* kSdkCoreVersion = "2.2.4";

using Facts = VDeviceInfoRepo::Facts;

// The mutex guards the other three members; empty facts mean not read yet.
struct State {
    std::mutex mutex;
    std::optional<Facts> facts;
    std::vector<VDeviceInfoRepo::IdSource> idSources;
    std::string packageNameSetting;
};

State& GetState() {
    static State* const state = new State();  // read by workers until the process ends
    return *state;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // from 0x80 up would give where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Machine() {
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return name.machine;
}

Facts ReadFacts(const std::string& packageNameSetting) {
    Facts facts;
    // The name set by SetPackageName wins; the application id serves only when that is empty.
    facts.packageName = Lower(packageNameSetting.empty() ? engine::Device::AppId() : packageNameSetting);
    facts.appVersion = Lower(engine::Device::AppVersion());
    facts.deviceName = Lower(engine::Device::DeviceName());
    facts.deviceOs = Lower(engine::Device::OperatingSystem());
    facts.deviceModel = Lower(engine::Device::DeviceModel());
    facts.deviceGpu = "unknown";  // the GL driver's name is not known before the window exists
    facts.deviceCpu = Lower(Machine());
    // Kept in the case the device reports, unlike the names above.
    facts.language = engine::Device::SystemLanguage();
    facts.screenWidth = engine::Device::ScreenWidth();
    facts.screenHeight = engine::Device::ScreenHeight();
    facts.screenDpi = engine::Device::ScreenDpi();
    return facts;
}

// Returns a copy, so the caller can use it after the lock is gone, even if SetPackageName then
// drops the facts. Separate getter calls may fall on either side of such a change; CurrentFacts
// gives values that belong together.
Facts Current() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.facts) state.facts = ReadFacts(state.packageNameSetting);
    return *state.facts;
}

std::string ComputeDeviceId() {
    std::vector<VDeviceInfoRepo::IdSource> sources;
    {
        // The list is copied so that the sources run without this mutex. A source that calls a
        // getter such as PackageName would otherwise block on it.
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        sources = state.idSources;
    }
    for (const auto& source : sources) {
        try {
            if (!source) continue;
            std::string candidate = source();
            // The first acceptable id wins, so the order of the list is its priority. A source
            // that throws is logged and the next one is tried.
            if (VDeviceInfoRepo::IsAcceptableId(candidate)) return candidate;
        } catch (...) {
            TH_LOG_WARNING("Vantor: a device id source failed: ", ExceptionMessage(std::current_exception()));
        }
    }
    // Random, made once and stored: machines of one model never share it.
    return engine::Device::InstallationId();
}

}  // namespace

void VDeviceInfoRepo::Init() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Reads anew even when facts are cached, unlike Current.
    state.facts = ReadFacts(state.packageNameSetting);
}

VDeviceInfoRepo::Facts VDeviceInfoRepo::CurrentFacts() { return Current(); }

std::string VDeviceInfoRepo::PackageName() { return Current().packageName; }
std::string VDeviceInfoRepo::GameName() { return kGameName; }
std::string VDeviceInfoRepo::Platform() { return kPlatform; }
std::string VDeviceInfoRepo::AppVersion() { return Current().appVersion; }
std::string VDeviceInfoRepo::SdkCoreVersion() { return kSdkCoreVersion; }
std::string VDeviceInfoRepo::DeviceName() { return Current().deviceName; }
std::string VDeviceInfoRepo::DeviceOs() { return Current().deviceOs; }
std::string VDeviceInfoRepo::DeviceModel() { return Current().deviceModel; }
int VDeviceInfoRepo::ScreenWidth() { return Current().screenWidth; }
int VDeviceInfoRepo::ScreenHeight() { return Current().screenHeight; }
float VDeviceInfoRepo::ScreenDpi() { return Current().screenDpi; }
std::string VDeviceInfoRepo::DeviceGpu() { return Current().deviceGpu; }
std::string VDeviceInfoRepo::DeviceCpu() { return Current().deviceCpu; }
std::string VDeviceInfoRepo::Language() { return Current().language; }

std::string VDeviceInfoRepo::DeviceId() {
    // ComputeDeviceId runs under the pool's lock for this key, so threads asking together for the
    // first time get one id. For the same reason an id source must not call DeviceId.
    return VDataPool::Instance().ComputeIfAbsent<std::string>(kDeviceIdKey, ComputeDeviceId).second;
}

bool VDeviceInfoRepo::IsAcceptableId(std::string_view candidate) {
    // Needs at least four characters: "abc" is refused, "a1b2" passes, and "Unknown" is refused in
    // any mix of case.
    return candidate.size() > 3 && Lower(std::string(candidate)) != "unknown";
}

void VDeviceInfoRepo::SetIdSources(std::vector<IdSource> sources) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Has no effect on an id already in the pool.
    state.idSources = std::move(sources);
}

void VDeviceInfoRepo::SetPackageName(std::string packageName) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.packageNameSetting = std::move(packageName);
    // The setting is read only in ReadFacts, so cached facts would go on giving the old name.
    state.facts.reset();
}

void VDeviceInfoRepo::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // The device id in the pool is left alone, so DeviceId still returns it afterwards.
    state.facts.reset();
    state.idSources.clear();
    state.packageNameSetting.clear();
}

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Banner: return "Banner";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Reward: return "Reward";
        case AdType::AppOpen: return "AppOpen";
    }
    // Reached by a value outside the cases above, such as one cast from an integer.
    return "Unknown";
}

}  // namespace Vantor
