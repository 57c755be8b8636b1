/*
 * Reads a configuration value's text as an integer, a double or a boolean on request, caching
 * nothing. The readers trim the text first and return nullopt unless all that remains is one valid
 * value.
 */
#include "platform/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace platform {

namespace {

// The view points into `text`, so that string must outlive it.
std::string_view Trimmed(const std::string& text) {
    std::string_view view(text);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front()))) view.remove_prefix(1);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back()))) view.remove_suffix(1);
    return view;
}

}  // namespace

std::optional<int64_t> ConfigValue::LongValue() const {
    std::string_view view = Trimmed(text_);
    // from_chars takes a minus sign but no plus, so "+12" is read as "12".
    if (!view.empty() && view.front() == '+') view.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // A partial read counts as failure: "12ab" stops before the 'a', and a number too large for
    // int64_t sets the error.
    if (view.empty() || error != std::errc() || end != view.data() + view.size()) return std::nullopt;
    return value;
}

std::optional<double> ConfigValue::DoubleValue() const {
    std::string_view view = Trimmed(text_);
    double value = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (view.empty() || error != std::errc() || end != view.data() + view.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<bool> ConfigValue::BooleanValue() const {
    std::string lower(Trimmed(text_));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
    if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
    return std::nullopt;
}

}  // namespace platform
