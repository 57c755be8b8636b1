// Device::OpenURL and its settings: checked URLs only, opened without a shell by a double-forked
// opener (xdg-open by default), or handed to a hook, or only logged in a headless run.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/device/Device.h"
#include "engine/device/detail/DeviceParsing.h"
#include "engine/device/detail/DeviceState.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

using detail::GetState;
using detail::State;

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

}  // namespace engine
