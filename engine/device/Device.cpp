/*
 * Answers questions about the machine and keeps the settings other layers push in, mostly through
 * one State object shared with the URL functions. Methods that touch that state take its mutex for
 * the whole call, except RaiseLowMemory, which copies the listeners and lets go before calling
 * them. Memory size and installation id are found on first request and cached there; the language,
 * host name and kernel release are read afresh on every call.
 */
#include "engine/device/Device.h"

#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/device/detail/DeviceParsing.h"
#include "engine/device/detail/DeviceState.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"

#ifndef TIDYHOME_APP_VERSION
#define TIDYHOME_APP_VERSION "0.1.0"
#endif

namespace engine {

namespace detail {
// The function-local static is built on first use, so code running during static initialization
// can call it too.
State& GetState() {
    static State state;
    return state;
}
}  // namespace detail

namespace {

using detail::GetState;
using detail::State;
using detail::kDefaultAppId;
using detail::kDefaultGraphicsMemoryMb;
using detail::kInstallationIdFile;

// Text of nothing but blanks gives an empty string, which callers treat as no value.
std::string Trimmed(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty is passed over: LC_ALL="" with LANG="vi_VN.UTF-8" gives
        // the LANG value.
        if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

}  // namespace

int Device::SystemMemoryMb() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.systemMemoryMb) {
        std::optional<int> megabytes;
        if (const std::optional<std::string> text = ReadFile("/proc/meminfo")) {
            megabytes = detail::ParseMemTotalMb(*text);
        }
        if (!megabytes) TH_LOG_WARNING("System memory unknown: no MemTotal in /proc/meminfo");
        // A failure is cached as 0 as well, so the file is not read again and the warning not
        // repeated until Reset.
        state.systemMemoryMb = megabytes.value_or(0);
    }
    return *state.systemMemoryMb;
}

int Device::GraphicsMemoryMb() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.graphicsMemoryMb;
}

void Device::SetGraphicsMemoryMb(int megabytes) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Zero or a negative size brings the default back.
    state.graphicsMemoryMb = megabytes > 0 ? megabytes : kDefaultGraphicsMemoryMb;
}

int Device::ScreenWidth() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.screenWidth;
}

int Device::ScreenHeight() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.screenHeight;
}

float Device::ScreenDpi() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.screenDpi;
}

// The three values change under one lock, but each getter locks on its own, so a width and height
// read in two calls can straddle a change.
void Device::SetScreen(int width, int height, float dpi) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.screenWidth = width;
    state.screenHeight = height;
    state.screenDpi = dpi;
}

std::string Device::SystemLanguage() { return LanguageFromLocale(LocaleFromEnvironment()); }

std::string Device::SystemLanguageCode() {
    const std::string code = detail::LanguageCodeFromLocale(LocaleFromEnvironment());
    // Only a locale with no usable code falls back here. A well-formed code missing from the name
    // table is returned as it is, while SystemLanguage says "English" for it.
    return code.empty() ? "en" : code;
}

std::string Device::LanguageFromLocale(std::string_view locale) {
    const std::string name = detail::LanguageNameFromCode(detail::LanguageCodeFromLocale(locale));
    return name.empty() ? "English" : name;
}

