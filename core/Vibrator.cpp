/*
 * Both requests pass the same gate, ServiceFound, before reaching the haptics layer, and a
 * std::exception from that layer ends as a log line.
 */
#include "core/Vibrator.h"

#include <climits>
#include <exception>

#include "engine/log/Log.h"
#include "platform/Haptics.h"

namespace {

// The service handle the first call takes; the stand-in's service always exists.
bool ServiceFound() {
    static const bool found = platform::Haptics::IsAndroid();
    return found;
}

}  // namespace

void Vibrator::Vibrate(long milliseconds) {
    if (milliseconds <= 0 || !ServiceFound()) return;
    try {
        // A long can be wider than an int, so a larger duration is cut to INT_MAX before the cast.
        platform::Haptics::Vibrate(static_cast<int>(milliseconds > INT_MAX ? INT_MAX : milliseconds));
    } catch (const std::exception& e) {
        TH_LOG_ERROR("Vibrator: vibrate failed: ", e.what());
    }
}

void Vibrator::Cancel() {
    if (!ServiceFound()) return;
    try {
        platform::Haptics::Cancel();
    } catch (const std::exception& e) {
        TH_LOG_ERROR("Vibrator: cancel failed: ", e.what());
    }
}

bool Vibrator::IsAndroid() { return platform::Haptics::IsAndroid(); }
