#pragma once
// Pure pieces of Device, kept apart so they can be checked on fixed inputs.
#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

// "MemTotal:  16318244 kB" line of /proc/meminfo, in MB.
std::optional<int> ParseMemTotalMb(std::string_view meminfo);
// "vi_VN.UTF-8@x" -> "vi"; empty for "", "C", "POSIX" and anything that is not a language code.
std::string LanguageCodeFromLocale(std::string_view locale);
// "vi" -> "Vietnamese"; empty when the code is unknown.
std::string LanguageNameFromCode(std::string_view code);
// 8-4-4-4-12 hex digits.
bool IsUuid(std::string_view text);
std::string NewUuidV4();
// http://, https:// or market:// with a host, no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine::detail
