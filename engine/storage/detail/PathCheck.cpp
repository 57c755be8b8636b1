/*
 * Judges a relative path from its text alone, component by component, without touching the disk.
 */
#include "engine/storage/detail/PathCheck.h"

#include <filesystem>

namespace engine::detail {

bool IsContainedRelativePath(std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path{std::string(relative)};
    if (path.is_absolute() || path.has_root_path()) return false;
    bool hasName = false;
    for (const auto& part : path) {
        if (part == "..") return false;
        // At least one real name is required: "." and "./" are refused, "./a" passes.
        if (!part.empty() && part != ".") hasName = true;
    }
    return hasName;
}

}  // namespace engine::detail
