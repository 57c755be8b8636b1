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
#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"

#ifndef TIDYHOME_APP_VERSION
#define TIDYHOME_APP_VERSION "0.1.0"
#endif

namespace engine {

namespace {

constexpr int kDefaultGraphicsMemoryMb = 1024;
constexpr const char* kDefaultAppId = "com.tidyhome.game";
constexpr const char* kInstallationIdFile = "installation_id";

struct State {
    std::mutex mutex;
    std::optional<int> systemMemoryMb;
    int graphicsMemoryMb = kDefaultGraphicsMemoryMb;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDpi = 96.0f;
    std::string appId = kDefaultAppId;
    Reachability reachability = Reachability::ViaLocalArea;
    std::string installationId;
    std::uint64_t installationIdGeneration = 0;
    Device::OpenUrlHook openUrlHook;
    std::optional<bool> headless;
    std::string urlOpener = "xdg-open";
    std::vector<std::string> openedUrls;
    std::map<int, std::function<void()>> lowMemoryListeners;
    int nextListenerId = 1;
};

State& GetState() {
    static State state;
    return state;
}

std::string Trimmed(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

// Looks the program up the way execvp will, so a missing opener is reported here and not lost in a child.
bool FindInPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t end = dirs.find(':');
        std::string dir(dirs.substr(0, end));
        if (dir.empty()) dir = ".";
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string_view::npos) return false;
        dirs.remove_prefix(end + 1);
    }
}

// Double fork: the browser launcher is adopted by init, so no zombie is left and nothing waits on it.
bool Launch(const std::string& program, const std::string& url) {
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        TH_LOG_ERROR("Cannot open URL ", url, ": fork failed: ", std::generic_category().message(errno));
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on: the parent may have other threads.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(argv[0], argv);
            constexpr char kMessage[] = "tidyhome: could not start the URL opener\n";
            [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        TH_LOG_ERROR("Cannot open URL ", url, ": could not start ", program);
        return false;
    }
    return true;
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
    return code.empty() ? "en" : code;
}

std::string Device::LanguageFromLocale(std::string_view locale) {
    const std::string name = detail::LanguageNameFromCode(detail::LanguageCodeFromLocale(locale));
    return name.empty() ? "English" : name;
}

std::string Device::DeviceName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

std::string Device::DeviceModel() {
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
    const std::uint64_t generation = DataFolder::Generation();
    if (!state.installationId.empty() && state.installationIdGeneration == generation) return state.installationId;

    const std::optional<std::filesystem::path> file = DataFolder::Resolve(kInstallationIdFile);
    std::string id;
    if (file) {
        if (const std::optional<std::string> stored = ReadFile(*file)) {
            id = Trimmed(*stored);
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

bool Device::OpenURL(std::string_view url) {
    if (!detail::IsOpenableUrl(url)) {
        TH_LOG_ERROR("Refused to open URL '", url, "': only http, https and market URLs without spaces are opened");
        return false;
    }
    const std::string text(url);
    OpenUrlHook hook;
    bool headless = false;
    std::string program;
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        state.openedUrls.push_back(text);
        hook = state.openUrlHook;
        headless = state.headless.value_or(!HasDisplay());
        program = state.urlOpener;
    }
    if (hook) {
        hook(text);
        return true;
    }
    if (headless) {
        TH_LOG_INFO("Headless: not opening URL ", text);
        return true;
    }
    if (!FindInPath(program)) {
        TH_LOG_ERROR("Cannot open URL ", text, ": ", program, " is not installed");
        return false;
    }
    return Launch(program, text);
}

void Device::SetOpenUrlHook(OpenUrlHook hook) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.openUrlHook = std::move(hook);
}

void Device::SetHeadless(bool headless) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.headless = headless;
}

void Device::SetUrlOpener(std::string_view program) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.urlOpener = program.empty() ? std::string("xdg-open") : std::string(program);
}

std::vector<std::string> Device::OpenedUrls() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.openedUrls;
}

int Device::AddLowMemoryListener(std::function<void()> listener) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    const int id = state.nextListenerId++;
    state.lowMemoryListeners.emplace(id, std::move(listener));
    return id;
}

void Device::RemoveLowMemoryListener(int id) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.lowMemoryListeners.erase(id);
}

void Device::RaiseLowMemory() {
    std::map<int, std::function<void()>> listeners;
    {
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        listeners = state.lowMemoryListeners;
    }
    TH_LOG_WARNING("Low memory: notifying ", listeners.size(), " listener(s)");
    // Called without the lock so listeners can use Device freely.
    for (auto& [id, listener] : listeners) {
        if (listener) listener();
    }
}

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
