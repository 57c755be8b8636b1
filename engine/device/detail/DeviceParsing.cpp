/*
 * Pure text helpers for the device code: they read the memory total, reduce a locale to a
 * language, make and check installation ids, and decide which URLs may be opened. They share no
 * state and log nothing; input they cannot use comes back as nullopt, an empty string or false,
 * and the caller picks the fallback.
 */
#include "engine/device/detail/DeviceParsing.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <random>
#include <utility>

namespace engine::detail {

// "MemTotal: 16314240 kB" gives 15931, as the division drops the remainder.
std::optional<int> ParseMemTotalMb(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    size_t at = 0;
    while (at < meminfo.size()) {
        size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos) end = meminfo.size();
        std::string_view line = meminfo.substr(at, end - at);
        // Steps past the newline; after a last line without one this lies beyond the end and stops
        // the loop.
        at = end + 1;
        if (line.substr(0, kKey.size()) != kKey) continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        std::uint64_t kilobytes = 0;
        const auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        // from_chars stops at the first non-digit, so the " kB" after the number does no harm,
        // while a line without digits is an error.
        if (error != std::errc() || next == line.data()) return std::nullopt;
        const std::uint64_t megabytes = kilobytes / 1024;
        // Less than 1 MB would round to 0, which the caller uses for unknown, and the upper bound
        // keeps the cast to int in range.
        if (megabytes == 0 || megabytes > 0x7fffffff) return std::nullopt;
        return static_cast<int>(megabytes);
    }
    return std::nullopt;
}

std::string LanguageCodeFromLocale(std::string_view locale) {
    // "vi_VN.UTF-8" and "pt-BR" are cut to "vi" and "pt"; with no separator the whole text is
    // kept.
    const size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The length test turns away "C", "C.UTF-8" and "POSIX", which name no language.
    if (code.size() < 2 || code.size() > 3) return {};
    for (char c : code) {
        if (c < 'a' || c > 'z') return {};
    }
    return code;
}

std::string LanguageNameFromCode(std::string_view code) {
    // Names follow the usual game-engine language list; old codes (iw, in) map like their successors.
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
        {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
        {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
        {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
        {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
        {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"sk", "Slovak"},  {"sl", "Slovenian"},  {"es", "Spanish"},
        {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
        {"vi", "Vietnamese"}, {"hi", "Hindi"},      {"ms", "Malay"},
    };
    // The match is exact, so the code must already be in lower case, as LanguageCodeFromLocale
    // returns it.
    for (const auto& [key, name] : kNames) {
        if (key == code) return std::string(name);
    }
    return {};
}

// Checks the 8-4-4-4-12 layout with hex digits of either case, not the version or variant bits, so
// an id made by another generator passes too.
bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string NewUuidV4() {
    std::random_device source;  // the kernel's random source, not a seeded sequence
    std::array<std::uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = source();
        for (size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    // The masks keep the random low bits: 0xa7 in byte 6 becomes 0x47, and 0xff in byte 8 becomes
    // 0xbf.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A dash before bytes 4, 6, 8 and 10 lands at text positions 8, 13, 18 and 23, where
        // IsUuid expects it.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0f]);
    }
    return text;
}

bool IsOpenableUrl(std::string_view url) {
    size_t schemeEnd = 0;
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            // Only the URL's letter is lowered, so the prefixes passed in must be lower case.
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        schemeEnd = prefix.size();
        return true;
    };
    // The tests stop at the first match, which leaves schemeEnd at the length of the scheme that
    // fitted.
    if (!startsWithNoCase("https://") && !startsWithNoCase("http://") && !startsWithNoCase("market://")) return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses spaces, control characters and DEL; bytes from 0x80 up pass, so unescaped UTF-8
        // is accepted.
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    const std::string_view rest = url.substr(schemeEnd);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    const size_t userEnd = authority.rfind('@');
    const std::string_view host = userEnd == std::string_view::npos ? authority : authority.substr(userEnd + 1);
    return !host.empty() && host.front() != ':';
}

}  // namespace engine::detail
