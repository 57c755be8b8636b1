/*
 * Turns each logging call into a temporary record and sends it in the same statement, so nothing
 * is kept here between calls. The overloads with maxPassedLevel store it in VPlayerInfoRepo and
 * then hand over to the overload without it. That order matters because a record captures its
 * common block while it is constructed, so the level must be stored before then. Except for
 * LevelLog, which passes the caller's level, the records that take a currentLevel get 0 from here.
 */
#include "services/vantor/DWHLog.h"

#include "services/vantor/VPlayerInfoRepo.h"

namespace Vantor {

// The object is created on the first call, which C++ makes thread-safe, and is not deleted, so
// code running during static destruction can still log through it.
DWHLog& DWHLog::Instance() {
    static DWHLog* const log = new DWHLog();
    return *log;
}

void DWHLog::ActionLog(const std::string& actionName) { VActionLog(actionName).Send(); }

void DWHLog::AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) {
    VPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel);
    AdsLog(type, adWhere);
}

void DWHLog::AdsLog(AdType type, const std::string& adWhere) { VAdLog(type, adWhere, 0).Send(); }

void DWHLog::AdsLog(AdType type, const std::string& adWhere, const std::string& adPrecision, const std::string& adCountry,
                    double adRev, const std::string& adNetwork, const std::string& adMediation) {
    // The strings become engaged optionals even when they are empty, so an empty adNetwork reaches
    // the record as an empty value rather than as an absent one.
    VAdLog(type, adWhere, adPrecision, adCountry, adRev, adNetwork, adMediation, 0).Send();
}

void DWHLog::FunnelLog(int maxPassedLevel, const std::string& funnelName, const std::string& action, int priority) {
    VPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel);
    FunnelLog(funnelName, action, priority);
}

void DWHLog::FunnelLog(const std::string& funnelName, const std::string& action, int priority) {
    VFunnelLog(funnelName, action, priority, 0).Send();
}

void DWHLog::LevelLog(int level, int64_t durationSeconds, int wave, const std::string& difficulty, LevelStatus status) {
    VLevelLog(level, difficulty, status, durationSeconds, wave).Send();
}

void DWHLog::PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value, int priority) {
    VPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel);
    PropertyLog(name, value, priority);
}

void DWHLog::PropertyLog(const std::string& name, const std::string& value, int priority) {
    VPropertyLog(name, value, priority, 0).Send();
}

void DWHLog::ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType, const std::string& itemId,
                         const std::string& currency, int64_t amount) {
    VPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel);
    ResourceLog(flowType, itemType, itemId, currency, amount);
}

void DWHLog::ResourceLog(FlowType flowType, const std::string& itemType, const std::string& itemId,
                         const std::string& currency, int64_t amount) {
    // The record's constructor takes currency before itemId, the reverse of this method's
    // parameters. Both are strings, so a swap here would compile and silently exchange the two
    // fields.
    VResourceLog(flowType, itemType, currency, itemId, amount, 0).Send();
}

void DWHLog::SessionLog(int maxPassedLevel, int64_t sessionTimeSeconds, const std::string& gameMode) {
    VPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel);
    SessionLog(sessionTimeSeconds, gameMode);
}

void DWHLog::SessionLog(int64_t sessionTimeSeconds, const std::string& gameMode) {
    VSessionLog(gameMode, sessionTimeSeconds, 0).Send();
}

}  // namespace Vantor
