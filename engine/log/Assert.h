#pragma once
// The engine's one assertion: TH_ASSERT(condition, message...) is an expression that is true when
// the condition holds. When it does not, the handler runs with what failed and where; the default
// handler logs the failure and aborts in debug builds (tests included) and only logs in release
// builds. The caller then takes its safe way out, so a release build never touches memory it must not:
//     if (!TH_ASSERT(x >= 0 && x < width_, "pixel outside the texture")) return {};
// The message says how to fix the calling code; it is built only when the check fails.
#include <string>

#include "engine/log/Log.h"

namespace engine::assertion {

struct Failure {
    const char* condition;
    const char* file;
    int line;
    std::string message;
};

using Handler = void (*)(const Failure&);

// Logs the failure as an error, then aborts in debug builds.
void DefaultHandler(const Failure& failure);
// Logs the failure as an error and returns (the release behaviour).
void LogHandler(const Failure& failure);

// Installs `handler` (null: the default) and returns the one it replaces.
Handler SetHandler(Handler handler);

// Calls the handler; returns false so that the macro reads as the failed condition.
bool Fail(const char* condition, const char* file, int line, std::string message);

// Installs a handler for the lifetime of the guard (tests of the release path use LogHandler).
class ScopedHandler {
public:
    explicit ScopedHandler(Handler handler) : previous_(SetHandler(handler)) {}
    ~ScopedHandler() { SetHandler(previous_); }
    ScopedHandler(const ScopedHandler&) = delete;
    ScopedHandler& operator=(const ScopedHandler&) = delete;

private:
    Handler previous_;
};

}  // namespace engine::assertion

#define TH_ASSERT(condition, ...)         \
    (static_cast<bool>(condition) ||      \
     ::engine::assertion::Fail(#condition, __FILE__, __LINE__, ::engine::Str(__VA_ARGS__)))
