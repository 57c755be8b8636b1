#pragma once
// Helpers shared by the two localized label components.
#include <string>
#include <string_view>

namespace core::detail {

// Every "(" becomes <color=#hex> and every ")" </color>.
std::string ColorParentheses(std::string_view text, std::string_view colorHex);

}  // namespace core::detail
