/*
 * Routes failed checks to one process-wide handler, kept in an atomic pointer where null stands
 * for DefaultHandler.
 */
#include "engine/log/Assert.h"

#include <atomic>
#include <cstdlib>

namespace engine::assertion {

namespace {
std::atomic<Handler> g_handler{nullptr};

void LogFailure(const Failure& f) {
    log::Write(log::Level::Error,
               Str("Assertion failed: ", f.message, " (", f.condition, " at ", f.file, ":", f.line, ")"),
               log::Audience::User);
}
}  // namespace

void DefaultHandler(const Failure& failure) {
    LogFailure(failure);
#ifndef NDEBUG
    std::abort();
#endif
}

void LogHandler(const Failure& failure) { LogFailure(failure); }

// The result may be null; passing it back later restores the default, as ScopedHandler does.
Handler SetHandler(Handler handler) { return g_handler.exchange(handler); }

bool Fail(const char* condition, const char* file, int line, std::string message) {
    const Failure failure{condition, file, line, std::move(message)};
    // Loaded once, so a SetHandler on another thread cannot make it null between the test and the
    // call.
    Handler handler = g_handler.load();
    (handler ? handler : DefaultHandler)(failure);
    return false;
}

}  // namespace engine::assertion
