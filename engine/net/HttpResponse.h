#pragma once
#include <map>
#include <string>

namespace engine::net {

// Why no complete HTTP answer arrived. An HTTP error status is not a transport error.
enum class TransportError {
    None,
    Timeout,
    ConnectionFailed,  // refused, unreachable, name not resolved
    Cancelled,
    BodyTooLarge,
    InvalidUrl,        // malformed, or not http/https
    Insecure,          // plain http outside loopback, or TLS verification failed
    Other,
};

const char* TransportErrorName(TransportError error);

struct HttpResponse {
    bool ok = false;  // an answer arrived with a 2xx status
    TransportError transportError = TransportError::None;
    std::string errorText;  // set when transportError is not None
    long status = 0;        // 0 when no answer arrived
    std::map<std::string, std::string> headers;  // names in lower case; repeated headers joined by ", "
    std::string body;
};

}  // namespace engine::net
