#pragma once
// Facts about the machine and the installation, plus the few device actions the game uses.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Reachability { NotReachable, ViaLocalArea };

class Device {
public:
    // Total memory from /proc/meminfo, in MB; 0 (and a warning) when it cannot be read.
    static int SystemMemoryMb();
    // No portable query exists for GL memory: a plausible fixed value unless settings give one.
    static int GraphicsMemoryMb();
    static void SetGraphicsMemoryMb(int megabytes);

    // Screen facts the game reads; the window layer sets them, defaults are the logical screen.
    static int ScreenWidth();
    static int ScreenHeight();
    static float ScreenDpi();
    static void SetScreen(int width, int height, float dpi);

    // Language of the user's locale (LC_ALL, then LC_MESSAGES, then LANG): "English", "Vietnamese", ...
    static std::string SystemLanguage();
    // Two-letter code of the same locale ("vi"), "en" when unset or "C"/"POSIX".
    static std::string SystemLanguageCode();
    // "vi_VN.UTF-8" -> "Vietnamese"; unknown or empty -> "English".
    static std::string LanguageFromLocale(std::string_view locale);

    static std::string DeviceName();       // host name
    static std::string DeviceModel();      // DMI product name, else "PC"
    static std::string OperatingSystem();  // "Linux <kernel release>"

    // Random UUID v4 made on first use and stored in the data folder ("installation_id"), so it is
    // the same on later calls and runs.
    static std::string InstallationId();

    static std::string AppId();  // the build's TIDYHOME_APP_ID unless set
    static void SetAppId(std::string_view appId);
    static std::string AppVersion();

    static Reachability InternetReachability();
    static void SetInternetReachability(Reachability reachability);

    // Opens an http(s) URL, or a store link (market://), through the desktop's opener: xdg-open started with fork/execvp and the URL as
    // one argument (never through a shell). Other URLs are refused (logged, false). With a hook set,
    // or when headless, the URL is only handed to the hook / recorded.
    static bool OpenURL(std::string_view url);
    using OpenUrlHook = std::function<void(const std::string& url)>;
    static void SetOpenUrlHook(OpenUrlHook hook);
    // Headless runs never launch a browser. Default: headless when there is no DISPLAY / WAYLAND_DISPLAY.
    static void SetHeadless(bool headless);
    // The program OpenURL starts (found through PATH); "xdg-open" by default.
    static void SetUrlOpener(std::string_view program);
    // Every URL accepted by OpenURL, oldest first.
    static std::vector<std::string> OpenedUrls();

    // Low-memory event: the app raises it, listeners drop caches. Listeners may add or remove
    // listeners while it is raised; changes apply from the next raise.
    static int AddLowMemoryListener(std::function<void()> listener);
    static void RemoveLowMemoryListener(int id);
    static void RaiseLowMemory();

    // Settable values back to their defaults, caches, hooks and listeners cleared (tests).
    static void Reset();
};

}  // namespace engine
