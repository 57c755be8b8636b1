#include "services/vantor/VTime.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace Vantor {

namespace {
std::atomic<bool> g_fake{false};
std::atomic<int64_t> g_fakeMillis{0};
std::atomic<int64_t> g_fakeMonotonic{0};

int64_t SteadyMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::tm LocalTm(int64_t unixMillis) {
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return tm;
}

// Days from 1970-01-01 to a proleptic Gregorian date; a day past the month's end runs into the next.
int64_t DaysFromCivil(int year, int month, int day) {
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}
}  // namespace

int64_t VTime::CurrentTimeMillis() {
    if (g_fake.load(std::memory_order_acquire)) return g_fakeMillis.load(std::memory_order_acquire);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t VTime::CurrentTimeSec() { return CurrentTimeMillis() / 1000; }

int64_t VTime::CurrentTimeNano() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t VTime::MonotonicMillis() {
    if (g_fake.load(std::memory_order_acquire)) return g_fakeMonotonic.load(std::memory_order_acquire);
    return SteadyMillis();
}

std::string VTime::DateToString(int64_t unixMillis) {
    const std::tm tm = LocalTm(unixMillis);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return text;
}

std::optional<int64_t> VTime::StringToDate(std::string_view text) {
    int year = 0, month = 0, day = 0;
    const std::string copy(text.substr(0, 10));
    if (copy.size() != 10 || std::sscanf(copy.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    // Local midnight from the civil day and the zone's offset, read through localtime_r only: mktime
    // re-reads the zone and frees glibc's copy of it on every call, which races with other threads'
    // time formatting as far as the thread checker can see.
    const int64_t utcMidnight = DaysFromCivil(year, month, day) * 86'400;
    int64_t local = utcMidnight - LocalTm(utcMidnight * 1000).tm_gmtoff;
    local = utcMidnight - LocalTm(local * 1000).tm_gmtoff;  // the offset in force at that midnight
    return local * 1000;
}

std::string VTime::LocalDateTimeText(int64_t unixMillis) {
    const std::tm tm = LocalTm(unixMillis);
    const long offset = tm.tm_gmtoff / 60;
    const long absOffset = offset < 0 ? -offset : offset;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d%c%02ld:%02ld", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
    return text;
}

void VTime::SetFakeNowMillis(std::optional<int64_t> unixMillis) {
    // Faking starts where the real monotonic clock stands, so times taken before stay in the past.
    if (unixMillis && !g_fake.load(std::memory_order_acquire))
        g_fakeMonotonic.store(SteadyMillis(), std::memory_order_release);
    if (unixMillis) g_fakeMillis.store(*unixMillis, std::memory_order_release);
    g_fake.store(unixMillis.has_value(), std::memory_order_release);
}

void VTime::AdvanceFakeMillis(int64_t millis) {
    g_fakeMillis.fetch_add(millis, std::memory_order_acq_rel);
    g_fakeMonotonic.fetch_add(millis, std::memory_order_acq_rel);
}

}  // namespace Vantor
