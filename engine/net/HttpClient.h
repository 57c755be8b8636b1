#pragma once
// Blocking HTTP over libcurl. Never throws: every failure comes back in HttpResponse. Safe to use
// from several threads at once (each Send has its own transfer). Plain http is only allowed to
// loopback hosts (127.0.0.0/8, localhost, [::1]); elsewhere it is refused without connecting.
#include <map>
#include <string>

#include "engine/net/CancelToken.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::net {

class HttpClient {
public:
    HttpClient();

    HttpResponse Send(const HttpRequest& request, const CancelToken* cancel = nullptr) const;
    // POST with Content-Type: application/json (unless `headers` set one).
    HttpResponse PostJson(const std::string& url, const std::string& jsonText,
                          const std::map<std::string, std::string>& headers = {}, double timeoutSeconds = 10.0,
                          const CancelToken* cancel = nullptr) const;

    // Sent with every request unless the request sets its own.
    void SetUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }

private:
    std::string userAgent_ = "tidyhome/0.1";
};

}  // namespace engine::net
