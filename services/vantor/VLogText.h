#pragma once
// What the SDK writes to the log about outside text (answers, envelopes, conversion data) and about
// identifiers: a line of at most kMaxLine characters with control characters removed, and
// identifiers shortened to their first characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace Vantor {

class VLogText {
public:
    static constexpr size_t kMaxLine = 200;

    // `prefix` + `text` without control characters, cut (ending in "...") so the whole is at most
    // kMaxLine characters.
    static std::string Line(std::string_view prefix, std::string_view text);
    // The first four characters and "...", "(none)" when empty: enough to tell two apart in a log.
    static std::string MaskId(std::string_view id);
};

}  // namespace Vantor
