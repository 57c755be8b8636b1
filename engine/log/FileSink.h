#pragma once
// Appends log lines ("2024-05-01 12:00:00.123 [error] text") to a file. Buffered: written out on
// error lines, on Flush() and on destruction, so a line costs a memcpy in the common case.
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/log/Log.h"

namespace engine::log {

class FileSink final : public Sink {
public:
    // Opens `path` for appending; a failure is logged and the sink then drops its lines.
    explicit FileSink(const std::filesystem::path& path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void Write(Level level, std::string_view message) override;
    void Flush();
    bool IsOpen() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::mutex mutex_;
    long long stampSecond_ = -1;  // the second `stamp_` was formatted for
    char stamp_[32] = {};
};

}  // namespace engine::log
