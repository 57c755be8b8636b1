/*
 * Runs one coroutine loop that polls the network interface, fetches a check page and turns the
 * answer into a status. OnEnable starts NetActivity, which takes its method from ResolveMethod,
 * its address from PageUrl and its verdict from WebError and then Accepted. The status also steers
 * the loop: a page is fetched only in PendingVerification, Error and Mismatch lead back there
 * after a wait, and the loop leaves NetVerified and Offline only when the interface state changes.
 * The host table and the random generator are shared by the whole process; the remaining state
 * belongs to the component.
 */
#include "services/QDInternetReachabilityVerifier.h"

#include <array>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/net/AsyncRequest.h"
#include "engine/runtime/World.h"
#include "engine/scene/FieldVisitor.h"

namespace {

using Method = QDInternetReachabilityVerifier::CaptivePortalDetectionMethod;
using Status = QDInternetReachabilityVerifier::Status;

// Indexed by the numeric value of the method, so the order must follow the enum. The same names
// are the keys of the host table and of the settings.
constexpr std::array<const char*, 8> kMethodNames = {"DefaultByPlatform", "Google204", "GoogleBlank", "MicrosoftNCSI",
                                                     "Apple",             "Ubuntu",    "Custom",      "Apple2"};
constexpr size_t kMaxHostLength = 200;

// The public connectivity-check hosts of the services the methods are named after.
std::map<std::string, std::string> DefaultHosts() {
    return {{"Google204", "https://connectivitycheck.gstatic.com"},
            {"GoogleBlank", "https://www.google.com"},
            {"MicrosoftNCSI", "https://www.msftncsi.com"},
            {"Apple", "https://captive.apple.com"},
            {"Ubuntu", "https://connectivity-check.ubuntu.com"},
            {"Apple2", "https://captive.apple.com"}};
}

// Built from the defaults on first use and then changed in place by the settings, for every
// instance at once.
std::map<std::string, std::string>& Hosts() {
    static std::map<std::string, std::string> hosts = DefaultHosts();
    return hosts;
}

std::string Host(Method method) { return Hosts()[kMethodNames[static_cast<size_t>(method)]]; }

std::mt19937_64& Random() {
    static std::mt19937_64 random(std::random_device{}());
    return random;
}

// An HTTP error status is a web error too, as a transport failure is.
std::string WebError(const engine::net::HttpResponse& response) {
    // A transport failure is looked at first, because its status says nothing about the page. An
    // empty result is the callers' sign for "no web error"; a redirect such as 302 gives that too
    // and is left for Accepted to judge.
    if (response.transportError != engine::net::TransportError::None)
        return response.errorText.empty() ? engine::net::TransportErrorName(response.transportError) : response.errorText;
    if (response.status >= 400) return "HTTP " + std::to_string(response.status);
    return {};
}

bool Reachable(platform::NetworkReachability r) { return r != platform::NetworkReachability::NotReachable; }

}  // namespace

// Defined here, where AsyncRequest is a complete type: the header only declares it, and destroying
// the unique_ptr needs the full definition.
QDInternetReachabilityVerifier::QDInternetReachabilityVerifier() = default;
QDInternetReachabilityVerifier::~QDInternetReachabilityVerifier() = default;

const char* QDInternetReachabilityVerifier::StatusName(Status status) {
    switch (status) {
        case Status::PendingVerification: return "PendingVerification";
        case Status::Error: return "Error";
        case Status::Mismatch: return "Mismatch";
        case Status::NetVerified: return "NetVerified";
        // Leaves the switch for the final return, which also names any value outside the enum.
        case Status::Offline: break;
    }
    return "Offline";
}

// The verifier delegate and the wait times are not visited, so they can be set from code only.
void QDInternetReachabilityVerifier::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("captivePortalDetectionMethod", captivePortalDetectionMethod);
    visitor.Field("customMethodURL", customMethodURL);
    visitor.Field("customMethodExpectedData", customMethodExpectedData);
    visitor.Field("customMethodWithCacheBuster", customMethodWithCacheBuster);
}

void QDInternetReachabilityVerifier::SetStatus(Status status) {
    if (status == status_) return;
    status_ = status;
    // The callbacks are copied under the lock and called after it is released. A callback may
    // therefore subscribe or unsubscribe without deadlocking on the mutex; one removed during this
    // round is still called for this change.
    std::vector<StatusChanged> callbacks;
    {
        std::lock_guard lock(subscribersMutex_);
        for (const auto& [id, callback] : subscribers_) callbacks.push_back(callback);
    }
    for (const StatusChanged& callback : callbacks)
        if (callback) callback(status);
}

int QDInternetReachabilityVerifier::Subscribe(StatusChanged callback) {
    std::lock_guard lock(subscribersMutex_);
    // Ids count up from 1 and are not reused after an Unsubscribe, so an old id cannot remove a
    // newer subscriber.
    const int id = nextSubscriber_++;
    subscribers_.emplace_back(id, std::move(callback));
    return id;
}

