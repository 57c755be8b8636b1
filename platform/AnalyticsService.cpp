/*
 * Records what the app reports to analytics and answers its dependency check. The event, property,
 * breadcrumb and key calls pass through ThrowIfScripted and then Send, which writes a log line in
 * demo mode and keeps the item in memory in both modes. The dependency check has its own queue of
 * scripted steps and posts its answer through the dispatcher.
 */
#include "platform/AnalyticsService.h"

#include <fstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "platform/MainThreadDispatcher.h"

namespace platform {

namespace {
constexpr const char* kLogFile = "analytics.log";

// The JSON type follows the alternative held: a text becomes a string, an int64_t an integer, a
// double a floating-point number.
nlohmann::json ValueJson(const AnalyticsService::Parameter& parameter) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, parameter.value);
}
}  // namespace

AnalyticsService& AnalyticsService::Instance() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    ++dependencyChecks_;
    // A default step means Available, which serves both demo mode and an empty script.
    Step step;
    if (mode_ == Mode::Scripted && !script_.empty()) {
        step = std::move(script_.front());
        script_.pop_front();
    }
    // Thrown inside the call itself, before anything is posted, so done never runs for this check.
    if (step.throwMessage) throw std::runtime_error(*step.throwMessage);
    if (step.silent) return;
    MainThreadDispatcher::Post([done = std::move(done), status = step.status] {
        if (done) done(status);
    });
}

// Not a send: it uses up no scripted throw and does not show up in SentItems.
void AnalyticsService::SetUserId(std::string userId) {
    userId_ = std::move(userId);
    if (mode_ == Mode::Demo) engine::log::Info("Analytics user id: " + userId_);
}

void AnalyticsService::ScriptDependencies(DependencyStatus status) { script_.push_back({status, std::nullopt}); }

void AnalyticsService::ScriptDependencyCheckThrow(std::string message) {
    script_.push_back({DependencyStatus::Available, std::move(message)});
}

void AnalyticsService::ScriptDependencySilence() { script_.push_back({DependencyStatus::Available, std::nullopt, true}); }

// Runs before Send, so a failed call is neither logged nor kept. With a count of 2, two calls
// throw and the third goes through. The mode is not consulted.
void AnalyticsService::ThrowIfScripted() {
    if (sendThrows_ <= 0) return;
    --sendThrows_;
    throw std::runtime_error(sendThrowMessage_);
}

void AnalyticsService::Send(Sent item) {
    if (mode_ == Mode::Demo) {
        nlohmann::json line = {{"kind", item.kind}, {"name", item.name}};
        nlohmann::json parameters = nlohmann::json::array();
        // Each parameter becomes a pair such as ["level", 3] in an array, which keeps the order
        // and any repeated names.
        for (const Parameter& p : item.parameters) parameters.push_back({p.name, ValueJson(p)});
        line["parameters"] = std::move(parameters);
        if (const auto file = engine::DataFolder::Resolve(kLogFile)) {
            std::ofstream out(*file, std::ios::app);
            // With the replace handler, invalid UTF-8 turns into replacement characters; the
            // default handler would make dump throw.
            out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
            if (!out) TH_LOG_WARNING("Analytics: ", kLogFile, " could not be written");
        }
    }
    // Moved only after the log line has been built from it. The 1001st item pushes out the oldest.
    sent_.push_back(std::move(item));
    while (sent_.size() > kSentKept) sent_.pop_front();
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    ThrowIfScripted();
    Send({"event", name, parameters});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    ThrowIfScripted();
    Send({"user_property", name, {{"value", value}}});
}

void AnalyticsService::CrashLog(const std::string& message) {
    ThrowIfScripted();
    Send({"breadcrumb", message, {}});
}

void AnalyticsService::CrashSetCustomKey(const std::string& key, const std::string& value) {
    ThrowIfScripted();
    Send({"custom_key", key, {{"value", value}}});
}

void AnalyticsService::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    ThrowIfScripted();
    // Only the flag changes; no item is added to the sent list.
    uncaughtFatal_ = fatal;
}

size_t AnalyticsService::SentCount(const std::string& kind, const std::string& name) const {
    size_t n = 0;
    for (const Sent& s : sent_) n += s.kind == kind && s.name == name;
    return n;
}

// Searches from the newest back. The pointer holds only until that item is dropped by the limit,
// ClearSent or Reset.
const AnalyticsService::Sent* AnalyticsService::LastSent(const std::string& kind, const std::string& name) const {
    for (auto it = sent_.rbegin(); it != sent_.rend(); ++it)
        if (it->kind == kind && it->name == name) return &*it;
    return nullptr;
}

// Replaces an earlier script instead of adding to it; a count of 0 cancels it.
void AnalyticsService::ScriptSendThrow(std::string message, int count) {
    sendThrowMessage_ = std::move(message);
    sendThrows_ = count;
}

void AnalyticsService::Reset() { *this = AnalyticsService(); }

}  // namespace platform
