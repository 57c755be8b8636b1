/*
 * Prepares outside text and identifiers for the log by dropping control characters, limiting
 * length and hiding most of an identifier.
 */
#include "services/vantor/VLogText.h"

#include <algorithm>

#include "engine/storage/BoundedJson.h"

namespace Vantor {

std::string VLogText::Line(std::string_view prefix, std::string_view text) {
    std::string clean;
    // A prefix of 20 characters leaves room for 180; one of 200 or more leaves none and is itself
    // cut below.
    const size_t room = prefix.size() < kMaxLine ? kMaxLine - prefix.size() : 0;
    clean.reserve(std::min(text.size(), room + 4));
    for (char c : text) {
        // Unsigned, so bytes from 0x80 up, as in UTF-8 text, are not taken for control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) continue;
        clean += c;
        if (clean.size() > room + 4) break;  // enough to know it is cut
    }
    std::string line(prefix.substr(0, kMaxLine));
    if (room > 3) line += engine::TextExcerpt(clean, room);
    return line;
}

std::string VLogText::MaskId(std::string_view id) {
    if (id.empty()) return "(none)";
    // An identifier this short would be shown whole, so none of it is.
    if (id.size() <= 4) return "...";
    return std::string(id.substr(0, 4)) + "...";
}

}  // namespace Vantor
