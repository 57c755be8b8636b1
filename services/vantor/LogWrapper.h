#pragma once
// Envelopes: how records travel to the publisher's collector. A DataWrapper carries one record (its
// JSON text as one string, with its creation time, event name, package name and platform); a
// BatchWrapper carries a list of them as a JSON array of their envelope texts. Both post with a
// 60-second time-out on the calling thread (a worker).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Vantor {

class BaseVantorLog;

class LogWrapper {
public:
    static constexpr double kTimeoutSeconds = 60.0;
    static constexpr const char* kSuccessText = "Request processed successfully.";

    virtual ~LogWrapper() = default;

    std::string data;

    // The collector's address for this envelope (collector host + path); empty when no host is set.
    virtual std::string URL() const = 0;

protected:
    // POSTs `body` to URL() as JSON and returns the answer with every control character removed.
    // Throws VSdkException when no answer body came (no network, a failure status, the time-out,
    // no collector set).
    std::string Post(const std::string& body) const;
};

class DataWrapper : public LogWrapper {
public:
    static constexpr const char* kPath = "/event-log-v2";

    explicit DataWrapper(const BaseVantorLog& record);
    // An envelope read back from its JSON (messageType is not used).
    DataWrapper(std::string messageType, std::string data, int64_t clientSendTime, std::string event);

    int64_t clientSendTime = 0;
    std::string event;
    std::string packageName;
    std::string platform;
    // The record's uuid: the envelope's identity in the queue and in the saved copy (not sent apart:
    // it is inside `data`).
    std::string uuid;

    std::string URL() const override;
    // Posts the envelope unless the A/B switch vCoreAnalyticShouldNotSendLogToServer is on. True when
    // the collector answered the success text; an other answer is logged. Throws when no answer came.
    bool Send() const;
    // True for the exact success text (after control characters were removed); logs anything else.
    bool ValidateResponse(const std::string& response) const;

    // The envelope's JSON text: clientSendTime, event, packageName, platform, data, URL.
    std::string ToJson() const;
    // An envelope from its JSON; none when the value is not one. The uuid is read from the record.
    static std::optional<DataWrapper> FromJson(const nlohmann::json& json);

    bool operator==(const DataWrapper& other) const { return uuid == other.uuid; }
};

struct MessageProcessErrorInfo {
    std::string exception;
    std::string data;
};

struct BatchProcessResponse {
    int successCount = 0;
    int failCount = 0;
    std::vector<MessageProcessErrorInfo> errors;
};

class BatchWrapper : public LogWrapper {
public:
    static constexpr const char* kPath = "/batch/event-log-v2";

    explicit BatchWrapper(const std::vector<DataWrapper>& envelopes);

    std::string URL() const override;
    // Posts the batch (the do-not-send switch does not apply) and reads the answer; one error line
    // per envelope the collector rejected. Throws when no answer came or it is not a batch answer.
    BatchProcessResponse Send() const;
};

}  // namespace Vantor
