#pragma once
// A loopback stand-in for the publisher's analytics collector: it records every request to the
// single and batch paths and answers as the test chose — the success text (optionally with a line
// break), a batch answer (optionally rejecting some envelopes), 500, an empty body, non-JSON, slowly
// (held until released, at most ten seconds) or not at all (silent past the client's time-out).
//   LoopbackCollector collector;
//   Vantor::VantorSettings::SetCollectorHost(collector.Host());
//   collector.UuidCounts()  // how often each record arrived
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LoopbackHttpServer.h"

namespace tidyhome_test {

class LoopbackCollector {
public:
    enum class Answer { Success, SuccessWithLineBreak, Status500, EmptyBody, NotJson, Silent };

    struct Request {
        std::string path;
        std::string body;
        // Batch: the envelope texts of the array; single: the body itself.
        std::vector<std::string> envelopes;
    };

    LoopbackCollector() {
        for (const char* path : {"/event-log-v2", "/batch/event-log-v2"})
            http_.server().Post(path, [this, path](const httplib::Request& req, httplib::Response& res) {
                Handle(path, req, res);
            });
        http_.Start();
    }
    ~LoopbackCollector() {
        Release();
        http_.Stop();
    }

    std::string Host() const { return http_.Url(); }

    void SetAnswer(Answer answer) {
        std::lock_guard lock(mutex_);
        answer_ = answer;
    }
    // Batches: the collector rejects the envelopes whose record uuid is in `uuids`.
    void RejectUuids(std::set<std::string> uuids) {
        std::lock_guard lock(mutex_);
        reject_ = std::move(uuids);
    }
    // The next requests wait until Release (at most ten seconds each).
    void Hold() {
        std::lock_guard lock(mutex_);
        hold_ = true;
        released_ = false;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        hold_ = false;
        changed_.notify_all();
    }
    // Blocks until `count` requests are held (at most ten seconds); false on time-out.
    bool WaitHeld(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return held_ >= count; });
    }

    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<Request> Requests(const std::string& path) const {
        std::vector<Request> out;
        for (auto& request : Requests())
            if (request.path == path) out.push_back(request);
        return out;
    }
    // Uuids of the records that arrived in requests answered with success, counted.
    std::map<std::string, int> UuidCounts() const {
        std::lock_guard lock(mutex_);
        return accepted_;
    }

    static std::string UuidOfEnvelope(const std::string& envelopeJson) {
        const auto envelope = nlohmann::json::parse(envelopeJson, nullptr, false);
        if (!envelope.is_object() || !envelope.contains("data") || !envelope["data"].is_string()) return "";
        const auto record = nlohmann::json::parse(envelope["data"].get<std::string>(), nullptr, false);
        return record.is_object() && record.contains("uuid") ? record["uuid"].get<std::string>() : "";
    }

private:
    void Handle(const std::string& path, const httplib::Request& req, httplib::Response& res) {
        Request request{path, req.body, {}};
        const bool batch = path.rfind("/batch", 0) == 0;
        if (batch) {
            const auto array = nlohmann::json::parse(req.body, nullptr, false);
            if (array.is_array())
                for (const auto& item : array)
                    if (item.is_string()) request.envelopes.push_back(item.get<std::string>());
        } else {
            request.envelopes.push_back(req.body);
        }
        std::unique_lock lock(mutex_);
        requests_.push_back(request);
        if (hold_) {
            ++held_;
            changed_.notify_all();
            changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
        }
        const Answer answer = answer_;
        switch (answer) {
            case Answer::Status500:
                res.status = 500;
                res.set_content("boom", "text/plain");
                return;
            case Answer::EmptyBody:
                res.status = 200;
                return;
            case Answer::NotJson:
                res.set_content("<html>gateway</html>", "text/html");
                return;
            case Answer::Silent:  // longer than any time-out a test sets; ends early when the collector goes
                changed_.wait_for(lock, std::chrono::seconds(3), [this] { return released_; });
                return;
            case Answer::Success:
            case Answer::SuccessWithLineBreak:
                break;
        }
        for (const auto& envelope : request.envelopes) ++accepted_[UuidOfEnvelope(envelope)];
        if (!batch) {
            res.set_content(std::string("Request processed successfully.") +
                                (answer == Answer::SuccessWithLineBreak ? "\r\n" : ""),
                            "text/plain");
            return;
        }
        nlohmann::json errors = nlohmann::json::array();
        for (const auto& envelope : request.envelopes)
            if (reject_.count(UuidOfEnvelope(envelope)))
                errors.push_back({{"exception", "schema mismatch"}, {"data", envelope}});
        const int failed = static_cast<int>(errors.size());
        res.set_content(nlohmann::json{{"successCount", static_cast<int>(request.envelopes.size()) - failed},
                                       {"failCount", failed},
                                       {"errors", errors}}
                            .dump() + (answer == Answer::SuccessWithLineBreak ? "\n" : ""),
                        "application/json");
    }

    LoopbackHttpServer http_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Answer answer_ = Answer::Success;
    std::set<std::string> reject_;
    bool hold_ = false;
    bool released_ = false;
    int held_ = 0;
    std::vector<Request> requests_;
    std::map<std::string, int> accepted_;
};

}  // namespace tidyhome_test
