/*
 * Runs web requests synchronously and records how each one ended instead of throwing to the
 * caller. HttpRequest does the actual sending through one shared client; the download and the
 * connectivity check go through the local Get, which uses an HttpRequest and turns its stored
 * failure back into an exception. They catch that exception and store it with Finish. All requests
 * therefore share the g_shutdown token, so CancelAll reaches downloads and checks too. Outcomes
 * are read and written under each request's mutex, which is not held during the network wait.
 */
#include "services/vantor/HttpRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/net/CancelToken.h"
#include "engine/net/HttpClient.h"
#include "services/vantor/VFile.h"
#include "services/vantor/VSdkException.h"
#include "engine/storage/BoundedJson.h"

namespace Vantor {

namespace {
// Nothing here resets the token, so a cancel lasts for the rest of the run.
engine::net::CancelToken g_shutdown;  // constant-initialised: safe to use during exit

// Empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

std::string HttpStatusName(long status) {
    switch (status) {
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 405: return "MethodNotAllowed";
        case 408: return "RequestTimeout";
        case 409: return "Conflict";
        case 413: return "RequestEntityTooLarge";
        case 429: return "TooManyRequests";
        case 500: return "InternalServerError";
        case 501: return "NotImplemented";
        case 502: return "BadGateway";
        case 503: return "ServiceUnavailable";
        case 504: return "GatewayTimeout";
        default: return std::to_string(status);
    }
}

// Created on first use and not deleted, so a request still running during exit does not lose its
// client.
const engine::net::HttpClient& HttpRequest::Client() {
    static const engine::net::HttpClient* const client = new engine::net::HttpClient();
    return *client;
}

void HttpRequest::CancelAll() { g_shutdown.Cancel(); }

std::exception_ptr BlockingRequest::Exception() const {
    std::lock_guard lock(mutex_);
    return exception_;
}

bool BlockingRequest::Done() const {
    std::lock_guard lock(mutex_);
    return isDone_;
}

// Both fields change under one lock; a null `error` means success and also clears an earlier
// exception.
void BlockingRequest::Finish(std::exception_ptr error) {
    std::lock_guard lock(mutex_);
    exception_ = error;
    isDone_ = !error;
}

std::string HttpRequest::Result() const {
    std::lock_guard lock(mutex_);
    return result_;
}

// The outcome is gathered in locals and published at the end under the lock, so other threads can
// poll Done or Exception while the request is under way. The body and the done flag are set
// together, so whoever sees Done can read the complete Result.
void HttpRequest::Invoke() {
    std::exception_ptr error;
    std::string body;
    bool ok = false;
    try {
        engine::net::HttpRequest request;
        request.method = RequestType;
        request.url = URL;
        request.timeoutSeconds = Timeout;
        if (!IsBlank(JsonBody)) {
            request.body = JsonBody;
            request.headers["Content-Type"] = "application/json; charset=utf-8";
        }
        // Applied after the default Content-Type, so a caller's header of the same name replaces
        // it.
        for (const auto& [name, value] : Headers) request.headers[name] = value;
        const engine::net::HttpResponse response = Client().Send(request, &g_shutdown);
        // Checked before the status, so that a failure to get an answer is reported by its
        // transport error rather than as an HTTP status.
        if (response.transportError != engine::net::TransportError::None) {
            throw VSdkException(std::string(engine::net::TransportErrorName(response.transportError)) + ": " +
                                engine::TextExcerpt(response.errorText));
        }
        if (!response.ok) throw VSdkException(HttpStatusName(response.status) + engine::TextExcerpt(response.body));
        body = response.body;
        ok = true;
    } catch (...) {
        error = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    if (ok) {
        result_ = std::move(body);
        isDone_ = true;
    } else {
        exception_ = error;
    }
}

std::string HttpRequest::InvokeAndGet() {
    Invoke();
    return Result();
}

namespace {
// GET `url`; the body on a success status, else throws what went wrong.
std::string Get(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>();
    request->URL = url;
    request->Timeout = timeoutSeconds;
    std::string body = request->InvokeAndGet();
    // Done is what tells a failure from a successful answer with an empty body, as both return an
    // empty string.
    if (!request->Done()) std::rethrow_exception(request->Exception());
    return body;
}
}  // namespace

void FileGetRequest::Invoke() {
    std::exception_ptr error;
    try {
        const std::string body = Get(URL, Timeout);
        // Reached only after a success status, so a failed download does not touch the file. A
        // failed write ends the request as failed too.
        if (!VFile(FileName).Save(body)) throw VSdkException("cannot write " + VFile(FileName).DisplayName());
    } catch (...) {
        error = std::current_exception();
    }
    Finish(error);
}

void NetCheckRequest::Invoke() {
    std::exception_ptr error;
    try {
        // Only success or failure matters, so the body is dropped. Dividing by 1000.0 keeps
        // fractions: 1500 ms becomes 1.5 s, where integer division would give 1.
        Get(URL, TimeoutMillis / 1000.0);
    } catch (...) {
        error = std::current_exception();
    }
    Finish(error);
}

}  // namespace Vantor
