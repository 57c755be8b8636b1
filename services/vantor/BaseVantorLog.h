#pragma once
// Analytics records: one class per record type, each with its own fields and the common block of
// device, player, A/B and attribution facts captured when the record is made. A record is written as
// JSON (its own fields first, then the common block; keys carry "$" for a sort key and "$$" for the
// distribution key), wrapped in an envelope and queued by Send(). Built on the caller's thread;
// every counter goes through the pool's per-key Compute, so two records never share an apiId.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/vantor/AdType.h"
#include "services/vantor/VantorAppsFlyerAndAdjust.h"

namespace Vantor {

namespace detail {
class JsonWriter;
}

enum class LevelStatus { Fail = 0, Pass = 1, ReplayPass = 2, ReplayFail = 3, Skip = 4 };
enum class FlowType { Source = 0, Sink = 1 };

// What every record carries, filled by the constructor.
class BasicLog {
public:
    static constexpr const char* kSdkVersion = "2.3.0";

    std::string uuid;
    std::string appVersion;
    std::string abTestingValue;
    std::string abTestingVariable;
    std::string accountId;
    std::string installVersion;
    std::string installDay;
    int retentionDay = 0;
    std::string deviceId;
    std::string gameId;
    std::string gameName;
    std::string platform;
    int level = 0;
    std::string sdkVersion;
    int64_t clientCreateDate = 0;  // Unix ms, UTC
    int adCount = 0;
    int apiId = 0;
    std::string advertisingId;
    std::string deviceOs;
    std::string deviceName;
    std::string deviceModel;
    int screenWidth = 0;
    int screenHeight = 0;
    float screenDpi = 0;
    std::string deviceGpu;
    std::string deviceCpu;
    std::string language;
    VantorAppsFlyerAndAdjust::Values attribution;

protected:
    // `typeName` keys the record type's apiId sequence ("VLevelLog" -> "VLevelLogapp_id").
    explicit BasicLog(std::string_view typeName);
    void WriteCommon(detail::JsonWriter& out) const;
};

class BaseVantorLog : public BasicLog {
public:
    virtual ~BaseVantorLog() = default;
    virtual int64_t CreatedTime() const { return clientCreateDate; }
    virtual const char* Event() const = 0;
    // Wraps the record in an envelope and queues it; never blocks, never fails to the caller.
    virtual void Send();
    // The record's JSON text.
    std::string ToJson() const;

protected:
    using BasicLog::BasicLog;
    virtual void WriteOwn(detail::JsonWriter& out) const = 0;
    void Queue() const;
};

class VLevelLog : public BaseVantorLog {
public:
    VLevelLog(int currentLevel, std::string difficulty, LevelStatus status, int64_t durationSeconds, int wave);
    const char* Event() const override { return "v_sdk_level_data"; }
    // Replay statuses, the passed-level mark, the fail and play counts, then queued.
    void Send() override;

    int currentLevel = 0;
    std::string difficulty;
    LevelStatus status = LevelStatus::Fail;
    int duration = 0;  // whole seconds
    int wave = 0;
    int failCount = 0;
    int playCount = 0;

    // currentLevel + "_Difficulty_" + difficulty: the key of the level's counters.
    std::string LevelId() const;

protected:
    void WriteOwn(detail::JsonWriter& out) const override;
};

class VAdLog : public BaseVantorLog {
public:
    VAdLog(AdType type, std::string adWhere, int currentLevel, std::optional<double> adLtv = std::nullopt);
    VAdLog(AdType type, std::string adWhere, std::optional<std::string> adPrecision, std::optional<std::string> adCountry,
           double adRev, std::optional<std::string> adNetwork, std::optional<std::string> adMediation, int currentLevel,
           std::optional<double> adLtv = std::nullopt);
    const char* Event() const override { return "v_sdk_ads_data"; }

    AdType type = AdType::Banner;
    std::string adWhere;
    int currentLevel = 0;
    std::optional<std::string> adPrecision;
    std::optional<std::string> adCountry;
    std::optional<std::string> adNetwork;
    std::optional<std::string> adMediation;
    double adRev = 0;
    int typeCount = 0;
    std::optional<double> adLtv;

protected:
    void WriteOwn(detail::JsonWriter& out) const override;
};

class VSessionLog : public BaseVantorLog {
public:
    VSessionLog(std::string gameMode, int64_t sessionTimeSeconds, int currentLevel);
    const char* Event() const override { return "v_sdk_session_data"; }

    std::string gameMode;
    int sessionId = 0;
    int sessionTime = 0;
    int currentLevel = 0;
    int64_t modeTotalTime = 0;

protected:
    void WriteOwn(detail::JsonWriter& out) const override;
};

class VRetentionLog : public BaseVantorLog {
public:
    // `localDate`: a "yyyy-MM-dd" date (what follows it is dropped).
    VRetentionLog(int day, std::string_view localDate);
    const char* Event() const override { return "v_sdk_retention_data"; }

    int day = 0;
    std::string localDate;

protected:
    void WriteOwn(detail::JsonWriter& out) const override;
};

class VActionLog : public BaseVantorLog {
public:
    explicit VActionLog(std::string actionName);
    const char* Event() const override { return "v_sdk_action_data"; }
    // Queued only while the A/B switch vCoreAnalyticActionLogEnable is on.
    void Send() override;

    std::string aFrom;
    std::string aTo;
    int aTime = 0;
    int sessionId = 0;
    std::string sessionUid;

    // The run's action chain ("GameStart" first) and its handlers on the host's stop and continue.
    static std::string SessionGuid();
    // Tests: a new chain at next use.
    static void Reset();

protected:
    void WriteOwn(detail::JsonWriter& out) const override;
};

class VFunnelLog : public BaseVantorLog {
public:
    VFunnelLog(std::string funnelName, std::string action, int priority, int currentLevel);
    const char* Event() const override { return "v_sdk_funnel_data"; }

    std::string funnelName;
    std::string funnelDay;
    int priority = 0;
    std::string action;
    int currentLevel = 0;

protected:
    void WriteOwn(detail::JsonWriter& out) const override;
};

class VPropertyLog : public BaseVantorLog {
public:
    VPropertyLog(std::string pName, std::string pValue, int priority, int currentLevel);
    const char* Event() const override { return "v_sdk_property_data"; }

    std::string pName;
    std::string pValue;
    int priority = 0;
    int currentLevel = 0;

protected:
    void WriteOwn(detail::JsonWriter& out) const override;
};

class VResourceLog : public BaseVantorLog {
public:
    VResourceLog(FlowType flowType, std::string itemType, std::string currency, std::string itemId, int64_t amount,
                 int currentLevel);
    const char* Event() const override { return "v_sdk_resource_data"; }

    FlowType flowType = FlowType::Source;
    std::string itemType;
    std::string currency;
    std::string itemId;
    int64_t amount = 0;
    int currentLevel = 0;

protected:
    void WriteOwn(detail::JsonWriter& out) const override;
};

}  // namespace Vantor
