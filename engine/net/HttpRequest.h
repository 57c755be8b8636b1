#pragma once
#include <cstddef>
#include <map>
#include <string>

namespace engine::net {

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE, HEAD, ...
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    double timeoutSeconds = 10.0;               // whole exchange, connect included
    std::size_t maxBodyBytes = 4 * 1024 * 1024;  // a longer answer ends with BodyTooLarge
};

}  // namespace engine::net
