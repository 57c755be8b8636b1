#pragma once
// The folder where saves, prefs and logs live (--data-dir, else the XDG data folder).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Uses `folder` from now on (made absolute, so a later chdir does not move it).
    static void Set(const std::filesystem::path& folder);
    // Back to the default folder.
    static void Reset();
    // $XDG_DATA_HOME/tidyhome when that is an absolute path, else ~/.local/share/tidyhome.
    static std::filesystem::path DefaultPath();
    // The folder, created (with parents) when missing; a failure to create it is logged.
    static std::filesystem::path Path();
    // Path() joined with `relative`. Absolute paths and ".." components are rejected (logged error,
    // empty optional) so no caller can reach outside the folder.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    // Changes on every Set/Reset; caches tied to the folder compare it to know when to reload.
    static std::uint64_t Generation();
};

}  // namespace engine
