/*
 * Turns one record into an envelope, or a list of envelopes into a batch, posts it and judges the
 * answer. Both kinds share Post, which either returns a cleaned, non-empty answer or throws, so a
 * caller can tell "no answer" from "refused". A single envelope succeeds only on one exact text,
 * while a batch must be answered with a JSON object. ToJson and FromJson also serve as the saved
 * form of an envelope between runs.
 */
#include "services/vantor/LogWrapper.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"
#include "services/vantor/AnalyticConfig.h"
#include "services/vantor/BaseVantorLog.h"
#include "services/vantor/HttpRequest.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VGuid.h"
#include "services/vantor/VLogText.h"
#include "services/vantor/VSdkException.h"
#include "services/vantor/VantorSettings.h"
#include "services/vantor/detail/JsonWriter.h"

namespace Vantor {

namespace {
std::string WithoutControlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed, and then bytes of 0x80 and above would compare as negative and
        // be dropped; the cast keeps UTF-8 text whole.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) out += c;
    }
    return out;
}

std::string CollectorUrl(const char* path) {
    const std::string host = VantorSettings::CollectorHost();
    // Without a host the result is empty rather than a bare path, which lets Post refuse before it
    // makes a request.
    return host.empty() ? std::string() : host + path;
}

// The uuid inside a record's JSON text, read without parsing the whole record.
std::string UuidOf(const std::string& recordJson) {
    // Matches only compact text, with no space around the colon, and takes the first hit up to the
    // next quote: {"uuid":"ab-1","n":2} gives ab-1. Escapes are not decoded.
    static constexpr std::string_view kKey = "\"uuid\":\"";
    const size_t at = recordJson.find(kKey);
    if (at == std::string::npos) return "";
    const size_t start = at + kKey.size();
    const size_t end = recordJson.find('"', start);
    if (end == std::string::npos) return "";
    return recordJson.substr(start, end - start);
}
}  // namespace

std::string LogWrapper::Post(const std::string& body) const {
    const std::string url = URL();
    if (url.empty()) throw VSdkException("no analytics collector is set");
    auto request = std::make_shared<HttpRequest>();
    request->URL = url;
    request->RequestType = "POST";
    request->JsonBody = body;
    request->Timeout = VantorSettings::CollectorTimeoutSeconds();
    std::string answer = request->InvokeAndGet();
    // An empty answer counts as failure. The request's own exception is preferred since it tells
    // the cause; the general message covers an empty body without one.
    if (answer.empty()) {
        if (std::exception_ptr error = request->Exception()) std::rethrow_exception(error);
        throw VSdkException("the collector answered with an empty body");
    }
    return WithoutControlCharacters(answer);
}

DataWrapper::DataWrapper(const BaseVantorLog& record)
    : clientSendTime(record.CreatedTime()),
      event(record.Event()),
      packageName(VDeviceInfoRepo::PackageName()),
      platform(VDeviceInfoRepo::Platform()),
      uuid(record.uuid) {
    // Assigned in the body because data belongs to the base class and cannot be named in this
    // initializer list.
    data = record.ToJson();
}

DataWrapper::DataWrapper(std::string, std::string recordJson, int64_t sendTime, std::string eventName)
    : clientSendTime(sendTime), event(std::move(eventName)) {
    // recordJson is moved from here, so the uuid has to be read out of data afterwards.
    data = std::move(recordJson);
    uuid = UuidOf(data);
    // A saved envelope without a readable uuid still needs an identity of its own in the queue.
    if (uuid.empty()) uuid = VGuid::NewGuid();
}

std::string DataWrapper::URL() const { return CollectorUrl(kPath); }

// The record goes in as a string, not as a nested object, so its text comes back unchanged. URL is
// written but FromJson does not read it: a restored envelope takes its address from the current
// settings. The uuid has no field of its own and is found again inside data.
std::string DataWrapper::ToJson() const {
    detail::JsonWriter out(data.size() + 256);
    out.BeginObject();
    out.Int("clientSendTime", clientSendTime);
    out.String("event", event);
    out.String("packageName", packageName);
    out.String("platform", platform);
    out.String("data", data);
    out.String("URL", URL());
    out.EndObject();
    return out.Take();
}

