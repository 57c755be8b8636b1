/*
 * Measures each stretch of play between a start or continue and the next stop, and hands its
 * length to LogSendService as a session record. The wall clock dates the run, while the monotonic
 * clock measures the stretch, so a changed system time does not distort it.
 */
#include "services/vantor/PlayTimeCheckService.h"

#include <algorithm>
#include <atomic>

#include "services/vantor/BaseVantorLog.h"
#include "services/vantor/LogSendService.h"
#include "services/vantor/VGameObj.h"
#include "services/vantor/VTime.h"

namespace Vantor {

namespace {
std::atomic<int64_t> g_sessionStart{-1};  // Unix seconds
int64_t g_stretchStart = 0;               // monotonic ms, main thread
VEvent::Id g_stop = 0, g_continue = 0;
}  // namespace

void PlayTimeCheckService::Init() {
    // A non-zero id means Init has already run; repeating it would subscribe twice and restart the
    // session.
    if (g_stop) return;
    g_sessionStart.store(VTime::CurrentTimeSec(), std::memory_order_release);
    g_stretchStart = VTime::MonotonicMillis();
    g_stop = VGameObj::OnGameStop.Subscribe(SaveTotalTime);
    g_continue = VGameObj::OnGameContinue.Subscribe([] { g_stretchStart = VTime::MonotonicMillis(); });
}

int64_t PlayTimeCheckService::SessionStartTime() {
    const int64_t start = g_sessionStart.load(std::memory_order_acquire);
    return start < 0 ? VTime::CurrentTimeSec() : start;
}

void PlayTimeCheckService::SaveTotalTime() {
    // Whole seconds, rounded down: 61,900 ms is recorded as 61. A continue sets a new start, so
    // time spent stopped is not counted.
    const int64_t played = std::max<int64_t>(0, VTime::MonotonicMillis() - g_stretchStart) / 1000;
    VSessionLog record(kGameMode, played, 0);
    LogSendService::Instance().SendNow(DataWrapper(record));
}

void PlayTimeCheckService::Reset() {
    if (g_stop) VGameObj::OnGameStop.Unsubscribe(g_stop);
    if (g_continue) VGameObj::OnGameContinue.Unsubscribe(g_continue);
    g_stop = g_continue = 0;
    g_sessionStart.store(-1, std::memory_order_release);
    g_stretchStart = 0;
}

}  // namespace Vantor
