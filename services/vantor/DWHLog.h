/*
 * Separates the logging operations, as the abstract ILog, from DWHLog, which carries them out, so
 * callers can be written against the interface and given another implementation. Most operations
 * come as a pair: one form takes the player's highest passed level and the other leaves the stored
 * level as it is. The two forms differ in argument count, which is how the compiler picks between
 * them. DWHLog has no fields of its own; the state it touches lives in VPlayerInfoRepo and in the
 * records it sends.
 */
#pragma once
// The SDK's logging facade: each operation builds one record and sends it. The forms that take
// maxPassedLevel first raise VPlayerInfoRepo::MaxPassedLevel to it. Any thread.
#include <cstdint>
#include <string>

#include "services/vantor/BaseVantorLog.h"

namespace Vantor {

// Every operation is pure virtual, so a new one added here must also be implemented in DWHLog and
// in any other implementation before that class can be instantiated.
class ILog {
public:
    // Virtual so that an implementation can be deleted through an ILog pointer.
    virtual ~ILog() = default;
    virtual void ActionLog(const std::string& actionName) = 0;
    virtual void AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) = 0;
    virtual void AdsLog(AdType type, const std::string& adWhere) = 0;
    // The only ad form that carries revenue details; it has no variant with maxPassedLevel, so a
    // caller that needs the level raised must do that separately.
    virtual void AdsLog(AdType type, const std::string& adWhere, const std::string& adPrecision,
                        const std::string& adCountry, double adRev, const std::string& adNetwork,
                        const std::string& adMediation) = 0;
    virtual void FunnelLog(int maxPassedLevel, const std::string& funnelName, const std::string& action, int priority) = 0;
    virtual void FunnelLog(const std::string& funnelName, const std::string& action, int priority) = 0;
    // The level is the one being reported and goes into the record as given; unlike maxPassedLevel
    // elsewhere, it is not written to VPlayerInfoRepo by this facade.
    virtual void LevelLog(int level, int64_t durationSeconds, int wave, const std::string& difficulty, LevelStatus status) = 0;
    virtual void PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value, int priority) = 0;
    virtual void PropertyLog(const std::string& name, const std::string& value, int priority) = 0;
    virtual void ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType, const std::string& itemId,
                             const std::string& currency, int64_t amount) = 0;
    virtual void ResourceLog(FlowType flowType, const std::string& itemType, const std::string& itemId,
                             const std::string& currency, int64_t amount) = 0;
    // The level comes first and the seconds second. Both are integers, so swapped arguments would
    // compile without an error.
    virtual void SessionLog(int maxPassedLevel, int64_t sessionTimeSeconds, const std::string& gameMode) = 0;
    virtual void SessionLog(int64_t sessionTimeSeconds, const std::string& gameMode) = 0;
};

// The record constructors take their strings by value, so the caller's arguments need to live only
// until the call returns.
class DWHLog : public ILog {
public:
    static DWHLog& Instance();

    void ActionLog(const std::string& actionName) override;
    void AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) override;
    void AdsLog(AdType type, const std::string& adWhere) override;
    void AdsLog(AdType type, const std::string& adWhere, const std::string& adPrecision, const std::string& adCountry,
                double adRev, const std::string& adNetwork, const std::string& adMediation) override;
    void FunnelLog(int maxPassedLevel, const std::string& funnelName, const std::string& action, int priority) override;
    void FunnelLog(const std::string& funnelName, const std::string& action, int priority) override;
    void LevelLog(int level, int64_t durationSeconds, int wave, const std::string& difficulty, LevelStatus status) override;
    void PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value, int priority) override;
    void PropertyLog(const std::string& name, const std::string& value, int priority) override;
    void ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType, const std::string& itemId,
                     const std::string& currency, int64_t amount) override;
    void ResourceLog(FlowType flowType, const std::string& itemType, const std::string& itemId, const std::string& currency,
                     int64_t amount) override;
    void SessionLog(int maxPassedLevel, int64_t sessionTimeSeconds, const std::string& gameMode) override;
    void SessionLog(int64_t sessionTimeSeconds, const std::string& gameMode) override;
};

}  // namespace Vantor
