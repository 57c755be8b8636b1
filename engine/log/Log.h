#pragma once
// Engine log: info / warning / error lines fanned out to sinks (stderr, a file, memory for tests).
// Callers build the text only when the level is on: use the TH_LOG_* macros on hot paths.
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info = 0, Warning = 1, Error = 2 };

// Who must read a line. Every line goes to the log file at its level; the terminal shows only the
// lines a user must act on (a failed start, a damaged save set aside, a missing asset), unless the
// run mirrors the whole log there (--verbose).
enum class Audience { Log, User };

const char* LevelName(Level level);

class Sink {
public:
    virtual ~Sink() = default;
    virtual void Write(Level level, std::string_view message) = 0;
    // Sinks that care who a line is for (the terminal) override this; the rest just write it.
    virtual void WriteFor(Level level, std::string_view message, Audience) { Write(level, message); }
};

// Lines at or above the minimum level reach the sinks; the rest cost one comparison.
void SetMinLevel(Level level);
Level MinLevel();
inline bool Enabled(Level level);

void AddSink(std::shared_ptr<Sink> sink);
void RemoveSink(const std::shared_ptr<Sink>& sink);
void ClearSinks();

void Write(Level level, std::string_view message, Audience audience = Audience::Log);
inline void Info(std::string_view message) { Write(Level::Info, message); }
inline void Warning(std::string_view message) { Write(Level::Warning, message); }
inline void Error(std::string_view message) { Write(Level::Error, message); }

class StderrSink final : public Sink {
public:
    void Write(Level level, std::string_view message) override;
};

// Keeps every line; tests read it back.
class MemorySink final : public Sink {
public:
    struct Line {
        Level level;
        std::string text;
    };
    void Write(Level level, std::string_view message) override;
    std::vector<Line> Lines() const;
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

// Installs a MemorySink for the lifetime of the guard.
class ScopedCapture {
public:
    ScopedCapture();
    ~ScopedCapture();
    ScopedCapture(const ScopedCapture&) = delete;
    ScopedCapture& operator=(const ScopedCapture&) = delete;
    MemorySink& sink() { return *sink_; }
    bool Contains(std::string_view fragment) const { return sink_->Contains(fragment); }

private:
    std::shared_ptr<MemorySink> sink_;
};

namespace detail {
extern Level g_minLevel;
}
inline bool Enabled(Level level) { return level >= detail::g_minLevel; }

}  // namespace engine::log

namespace engine {
// Concatenates anything that streams: Str("Loading scene ", name, " at ", 0.5f).
template <class... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
}  // namespace engine

#define TH_LOG_AT(level, ...)                                                        \
    do {                                                                             \
        if (::engine::log::Enabled(level)) ::engine::log::Write(level, ::engine::Str(__VA_ARGS__)); \
    } while (0)
#define TH_LOG_INFO(...) TH_LOG_AT(::engine::log::Level::Info, __VA_ARGS__)
#define TH_LOG_WARNING(...) TH_LOG_AT(::engine::log::Level::Warning, __VA_ARGS__)
#define TH_LOG_ERROR(...) TH_LOG_AT(::engine::log::Level::Error, __VA_ARGS__)
// Lines a user must act on; they also reach the terminal.
#define TH_LOG_FOR_USER(level, ...)                                                                        \
    do {                                                                                                  \
        if (::engine::log::Enabled(level))                                                                \
            ::engine::log::Write(level, ::engine::Str(__VA_ARGS__), ::engine::log::Audience::User);      \
    } while (0)
#define TH_LOG_USER_WARNING(...) TH_LOG_FOR_USER(::engine::log::Level::Warning, __VA_ARGS__)
#define TH_LOG_USER_ERROR(...) TH_LOG_FOR_USER(::engine::log::Level::Error, __VA_ARGS__)
