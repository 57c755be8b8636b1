/*
 * Replaces a file's content in one step by writing a temp file in the same folder, syncing it and
 * renaming it over the target, and reads whole regular files back. Once the temp file exists,
 * AtomicWrite keeps the first failure in step and error, and one shared exit removes the temp file
 * and logs it. RemoveStaleTempFiles relies on the name that TempPathFor builds: TempFileOwner
 * parses the process id back out of it, so the two must change together.
 */
#include "engine/storage/AtomicWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

void LogFailure(const std::filesystem::path& path, const char* step, int error) {
    TH_LOG_USER_ERROR("Cannot write file ", path.string(), ": ", step, " failed: ", ErrnoText(error));
}

// Loops because write may accept only part of the bytes: data and left move by what was taken. A
// call interrupted by a signal is retried; other errors go out through error. Empty input succeeds
// without a write.
bool WriteAll(int fd, std::string_view bytes, int& error) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Unique per process and call, so concurrent writers of the same file never share a temp file.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned long> counter{0};
    std::filesystem::path temp = path;
    // For prefs.json in process 4242 the first call gives .prefs.json.tmp-4242-0. Staying in the
    // target's folder keeps the rename within one file system.
    temp.replace_filename(Str(".", path.filename().string(), ".tmp-", ::getpid(), "-", counter++));
    return temp;
}

}  // namespace

bool AtomicWrite(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty() || !path.has_filename()) {
        TH_LOG_USER_ERROR("Cannot write file '", path.string(), "': the path names no file");
        return false;
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");

    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = TempPathFor(path);
        // O_EXCL refuses a name that already exists, such as a leftover from an earlier process
        // with the same id; the loop then tries the next counter value, up to eight times. Other
        // errors end it at once.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        LogFailure(path, "creating the temp file", errno);
        return false;
    }

    // A replaced file keeps its permissions (a private file stays private).
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    int error = 0;
    const char* step = nullptr;
    // The data must reach the disk before the rename, or a crash could leave the real name
    // pointing at incomplete content.
    if (!WriteAll(fd, bytes, error)) {
        step = "writing";
    } else if (::fsync(fd) != 0) {
        error = errno;
        step = "fsync";
    }
    // The descriptor is closed whatever happened before, but its error counts only when no earlier
    // step failed.
    if (::close(fd) != 0 && step == nullptr) {
        error = errno;
        step = "closing";
    }
    if (step == nullptr && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        step = "renaming the temp file over it";
    }
    if (step != nullptr) {
        ::unlink(temp.c_str());
        LogFailure(path, step, error);
        return false;
    }

    // The rename is only durable once the folder entry is; the new content is already in place.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0) {
        TH_LOG_WARNING("Wrote ", path.string(), " but could not fsync its folder: ", ErrnoText(errno));
    }
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

namespace {

// The writer's pid when `name` is one of AtomicWrite's temp names (".NAME.tmp-PID-N"), else 0.
pid_t TempFileOwner(const std::string& name) {
    if (name.empty() || name[0] != '.') return 0;
    // Searches from the right because the file name itself may contain ".tmp-". In
    // .prefs.json.tmp-4242-0 the marker is at 11, the digits start at 16 and the dash is at 20.
    const size_t tmp = name.rfind(".tmp-");
    if (tmp == std::string::npos || tmp == 0) return 0;
    const size_t dash = name.find('-', tmp + 5);
    if (dash == std::string::npos || dash == tmp + 5 || dash + 1 == name.size()) return 0;
    long long pid = 0;
    for (size_t i = tmp + 5; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 1'000'000'000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    for (size_t i = dash + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return 0;
    return static_cast<pid_t>(pid);
}

// Signal 0 only checks that the process exists; EPERM means it does, but this process may not
// signal it.
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

int RemoveStaleTempFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // A failed check skips this entry only, since the increment that follows sets ec anew. An
        // error from opening the folder or from the increment ends the loop, and the count so far
        // is returned.
        if (!it->is_regular_file(ec)) continue;
        const pid_t owner = TempFileOwner(it->path().filename().string());
        // This run's own writes and those of another live process are not stale.
        if (owner <= 0 || owner == ::getpid() || ProcessRuns(owner)) continue;
        std::error_code sizeError, removeError;
        const auto size = it->file_size(sizeError);
        if (fs::remove(it->path(), removeError)) {
            ++removed;
            TH_LOG_INFO("Removed the temp file ", it->path().string(), " (", sizeError ? 0 : size,
                        " bytes) an interrupted write left behind");
        } else {
            TH_LOG_WARNING("Cannot remove the stale temp file ", it->path().string(), ": ", removeError.message());
        }
    }
    return removed;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // Non-blocking, so a FIFO in the file's place cannot hang the open; only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) TH_LOG_ERROR("Cannot read file ", path.string(), ": ", ErrnoText(errno));
        return std::nullopt;
    }
    std::string content;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        TH_LOG_ERROR("Cannot read file ", path.string(), ": it is not a regular file");
        return std::nullopt;
    }
    // The size is only a hint for the reservation; the loop reads to the end of the file, so the
    // content may turn out longer or shorter.
    if (info.st_size > 0) content.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Saved because close may change errno before the message is built.
            const int error = errno;
            ::close(fd);
            TH_LOG_ERROR("Cannot read file ", path.string(), ": ", ErrnoText(error));
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return content;
}

}  // namespace engine
