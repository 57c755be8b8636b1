/*
 * Decides from the text of a URL alone, with no name lookup or connection, whether it may be
 * fetched. CheckUrl lets curl's own parser split the URL and then judges scheme and host: https
 * passes for any host, http only when IsLoopbackHost accepts the host, and the rest is refused
 * with a reason. The curl handle and its strings sit in unique_ptrs, so every early return
 * releases them.
 */
#include "engine/net/detail/UrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <cctype>
#include <memory>

#include "engine/log/Log.h"

namespace engine::net::detail {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using UrlText = std::unique_ptr<char, TextDeleter>;

UrlText Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return nullptr;
    return UrlText(text);
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    if (EqualsNoCase(host, "localhost")) return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        // inet_pton takes neither brackets nor a zone, so both are cut off first: "[::1%lo]"
        // becomes "::1".
        std::string inner(host.substr(1, host.size() - 2));
        if (const size_t zone = inner.find('%'); zone != std::string::npos) inner.resize(zone);
        in6_addr address{};
        if (inet_pton(AF_INET6, inner.c_str(), &address) != 1) return false;
        if (IN6_IS_ADDR_LOOPBACK(&address)) return true;
        return IN6_IS_ADDR_V4MAPPED(&address) && address.s6_addr[12] == 127;
    }
    in_addr address{};
    if (inet_pton(AF_INET, std::string(host).c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

UrlVerdict CheckUrl(std::string_view url, std::string* why, std::string* hostOut) {
    auto fail = [why](UrlVerdict verdict, std::string text) {
        if (why != nullptr) *why = std::move(text);
        return verdict;
    };
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return fail(UrlVerdict::InvalidUrl, "out of memory");
    if (url.empty() || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return fail(UrlVerdict::InvalidUrl, Str("malformed URL '", url, "'"));
    }
    const UrlText scheme = Part(parsed.get(), CURLUPART_SCHEME);
    const UrlText host = Part(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host || host.get()[0] == '\0') return fail(UrlVerdict::InvalidUrl, Str("URL '", url, "' has no host"));
    // Set before the scheme is judged, so the caller learns the host of a refused URL too.
    if (hostOut != nullptr) *hostOut = host.get();
    if (EqualsNoCase(scheme.get(), "https")) return UrlVerdict::Allowed;
    if (!EqualsNoCase(scheme.get(), "http")) {
        return fail(UrlVerdict::InvalidUrl, Str("unsupported scheme '", scheme.get(), "' (only http and https)"));
    }
    if (!IsLoopbackHost(host.get())) {
        return fail(UrlVerdict::Insecure, Str("plain http to ", host.get(), " refused: use https outside loopback"));
    }
    return UrlVerdict::Allowed;
}

}  // namespace engine::net::detail
