/*
 * Sends one HTTP request through libcurl and blocks until it is answered, fails or is cancelled.
 * Send wraps SendUnguarded, which checks the request, sets up an easy handle and drives it through
 * a multi handle, so that the loop can look at the cancel token between steps. The callbacks fill
 * the response through a Transfer shared with that call, and Classify turns curl's result into a
 * TransportError. Failures come back inside the response rather than as exceptions, and Send logs
 * them.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/net/detail/UrlPolicy.h"

namespace engine::net {

const char* TransportErrorName(TransportError error) {
    switch (error) {
        case TransportError::None: return "None";
        case TransportError::Timeout: return "Timeout";
        case TransportError::ConnectionFailed: return "ConnectionFailed";
        case TransportError::Cancelled: return "Cancelled";
        case TransportError::BodyTooLarge: return "BodyTooLarge";
        case TransportError::InvalidUrl: return "InvalidUrl";
        case TransportError::Insecure: return "Insecure";
        case TransportError::Other: return "Other";
    }
    return "?";
}

namespace {

constexpr long kPollMilliseconds = 20;  // bounds how late a cancellation is noticed

// State the curl callbacks fill; they run on the sending thread and must not throw into C code.
struct Transfer {
    HttpResponse* response = nullptr;
    std::size_t maxBodyBytes = 0;
    const CancelToken* cancel = nullptr;
    // Needed because curl reports an abort from OnBody as a plain write error, which does not say
    // why.
    bool bodyTooLarge = false;
    bool outOfMemory = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string& body = transfer->response->body;
    // The min keeps the unsigned subtraction from wrapping. With a limit of 100 and 90 bytes
    // stored, 10 more fit and 11 do not. The bytes counted are the decoded ones, so a small
    // compressed answer can still go over the limit.
    if (bytes > transfer->maxBodyBytes - std::min(body.size(), transfer->maxBodyBytes)) {
        transfer->bodyTooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    try {
        body.append(data, bytes);
    } catch (...) {
        transfer->outOfMemory = true;
        return 0;
    }
    return bytes;
}

// Text of nothing but blanks gives an empty string. For " ab\r\n" begin is 1 and end is 2, so two
// characters are kept.
std::string Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    try {
        const std::string_view line(data, bytes);
        auto& headers = transfer->response->headers;
        // A new status line starts a new header block (after 100 Continue, for instance).
        if (line.rfind("HTTP/", 0) == 0) {
            // Only the headers of the last block survive, so those of an interim answer do not mix
            // with the final ones.
            headers.clear();
            return bytes;
        }
        const size_t colon = line.find(':');
        // Skips the blank line that ends a block and lines without a name. Returning the full
        // count tells curl to carry on.
        if (colon == std::string_view::npos || colon == 0) return bytes;
        std::string name = Trim(line.substr(0, colon));
        // Names are stored in lower case, so a lookup in the response headers has to use lower
        // case too.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string value = Trim(line.substr(colon + 1));
        // The value is copied, not moved, as the next line may still need it. A repeated header is
        // joined in order of arrival: "a" then "b" is stored as "a, b".
        auto [it, inserted] = headers.try_emplace(std::move(name), value);
        if (!inserted) it->second += ", " + value;
    } catch (...) {
        transfer->outOfMemory = true;
        return 0;
    }
    return bytes;
}

// A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Classify maps to
// Cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel != nullptr && transfer->cancel->IsCancelled() ? 1 : 0;
}

TransportError Classify(CURLcode code, const Transfer& transfer) {
    // Tested before the code, which for an abort by OnBody would fall through to Other.
    if (transfer.bodyTooLarge) return TransportError::BodyTooLarge;
    switch (code) {
        case CURLE_OK: return TransportError::None;
        case CURLE_OPERATION_TIMEDOUT: return TransportError::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return TransportError::ConnectionFailed;
        case CURLE_ABORTED_BY_CALLBACK: return TransportError::Cancelled;
        case CURLE_FILESIZE_EXCEEDED: return TransportError::BodyTooLarge;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return TransportError::InvalidUrl;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE: return TransportError::Insecure;
        default: return TransportError::Other;
    }
}

// The URL without its query or credentials, for log lines (queries may carry keys).
std::string LoggableUrl(const std::string& url) {
    // Cut first, so that an '@' in the query is not taken for the end of credentials.
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const size_t schemeEnd = shown.find("://");
    const size_t at = shown.find('@');
    const size_t pathStart = schemeEnd == std::string::npos ? 0 : shown.find('/', schemeEnd + 3);
    // An '@' after the first slash belongs to the path and stays. With no path, pathStart is npos,
    // which is greater than any position, so the test still works.
    if (schemeEnd != std::string::npos && at != std::string::npos && at < pathStart) {
        // Removes everything after "://" up to and including the '@': with schemeEnd 5 and the '@'
        // at 11, that is 4 characters from position 8.
        shown.erase(schemeEnd + 3, at - schemeEnd - 2);
    }
    return shown;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Ignores case, because request headers keep the spelling the caller gave them.
bool HasHeader(const std::map<std::string, std::string>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& entry) {
        return entry.first.size() == name.size() &&
               std::equal(name.begin(), name.end(), entry.first.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    });
}

// A line break inside a method or header would end its line early and let the rest pass as further
// headers.
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

HttpResponse Failure(TransportError error, std::string text) {
    HttpResponse response;
    response.transportError = error;
    response.errorText = std::move(text);
    return response;
}

// Does the work and may throw, for instance when a string cannot grow; Send turns that into a
// failed response. All checks of the request come before any curl handle is created.
HttpResponse SendUnguarded(const HttpRequest& request, const CancelToken* cancel, const std::string& userAgent) {
    // When the assertion handler returns, the request is refused here instead of running without a
    // limit.
    if (!TH_ASSERT(request.timeoutSeconds > 0, "HttpRequest::timeoutSeconds must be positive"))
        return Failure(TransportError::Other, "no time-out set");
    if (cancel != nullptr && cancel->IsCancelled()) return Failure(TransportError::Cancelled, "cancelled before start");

    std::string why;
    std::string host;
    // Also fills host, which later decides whether proxies are bypassed.
    switch (detail::CheckUrl(request.url, &why, &host)) {
        case detail::UrlVerdict::Allowed: break;
        case detail::UrlVerdict::InvalidUrl: return Failure(TransportError::InvalidUrl, why);
        case detail::UrlVerdict::Insecure: return Failure(TransportError::Insecure, why);
    }
    // A space would split the request line in the wrong place.
    if (request.method.empty() || HasLineBreak(request.method) || request.method.find(' ') != std::string::npos) {
        return Failure(TransportError::Other, Str("invalid HTTP method '", request.method, "'"));
    }

    // Declared before the easy handle and so destroyed after it: curl keeps a pointer to this
    // list, not a copy.
    std::unique_ptr<curl_slist, ListDeleter> headerList;
    auto addHeader = [&headerList](const std::string& line) {
        curl_slist* grown = curl_slist_append(headerList.get(), line.c_str());
        // On failure curl leaves the old list intact, and headerList still owns it.
        if (grown == nullptr) return false;
        // Released before the reset because the grown list normally has the same head; a plain
        // reset would free the list it is about to hold.
        headerList.release();
        headerList.reset(grown);
        return true;
    };
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            return Failure(TransportError::Other, Str("invalid header '", name, "'"));
        }
        // "Name;" is curl's way to send a header with an empty value.
        if (!addHeader(value.empty() ? name + ";" : name + ": " + value)) return Failure(TransportError::Other, "out of memory");
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    if (!HasHeader(request.headers, "Expect") && !addHeader("Expect:")) return Failure(TransportError::Other, "out of memory");

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) return Failure(TransportError::Other, "could not create a transfer");

    HttpResponse response;
    Transfer transfer;
    transfer.response = &response;
    transfer.maxBodyBytes = request.maxBodyBytes;
    transfer.cancel = cancel;
    // Starts empty, so the error text below can tell whether curl wrote anything.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Infinity passes the check at the top and gets 10 seconds here.
    const double seconds = std::isfinite(request.timeoutSeconds) && request.timeoutSeconds > 0 ? request.timeoutSeconds : 10.0;
    // At least 1 ms, since curl takes 0 as no limit: 2.5 s gives 2500, while 0.0001 s would round
    // to 0.
    const long timeoutMs = std::max(1L, static_cast<long>(std::lround(seconds * 1000.0)));
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could lead to plain http elsewhere
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);        // required when used from worker threads
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    // Curl's progress reporting is off by default, and OnProgress would then not be called.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Lets curl refuse an answer whose declared length is too large; OnBody covers answers that
    // declare none.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");  // whatever this curl can decode
    if (!HasHeader(request.headers, "User-Agent")) curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
    // Loopback traffic must never go through a proxy from the environment.
    if (detail::IsLoopbackHost(host)) curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");

    if (request.method == "GET") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        // Changing only the verb to HEAD would leave curl waiting for a body that does not come.
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    } else {
        // Replaces just the verb, for PUT or DELETE for instance; the body is attached below if
        // there is one. POST goes through even when empty and then sends a body of length 0.
        if (request.method != "POST") curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "POST" || !request.body.empty()) {
            // With the size given, the body may contain zero bytes. Curl does not copy the data,
            // so the request has to stay unchanged until the transfer ends.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        }
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());

    if (curl_multi_add_handle(multi.get(), handle) != CURLM_OK) return Failure(TransportError::Other, "could not start the transfer");
    CURLcode result = CURLE_OK;
    bool cancelled = false;
    while (true) {
        int running = 0;
        const CURLMcode step = curl_multi_perform(multi.get(), &running);
        if (step != CURLM_OK) {
            // The multi handle failed, so there is no result for the transfer itself. This code
            // classifies as Other, and the buffer carries the reason.
            result = CURLE_FAILED_INIT;
            snprintf(errorBuffer, sizeof errorBuffer, "%s", curl_multi_strerror(step));
            break;
        }
        // Nothing running means finished, not succeeded; the outcome is in the DONE message.
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            }
            break;
        }
        // Checked here too: the progress callback is not called while a connection sits idle.
        if (cancel != nullptr && cancel->IsCancelled()) {
            // The result is still CURLE_OK at this point, so without the flag a cancelled transfer
            // would be classified as a success.
            cancelled = true;
            break;
        }
        // Returns early when the socket has something to do, so the wait does not slow a busy
        // transfer.
        curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    // The easy handle has to leave the multi handle before either is cleaned up.
    curl_multi_remove_handle(multi.get(), handle);

    TransportError error = cancelled ? TransportError::Cancelled : Classify(result, transfer);
    if (transfer.outOfMemory) error = TransportError::Other;
    // Read after failures too: a failed response can carry a status and the part of the body that
    // arrived.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    response.transportError = error;
    if (error != TransportError::None) {
        // The most specific cause comes first. A cancellation noticed by OnProgress takes its text
        // from curl instead, so test transportError rather than the wording.
        response.errorText = cancelled                  ? std::string("cancelled")
                             : transfer.bodyTooLarge     ? Str("answer longer than ", request.maxBodyBytes, " bytes")
                             : transfer.outOfMemory      ? std::string("out of memory")
                             : errorBuffer[0] != '\0'    ? std::string(errorBuffer)
                                                         : std::string(curl_easy_strerror(result));
        response.ok = false;
    } else {
        // A 404 has no transport error but is not ok, and neither is a redirect, as those are not
        // followed.
        response.ok = response.status >= 200 && response.status < 300;
    }
    return response;
}

}  // namespace

HttpClient::HttpClient() {
    // curl_global_init is not thread-safe; every client funnels through one call.
    static std::once_flag once;
    // Clients built at the same time on other threads wait here until the first call is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse HttpClient::Send(const HttpRequest& request, const CancelToken* cancel) const {
    HttpResponse response;
    // Nothing may escape: AsyncRequest calls this on a bare thread, where an uncaught exception
    // would end the process.
    try {
        response = SendUnguarded(request, cancel, userAgent_);
    } catch (const std::exception& exception) {
        response = Failure(TransportError::Other, exception.what());
    } catch (...) {
        response = Failure(TransportError::Other, "unknown failure");
    }
    if (response.transportError != TransportError::None) {
        // Building the log line can throw as well, and that must not cost the caller the response.
        // A cancellation is logged as info, other failures as warnings.
        try {
            TH_LOG_AT(response.transportError == TransportError::Cancelled ? log::Level::Info : log::Level::Warning,
                      "HTTP ", request.method, " ", LoggableUrl(request.url), " failed (",
                      TransportErrorName(response.transportError), "): ", response.errorText);
        } catch (...) {
        }
    }
    return response;
}

HttpResponse HttpClient::PostJson(const std::string& url, const std::string& jsonText,
                                  const std::map<std::string, std::string>& headers, double timeoutSeconds,
                                  const CancelToken* cancel) const {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = headers;
    // A Content-Type from the caller wins, whatever its letter case. The text is sent as given,
    // without a check that it is JSON.
    if (!HasHeader(headers, "Content-Type")) request.headers["Content-Type"] = "application/json";
    request.body = jsonText;
    request.timeoutSeconds = timeoutSeconds;
    return Send(request, cancel);
}

}  // namespace engine::net