void QDInternetReachabilityVerifier::Unsubscribe(int id) {
    std::lock_guard lock(subscribersMutex_);
    std::erase_if(subscribers_, [id](const auto& entry) { return entry.first == id; });
}

float QDInternetReachabilityVerifier::getTimeWithoutInternetConnection() const {
    if (status_ == Status::NetVerified) return 0;
    return static_cast<float>(engine::time::Now() - noInternetStartTime_);
}

// The loop reads these values when it begins a wait, so a change does not shorten or lengthen a
// wait already running.
void QDInternetReachabilityVerifier::setNetActivityTimes(float period, float errorRetry, float mismatchRetry) {
    defaultReachabilityCheckPeriod = period;
    netVerificationErrorRetryTime = errorRetry;
    netVerificationMismatchRetryTime = mismatchRetry;
}

Method QDInternetReachabilityVerifier::ResolvedMethod() const {
    // Google204 is served on this platform (desktop Linux), so it stays as it is.
    if (captivePortalDetectionMethod == Method::DefaultByPlatform) return Method::Google204;
    return captivePortalDetectionMethod;
}

bool QDInternetReachabilityVerifier::ResolveMethod() {
    // Writes the choice back into the field, so DefaultByPlatform is replaced by the concrete
    // method from the first check on.
    captivePortalDetectionMethod = ResolvedMethod();
    if (captivePortalDetectionMethod == Method::Custom && customMethodURL.empty()) {
        TH_LOG_WARNING("QDInternetReachabilityVerifier: the Custom method has no URL; switched off");
        // Called from the loop: it ends itself, so switching off must not stop it from outside.
        netActivityRunning = false;
        SetEnabled(false);
        return false;
    }
    return true;
}

std::string QDInternetReachabilityVerifier::PageUrl(Method method) {
    switch (method) {
        case Method::DefaultByPlatform:
        case Method::Google204: return Host(Method::Google204) + "/generate_204";
        case Method::GoogleBlank: return Host(method) + "/blank.html";
        case Method::MicrosoftNCSI: return Host(method) + "/ncsi.txt";
        case Method::Apple: return Host(method) + "/library/test/success.html";
        case Method::Ubuntu: return Host(method) + "/connectivity-check";
        case Method::Custom:
            if (!customMethodWithCacheBuster) return customMethodURL;
            // The shift drops one of the 64 random bits, which keeps the number within 0 to 2^63 -
            // 1. A new number per call makes each address differ, so a cache cannot answer from an
            // earlier check.
            return customMethodURL + "?z=" + std::to_string(Random()() >> 1);
        case Method::Apple2:
            if (apple2MethodURL_.empty()) {
                std::string path;
                // Draws 17 letters and then overwrites the one at index 8, which gives eight
                // letters, a slash and eight letters. The address is built once and kept for later
                // checks.
                for (int i = 0; i < 17; ++i) path += static_cast<char>('a' + Random()() % 26);
                path[8] = '/';
                apple2MethodURL_ = Host(method) + "/" + path;
            }
            return apple2MethodURL_;
    }
    return {};
}

bool QDInternetReachabilityVerifier::Accepted(Method method, const engine::net::HttpResponse& response) const {
    if (!WebError(response).empty()) return false;
    const std::string& body = response.body;
    switch (method) {
        case Method::DefaultByPlatform:
        case Method::Google204:
            // The status line decides when there is one; without it an empty body passes.
            if (response.status != 0) return response.status == 204;
            return body.empty();
        case Method::GoogleBlank: return body.empty();
        // rfind with start position 0 tests the beginning of the body only; text after the prefix
        // is allowed.
        case Method::MicrosoftNCSI: return body.rfind("Microsoft NCSI", 0) == 0;
        case Method::Apple:
        case Method::Apple2: {
            // The marker has to start within the first 50 bytes. In
            // "<HTML><HEAD><TITLE>Success</TITLE></HEAD><BODY>Success</BODY></HTML>" it starts at
            // 41 and passes; a long page that holds it further down does not.
            const size_t at = body.find("<BODY>Success</BODY>");
            return at != std::string::npos && at < 50;
        }
        // The first occurrence must sit at exactly byte 109, so any change in the markup before it
        // counts as a mismatch.
        case Method::Ubuntu: return body.find("Lorem ipsum dolor sit amet") == 109;
        case Method::Custom:
            // A delegate replaces the built-in comparison altogether. Without one the body must
            // start with the expected data, so "OK" accepts "OK 1", and empty expected data
            // accepts only an empty body.
            if (customMethodVerifierDelegate) return customMethodVerifierDelegate(response, customMethodExpectedData);
            if (!customMethodExpectedData.empty()) return body.rfind(customMethodExpectedData, 0) == 0;
            return body.empty();
    }
    return false;
}

