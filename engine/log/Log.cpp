/*
 * Fans each log line out to the registered sinks. Write drops lines below the minimum level, then
 * holds the list's mutex while it hands the line to each sink in the order they were added.
 * MemorySink has a mutex of its own, so its lines can be read while other threads log.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine::log {

namespace detail {
Level g_minLevel = Level::Info;
}

namespace {
std::mutex g_sinksMutex;
// Built on first use, so sinks can be added during static initialisation of other source files.
std::vector<std::shared_ptr<Sink>>& Sinks() {
    static std::vector<std::shared_ptr<Sink>> sinks;
    return sinks;
}
}  // namespace

const char* LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}

void SetMinLevel(Level level) { detail::g_minLevel = level; }
Level MinLevel() { return detail::g_minLevel; }

void AddSink(std::shared_ptr<Sink> sink) {
    std::lock_guard lock(g_sinksMutex);
    Sinks().push_back(std::move(sink));
}

void RemoveSink(const std::shared_ptr<Sink>& sink) {
    std::lock_guard lock(g_sinksMutex);
    auto& sinks = Sinks();
    // Drops every entry for this sink if it was added twice; an unknown sink changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void ClearSinks() {
    std::lock_guard lock(g_sinksMutex);
    Sinks().clear();
}

void Write(Level level, std::string_view message, Audience audience) {
    if (!Enabled(level)) return;
    std::lock_guard lock(g_sinksMutex);
    // The mutex is not recursive and stays locked here, so a sink must not log, add or remove
    // sinks from inside its write.
    for (auto& sink : Sinks()) sink->WriteFor(level, message, audience);
}

void StderrSink::Write(Level level, std::string_view message) {
    // The precision bounds the read, because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void MemorySink::Write(Level level, std::string_view message) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(message)});
}

std::vector<MemorySink::Line> MemorySink::Lines() const {
    std::lock_guard lock(mutex_);
    // A copy taken under the lock, so the caller can walk it while logging goes on.
    return lines_;
}

bool MemorySink::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: "a a" counts once for "a". An empty fragment matches every line.
size_t MemorySink::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

void MemorySink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

ScopedCapture::ScopedCapture() : sink_(std::make_shared<MemorySink>()) { AddSink(sink_); }
ScopedCapture::~ScopedCapture() { RemoveSink(sink_); }

}  // namespace engine::log
