/*
 * Writes time-stamped log lines to a buffered file, with one mutex guarding the stream and the
 * cached time stamp.
 */
#include "engine/log/FileSink.h"

#include <cerrno>
#include <ctime>
#include <system_error>

namespace engine::log {

FileSink::FileSink(const std::filesystem::path& path) : path_(path) {
    // "a" appends to what is there; "e" closes the descriptor on exec, so child processes do not
    // inherit it.
    file_ = std::fopen(path.c_str(), "ae");
    if (file_ == nullptr) {
        Error(Str("Cannot open log file ", path.string(), ": ", std::generic_category().message(errno)));
        return;
    }
    // Has to come before the first write to the stream.
    std::setvbuf(file_, nullptr, _IOFBF, 32 * 1024);
}

FileSink::~FileSink() {
    std::lock_guard lock(mutex_);
    if (file_ != nullptr) std::fclose(file_);
}

void FileSink::Write(Level level, std::string_view message) {
    // Held for the whole line, since its parts are written by separate calls.
    std::lock_guard lock(mutex_);
    if (file_ == nullptr) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Calendar fields change once a second; formatting them per line would dominate the cost.
    if (now.tv_sec != stampSecond_) {
        stampSecond_ = now.tv_sec;
        tm local{};
        ::localtime_r(&now.tv_sec, &local);
        std::strftime(stamp_, sizeof stamp_, "%Y-%m-%d %H:%M:%S", &local);
    }
    // 5,000,000 ns prints as ".005"; the padding keeps the columns aligned.
    std::fprintf(file_, "%s.%03ld [%s] ", stamp_, now.tv_nsec / 1000000, LevelName(level));
    std::fwrite(message.data(), 1, message.size(), file_);
    std::fputc('\n', file_);
    if (level == Level::Error) std::fflush(file_);
}

void FileSink::Flush() {
    std::lock_guard lock(mutex_);
    if (file_ != nullptr) std::fflush(file_);
}

}  // namespace engine::log