void QDInternetReachabilityVerifier::OnEnable() {
    if (!ResolveMethod()) return;
    // The routine sets this flag itself when it starts; testing it here keeps a second loop from
    // running beside the first.
    if (netActivityRunning) return;
    loop_ = StartRoutine(NetActivity());
}

void QDInternetReachabilityVerifier::OnDisable() { Stop(); }

void QDInternetReachabilityVerifier::OnDestroy() {
    Stop();
    SceneSingleton::OnDestroy();
}

// Can be called repeatedly: with the flag down and no request it changes nothing. The status is
// left as it was, and subscribers are not told.
void QDInternetReachabilityVerifier::Stop() {
    if (netActivityRunning) StopRoutine(loop_);
    netActivityRunning = false;
    request_.reset();  // cancels a request under way
}

engine::Routine QDInternetReachabilityVerifier::NetActivity() {
    netActivityRunning = true;
    // The interface state last acted on. Only a difference from it moves the status, so a steady
    // network does not restart a verification that has already ended.
    platform::NetworkReachability remembered = platform::NetworkInterfaces::Reachability();
    SetStatus(Reachable(remembered) ? Status::PendingVerification : Status::Offline);
    noInternetStartTime_ = engine::time::Now();
    while (true) {
        // Both failures wait before the next try, each for its own time: with the defaults 7
        // seconds after a mismatch and 30 after an error.
        if (status_ == Status::Mismatch || status_ == Status::Error) {
            co_await engine::Seconds(status_ == Status::Mismatch ? netVerificationMismatchRetryTime
                                                                 : netVerificationErrorRetryTime);
            SetStatus(Status::PendingVerification);
        }
        // Read after the retry wait, so a network lost meanwhile turns the pending status into
        // Offline before a request is made.
        const platform::NetworkReachability now = platform::NetworkInterfaces::Reachability();
        if (now != remembered) {
            SetStatus(Reachable(now) ? Status::PendingVerification : Status::Offline);
            remembered = now;
        }
        // Offline and NetVerified only poll the interface here; a verified connection is not
        // fetched again while the interface state stays the same.
        if (status_ != Status::PendingVerification) {
            co_await engine::Seconds(defaultReachabilityCheckPeriod);
            continue;
        }
        // Repeated for each check because the method and the custom address are public and may
        // have changed since OnEnable.
        if (!ResolveMethod()) co_return;
        const Method method = captivePortalDetectionMethod;
        engine::net::HttpRequest request;
        request.url = PageUrl(method);
        request.timeoutSeconds = 10;
        request.maxBodyBytes = 64 * 1024;  // a check page is small; a portal's page need not be read whole
        ++requests_;
        request_ = std::make_unique<engine::net::AsyncRequest>(std::move(request));
        // The null test comes first because Stop may drop the request while this wait is pending.
        co_await engine::Until([this] { return request_ && request_->IsDone(); });
        // Held in a local, since the next line destroys the request and the verdict is still to
        // come.
        const engine::net::HttpResponse response = request_->Response();
        request_.reset();
        // Web errors are split off before Accepted, which would return false for them as well and
        // so make them a Mismatch. For Google204, a 503 gives Error and a 200 with a login page
        // gives Mismatch.
        if (const std::string error = WebError(response); !error.empty()) {
            lastError_ = error;
            SetStatus(Status::Error);
        } else if (Accepted(method, response)) {
            SetStatus(Status::NetVerified);
            co_await engine::Seconds(defaultReachabilityCheckPeriod);
        } else {
            SetStatus(Status::Mismatch);
        }
    }
}

// Hosts that the section does not name keep their current value, and an empty object is accepted
// without any change.
bool QDInternetReachabilityVerifier::ApplySettings(const nlohmann::json& section, std::string& error) {
    if (!section.is_object()) {
        error = "expected an object";
        return false;
    }
    for (const auto& [key, value] : section.items()) {
        if (key != "hosts" || !value.is_object()) {
            error = "expected {\"hosts\": {...}}";
            return false;
        }
        for (const auto& [name, host] : value.items()) {
            // Tested with contains because operator[] would add the unknown name to the table.
            if (!Hosts().contains(name)) {
                error = "unknown check method \"" + name.substr(0, 40) + "\"";
                return false;
            }
            // The type test must stay first: get_ref throws when the value is not a string.
            if (!host.is_string() || host.get_ref<const std::string&>().size() > kMaxHostLength ||
                (host.get_ref<const std::string&>().rfind("https://", 0) != 0 &&
                 host.get_ref<const std::string&>().rfind("http://", 0) != 0)) {
                error = "the host of \"" + name + "\" must be an http(s) address of at most 200 characters";
                return false;
            }
            Hosts()[name] = host.get<std::string>();
        }
    }
    return true;
}

void QDInternetReachabilityVerifier::ResetSettings() { Hosts() = DefaultHosts(); }
