/*
 * Chooses the folder for saved data, creates it on demand and joins relative names to it. State
 * holds an optional override and g_generation counts changes; Set and Reset update both under the
 * mutex, so Path sees a matching pair, while Generation reads the counter without the lock.
 * Resolve checks the name before it touches the folder.
 */
#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/detail/PathCheck.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> folder;  // empty: the default
    std::uint64_t reportedGeneration = 0;         // generation whose creation failure was logged
};

// Built on first use, which avoids depending on the order of static initialization across source
// files.
State& GetState() {
    static State state;
    return state;
}

// Starts at 1 so a cache holding 0 is always stale.
std::atomic<std::uint64_t> g_generation{1};

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset; the password database is tried next, then the temp folder.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

void DataFolder::Set(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) absolute = folder;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    // Normalizing works on the text alone: /data/x/../y becomes /data/y without looking at the
    // disk or at symbolic links.
    state.folder = absolute.lexically_normal();
    ++g_generation;
}

void DataFolder::Reset() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.folder.reset();
    ++g_generation;
}

std::filesystem::path DataFolder::DefaultPath() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "tidyhome";
    }
    return HomeFolder() / ".local" / "share" / "tidyhome";
}

std::filesystem::path DataFolder::Path() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::filesystem::path folder = state.folder ? *state.folder : DefaultPath();
    const std::uint64_t generation = g_generation.load();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        // Replaces any error is_directory left, so the check below concerns creation only. The
        // path is returned even when creation fails.
        std::filesystem::create_directories(folder, error);
        // Logged once per folder choice; every later write names the file that failed anyway.
        if (error && state.reportedGeneration != generation) {
            state.reportedGeneration = generation;
            TH_LOG_USER_ERROR("Cannot create the data folder ", folder.string(), ": ", error.message());
        }
    }
    return folder;
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relative) {
    if (!detail::IsContainedRelativePath(relative)) {
        TH_LOG_ERROR("Refused data file path '", relative,
                     "': it must be relative to the data folder and must not contain '..'");
        return std::nullopt;
    }
    // Path takes the lock itself, so it must not be held here: state.mutex is not recursive.
    return (Path() / std::string(relative)).lexically_normal();
}

std::uint64_t DataFolder::Generation() { return g_generation.load(); }

}  // namespace engine
