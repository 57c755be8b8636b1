/*
 * Rewrites the text byte by byte; parentheses are not matched up, so a lone one still yields its
 * half of the tag pair.
 */
#include "core/detail/LocalizedLabel.h"

namespace core::detail {

std::string ColorParentheses(std::string_view text, std::string_view colorHex) {
    std::string out;
    // One pair with a six-digit colour adds 21 characters, which the 32 spare ones cover.
    out.reserve(text.size() + 32);
    for (const char c : text) {
        if (c == '(') {
            out += "<color=#";
            out += colorHex;
            out += '>';
        } else if (c == ')') {
            out += "</color>";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace core::detail