std::optional<DataWrapper> DataWrapper::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    auto text = [&](const char* key) -> std::optional<std::string> {
        // A missing key and a value of the wrong type both give none, where a direct get would
        // throw on the wrong type.
        auto it = json.find(key);
        if (it == json.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto recordJson = text("data");
    auto eventName = text("event");
    auto time = json.find("clientSendTime");
    // Record text, event name and an integer time are required; package name and platform may be
    // missing and then become empty.
    if (!recordJson || !eventName || time == json.end() || !time->is_number_integer()) return std::nullopt;
    DataWrapper envelope("", std::move(*recordJson), time->get<int64_t>(), std::move(*eventName));
    envelope.packageName = text("packageName").value_or("");
    envelope.platform = text("platform").value_or("");
    return envelope;
}

bool DataWrapper::Send() const {
    // False here means "not accepted", so SendNow leaves the envelope for a later batch, and
    // BatchWrapper::Send does not look at this switch.
    if (AnalyticConfigs::Instance()->vCoreAnalyticShouldNotSendLogToServer) return false;
    return ValidateResponse(Post(ToJson()));
}

bool DataWrapper::ValidateResponse(const std::string& response) const {
    // Post has already removed control characters, so a line end after the success text does not
    // spoil the exact match.
    if (response == kSuccessText) return true;
    TH_LOG_ERROR(VLogText::Line(event + " has been sent failed with the response of: ", response));
    return false;
}

BatchWrapper::BatchWrapper(const std::vector<DataWrapper>& envelopes) {
    size_t size = 2;
    // A size estimate: quotes in the record are escaped once by ToJson and again as an array
    // element, hence twice the length, plus 300 for the other fields. Records of 1000 and 500
    // bytes give 2 + 2300 + 1300 = 3602.
    for (const auto& envelope : envelopes) size += envelope.data.size() * 2 + 300;
    detail::JsonWriter out(size);
    out.BeginArray();
    // Each element is a string holding an envelope's JSON, not an object.
    for (const auto& envelope : envelopes) out.StringElement(envelope.ToJson());
    out.EndArray();
    data = out.Take();
}

std::string BatchWrapper::URL() const { return CollectorUrl(kPath); }

// Every unreadable answer ends in an exception, which FlushQueue takes as a reason to keep the
// batch. Rejected envelopes do not throw: they are logged and returned in errors.
BatchProcessResponse BatchWrapper::Send() const {
    const std::string answer = Post(data);
    const engine::JsonReadResult read = engine::ParseBoundedJson(answer, "the collector's batch answer");
    if (!read) throw VSdkException(read.error);
    const nlohmann::json& json = read.value;
    BatchProcessResponse response;
    try {
        if (!json.is_object()) throw VSdkException("the collector's batch answer is not an object");
        // A missing count reads as 0, but a count of the wrong type throws a JSON exception, as
        // does an errors value that is not an array; the handler below turns both into
        // VSdkException.
        response.successCount = json.value("successCount", 0);
        response.failCount = json.value("failCount", 0);
        if (auto it = json.find("errors"); it != json.end() && !it->is_null()) {
            for (const auto& entry : it->get_ref<const nlohmann::json::array_t&>()) {
                MessageProcessErrorInfo info;
                // An entry that is not an object still adds an empty item, so the number of errors
                // matches the answer.
                if (entry.is_object()) {
                    if (auto e = entry.find("exception"); e != entry.end() && e->is_string()) info.exception = e->get<std::string>();
                    if (auto d = entry.find("data"); d != entry.end() && d->is_string()) info.data = d->get<std::string>();
                }
                response.errors.push_back(std::move(info));
            }
        }
    } catch (const nlohmann::json::exception& e) {
        throw VSdkException(std::string("the collector's batch answer does not read as one: ") + engine::TextExcerpt(e.what()));
    }
    for (const auto& error : response.errors) {
        // The entry's data is an envelope: only its start (time and event) reaches the log.
        TH_LOG_ERROR(VLogText::Line("", engine::TextExcerpt(error.data, 60) + " has been sent failed with the response of: " +
                                            engine::TextExcerpt(error.exception, 90)));
    }
    return response;
}

}  // namespace Vantor
