#pragma once
// Helpers for the tests of the analytics records and their sending: the records waiting in the
// queue, read back as JSON, and the records of a request the collector received.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/vantor/LogSendService.h"

namespace tidyhome_test {

inline nlohmann::ordered_json RecordJson(const Vantor::DataWrapper& envelope) {
    return nlohmann::ordered_json::parse(envelope.data);
}

// The queued records, oldest first.
inline std::vector<nlohmann::ordered_json> QueuedRecords() {
    std::vector<nlohmann::ordered_json> records;
    for (const auto& envelope : Vantor::LogSendService::Instance().Queued()) records.push_back(RecordJson(envelope));
    return records;
}

inline std::vector<std::string> QueuedUuids() {
    std::vector<std::string> uuids;
    for (const auto& envelope : Vantor::LogSendService::Instance().Queued()) uuids.push_back(envelope.uuid);
    return uuids;
}

}  // namespace tidyhome_test
