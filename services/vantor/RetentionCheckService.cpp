/*
 * Decides at each start whether a new local day has begun since the last report, and if so
 * schedules a retention record for after the SDK init. The day count it carries is also offered to
 * other callers on any thread through a small cache under its own lock.
 */
#include "services/vantor/RetentionCheckService.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "services/vantor/BaseVantorLog.h"
#include "services/vantor/VAction.h"
#include "services/vantor/VDataPool.h"
#include "services/vantor/VPlayerInfoRepo.h"
#include "services/vantor/VTime.h"

namespace Vantor {

namespace {
// Whole days from the local day `from` to the local day `to` ("yyyy-MM-dd..."); none when unreadable.
std::optional<int> DaysBetween(const std::string& from, const std::string& to) {
    const auto a = VTime::StringToDate(from);
    const auto b = VTime::StringToDate(to);
    if (!a || !b) return std::nullopt;
    // Rounded, not cut off: a 23-hour day is 82,800,000 / 86,400,000 = 0.96, which must count as 1
    // and not 0.
    return static_cast<int>(std::lround(static_cast<double>(*b - *a) / 86'400'000.0));  // a DST day is 23 or 25 h
}

std::string Today() { return VTime::DateToString(VTime::CurrentTimeMillis()); }

void ScheduleRecord() {
    std::make_shared<WaitInit>([] {
        // The day count is worked out when the action runs, not when it is scheduled.
        VRetentionLog record(RetentionCheckService::Retention(), RetentionCheckService::FirstLoginDate());
        record.Send();
        VDataPool::Instance().Save(RetentionCheckService::kLatestDateKey, VTime::LocalDateTimeText(VTime::CurrentTimeMillis()));
    })->Schedule();
}
}  // namespace

std::string RetentionCheckService::FirstLoginDate() { return VPlayerInfoRepo::FirstLoginDate(); }

int RetentionCheckService::Retention() { return Retention(FirstLoginDate()); }

int RetentionCheckService::Retention(const std::string& from) {
    // Every record asks: the day count is worked out once per first-login date and local day.
    struct Cache {
        std::mutex mutex;
        std::string from, to;
        int days = 0;
    };
    // Never destroyed, so threads still running at process exit can use it.
    static Cache* const cache = new Cache();
    const std::string to = Today();
    std::lock_guard lock(cache->mutex);
    // The local day is part of the key, so the count is renewed after midnight in a long run.
    if (cache->from != from || cache->to != to) {
        const auto days = DaysBetween(from, to);
        // Unreadable dates and a first login later than today both give 0.
        cache->days = days && *days > 0 ? *days : 0;
        cache->from = from;
        cache->to = to;
    }
    return cache->days;
}

bool RetentionCheckService::RetentionChanged() {
    const std::string latest = VDataPool::Instance().GetOrDefault<std::string>(kLatestDateKey, FirstLoginDate());
    const auto days = DaysBetween(latest, Today());
    return days && *days > 0;
}

void RetentionCheckService::Refresh() {
    // Without the key a record is due even on the day of the first login, when RetentionChanged
    // alone would say no.
    if (!VDataPool::Instance().HasKey(kLatestDateKey) || RetentionChanged())
        ScheduleRecord();
    else
        VDataPool::Instance().Save(kLatestDateKey, VTime::LocalDateTimeText(VTime::CurrentTimeMillis()));
}

void RetentionCheckService::Init() { Refresh(); }

}  // namespace Vantor
