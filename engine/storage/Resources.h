#pragma once
// Read-only game resources, loaded by path relative to the assets folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Overrides the search below until ResetRoot().
    static void SetRoot(const std::filesystem::path& root);
    static void ResetRoot();
    // $TIDYHOME_ASSETS, else <exe dir>/assets, else <exe dir>/../assets (first that is set / exists).
    static std::filesystem::path Root();

    // Root() joined with `relative`; absolute paths and ".." are refused (logged error, empty optional).
    static std::optional<std::filesystem::path> FullPath(std::string_view relative);
    // A query: a missing asset is not an error here.
    static bool Exists(std::string_view relative);
    // A missing or unreadable asset is a logged error naming it, and an empty optional.
    // ReadText drops a leading UTF-8 byte order mark.
    static std::optional<std::string> ReadText(std::string_view relative);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view relative);
};

}  // namespace engine