std::string Device::DeviceName() {
    char name[256] = {};
    // The last byte is held back and stays zero, because gethostname need not terminate a name it
    // cuts short.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

std::string Device::DeviceModel() {
    // Worked out once per process and outside State, so Reset does not clear it. A missing,
    // unreadable or blank product name gives "PC".
    static const std::string model = [] {
        std::error_code error;
        constexpr const char* kProduct = "/sys/devices/virtual/dmi/id/product_name";
        if (!std::filesystem::exists(kProduct, error)) return std::string("PC");
        const std::optional<std::string> text = ReadFile(kProduct);
        const std::string trimmed = text ? Trimmed(*text) : std::string();
        return trimmed.empty() ? std::string("PC") : trimmed;
    }();
    return model;
}

std::string Device::OperatingSystem() {
    utsname info{};
    if (::uname(&info) != 0) return "Linux";
    return Str("Linux ", info.release);
}

std::string Device::InstallationId() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // The cached id counts only for the data folder generation it was found under. The number is
    // taken before the path is resolved, so if the folder changes in between, the next call sees a
    // mismatch and looks again.
    const std::uint64_t generation = DataFolder::Generation();
    if (!state.installationId.empty() && state.installationIdGeneration == generation) return state.installationId;

    const std::optional<std::filesystem::path> file = DataFolder::Resolve(kInstallationIdFile);
    std::string id;
    if (file) {
        if (const std::optional<std::string> stored = ReadFile(*file)) {
            id = Trimmed(*stored);
            // A damaged file is renamed before the new id is written to the same path. The +=
            // extends the file name itself, where /= would add a path component; an earlier file
            // of that name is replaced.
            if (!detail::IsUuid(id)) {
                std::filesystem::path aside = *file;
                aside += ".bad";
                std::error_code error;
                std::filesystem::rename(*file, aside, error);
                TH_LOG_ERROR("Installation id file ", file->string(), " holds no id; kept it as ", aside.string(),
                             " and made a new id");
                id.clear();
            }
        }
    }
    if (id.empty()) {
        id = detail::NewUuidV4();
        // A failed write is logged by AtomicWrite; the id still holds for this run.
        if (file) AtomicWrite(*file, id + "\n");
    }
    // Cached even without a file to store it in, so calls within one generation agree.
    state.installationId = id;
    state.installationIdGeneration = generation;
    return id;
}

std::string Device::AppId() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.appId;
}

void Device::SetAppId(std::string_view appId) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // An empty id restores the default.
    state.appId = appId.empty() ? std::string(kDefaultAppId) : std::string(appId);
}

std::string Device::AppVersion() { return TIDYHOME_APP_VERSION; }

Reachability Device::InternetReachability() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.reachability;
}

void Device::SetInternetReachability(Reachability reachability) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.reachability = reachability;
}

int Device::AddLowMemoryListener(std::function<void()> listener) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Ids rise, and the map is ordered by id, so listeners are called in the order they were
    // added.
    const int id = state.nextListenerId++;
    state.lowMemoryListeners.emplace(id, std::move(listener));
    return id;
}

void Device::RemoveLowMemoryListener(int id) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // An unknown or already removed id is ignored.
    state.lowMemoryListeners.erase(id);
}

void Device::RaiseLowMemory() {
    std::map<int, std::function<void()>> listeners;
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        // A listener removed during the raise is still in this copy and still gets called, so
        // whatever it captured must outlive the raise.
        listeners = state.lowMemoryListeners;
    }
    TH_LOG_WARNING("Low memory: notifying ", listeners.size(), " listener(s)");
    // Called without the lock so listeners can use Device freely.
    for (auto& [id, listener] : listeners) {
        // Calling an empty std::function would throw and cut off the listeners after it.
        if (listener) listener();
    }
}

// The stored id file stays, so the next InstallationId call reads it again. Listener ids restart
// at 1, so an id from before a reset may name a different listener afterwards.
void Device::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.systemMemoryMb.reset();
    state.graphicsMemoryMb = kDefaultGraphicsMemoryMb;
    state.screenWidth = 1080;
    state.screenHeight = 1920;
    state.screenDpi = 96.0f;
    state.appId = kDefaultAppId;
    state.reachability = Reachability::ViaLocalArea;
    state.installationId.clear();
    state.installationIdGeneration = 0;
    state.openUrlHook = nullptr;
    state.headless.reset();
    state.urlOpener = "xdg-open";
    state.openedUrls.clear();
    state.lowMemoryListeners.clear();
    state.nextListenerId = 1;
}

}  // namespace engine
