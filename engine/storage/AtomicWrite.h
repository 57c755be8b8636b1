#pragma once
// The one way the game writes files: the old content stays whole until the new content is on disk.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to a temp file beside `path`, fsyncs it, renames it over `path` and fsyncs the
// folder. On failure: false, an error naming the file and the reason, no temp file left behind,
// and the previous file untouched. The parent folder must exist.
bool AtomicWrite(const std::filesystem::path& path, std::string_view bytes);

// Removes the temp files that writes interrupted by a crash or a kill left in `folder` and its
// subfolders (".NAME.tmp-PID-N" of a process that no longer runs; a live writer's are kept). Each
// removal is logged. Returns how many were removed.
int RemoveStaleTempFiles(const std::filesystem::path& folder);

// Whole file content; empty optional when it cannot be read. A missing file is not logged (callers
// treat it as "first run"); any other failure, a FIFO, device or folder in the file's place included
// (never opened blocking), is logged as an error naming the file.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine
