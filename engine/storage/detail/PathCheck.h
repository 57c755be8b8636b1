#pragma once
// Shared guard for paths handed in relative to a root folder (data folder, assets).
#include <string_view>

namespace engine::detail {

// True when `relative` is non-empty, not absolute and has no ".." component, so joining it to a
// root folder can never leave that folder.
bool IsContainedRelativePath(std::string_view relative);

}  // namespace engine::detail
