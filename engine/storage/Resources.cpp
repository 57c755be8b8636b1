/*
 * Finds the assets folder and reads files below it. Reads and existence checks go through
 * FullPath, which vets the relative path before joining it to Root. The root is shared by the
 * process behind a mutex: it is searched for on first use, then kept until SetRoot or ResetRoot
 * changes it. Both read methods use one helper that logs failures, while Exists asks the file
 * system itself, so a missing file stays quiet there but a refused path is still logged.
 */
#include "engine/storage/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/AtomicWrite.h"
#include "engine/storage/detail/PathCheck.h"

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> root;  // explicit or found once
};

// A function-local static is built on the first call, so the state is ready even when other static
// initialisers ask for assets.
State& GetState() {
    static State state;
    return state;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error);
    return exe.parent_path();
}

// Runs with the state mutex held by Root(), so it must not call Root, SetRoot or ResetRoot:
// std::mutex is not recursive and the thread would block on itself.
std::filesystem::path FindRoot() {
    // A variable that is set but empty counts as unset. A non-empty value is taken as it stands,
    // without checking that the folder exists.
    if (const char* env = std::getenv("TIDYHOME_ASSETS"); env != nullptr && env[0] != '\0') {
        return std::filesystem::path(env);
    }
    const std::filesystem::path exeFolder = ExecutableFolder();
    std::error_code error;
    for (const std::filesystem::path& candidate : {exeFolder / "assets", exeFolder / ".." / "assets"}) {
        // The error_code overload turns a failed lookup into false, so the next candidate is
        // tried. Normalising makes /opt/game/bin/../assets into /opt/game/assets.
        if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
    }
    TH_LOG_USER_ERROR("No assets folder: set TIDYHOME_ASSETS or put assets/ beside or above ", exeFolder.string());
    // Root() keeps this fallback as well, so the search and its log message do not repeat on each
    // read.
    return exeFolder / "assets";
}

std::optional<std::string> ReadAsset(std::string_view relative) {
    const std::optional<std::filesystem::path> full = Resources::FullPath(relative);
    if (!full) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(*full, error)) {
        TH_LOG_USER_ERROR("Missing asset '", relative, "' (looked for ", full->string(), ")");
        return std::nullopt;
    }
    std::optional<std::string> content = ReadFile(*full);
    if (!content) TH_LOG_USER_ERROR("Could not load asset '", relative, "'");
    return content;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    std::error_code error;
    // A relative root is tied to the working directory of this moment; a later change of directory
    // does not move it.
    std::filesystem::path absolute = std::filesystem::absolute(root, error);
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.root = (error ? root : absolute).lexically_normal();
}

void Resources::ResetRoot() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.root.reset();
}

std::filesystem::path Resources::Root() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (!state.root) state.root = FindRoot();
    return *state.root;
}

std::optional<std::filesystem::path> Resources::FullPath(std::string_view relative) {
    if (!detail::IsContainedRelativePath(relative)) {
        TH_LOG_ERROR("Refused asset path '", relative,
                     "': it must be relative to the assets folder and must not contain '..'");
        return std::nullopt;
    }
    // Root() takes the lock and returns a copy, so the join happens outside the lock.
    return (Root() / std::string(relative)).lexically_normal();
}

bool Resources::Exists(std::string_view relative) {
    const std::optional<std::filesystem::path> full = FullPath(relative);
    std::error_code error;
    return full && std::filesystem::is_regular_file(*full, error);
}

std::optional<std::string> Resources::ReadText(std::string_view relative) {
    std::optional<std::string> text = ReadAsset(relative);
    // On text shorter than three bytes compare looks at what is there and reports a difference, so
    // an empty file passes through unchanged.
    if (text && text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view relative) {
    const std::optional<std::string> content = ReadAsset(relative);
    if (!content) return std::nullopt;
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

}  // namespace engine
