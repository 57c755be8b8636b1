#pragma once
// Which URLs the client may fetch, decided before any connection is made.
#include <string>
#include <string_view>

namespace engine::net::detail {

enum class UrlVerdict { Allowed, InvalidUrl, Insecure };

// True for "localhost", 127.0.0.0/8 and ::1 (as curl reports hosts: IPv6 in brackets).
bool IsLoopbackHost(std::string_view host);
// https anywhere, http only to loopback hosts; anything else is invalid. `why` says what is wrong;
// `host` receives the host as curl will use it.
UrlVerdict CheckUrl(std::string_view url, std::string* why = nullptr, std::string* host = nullptr);

}  // namespace engine::net::detail
