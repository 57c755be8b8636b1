/*
 * Decides whether the update popup appears, in which form, and which link its button opens.
 * DecideForceUpdate compares the configured versions with the app's through CompareVersion, which
 * splits both at the dots and compares the parts as numbers. ForceUpdateStoreLink filters the
 * configured link and falls back to the store page. The functions keep no state, and the decision
 * reads only the Android fields of the config.
 */
#include "services/vantor/ForceUpdateConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/BoundedJson.h"

namespace Vantor {

namespace {

// Yields at least one part: empty text gives one empty part, and "1..2" gives "1", "" and "2". The
// parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// The whole trimmed part must be a number: " 12 " gives 12, while "5b", an empty part or a value
// too large for long long gives 0.
long long PartValue(std::string_view part) {
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return 0;
    return value;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsSafeLink(std::string_view url) {
    if (!StartsWithNoCase(url, "market://") && !StartsWithNoCase(url, "https://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes of 0x80 and above would be negative and wrongly fall under
        // the 0x20 test without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace

// Parts compare by value, not as text: "1.10" against "1.9" gives 1 because 10 is greater than 9.
int CompareVersion(std::string_view first, std::string_view second) {
    const auto a = Split(first);
    const auto b = Split(second);
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const long long x = PartValue(a[i]), y = PartValue(b[i]);
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

// The minimum is tested first, so it wins when both versions are above the app's. With minimum
// "1.5", target "2.0" and app "1.7.3", the minimum loses on 5 against 7, the target wins on 2
// against 1, and the result is OkCancel. An empty setting counts as a single 0, which is not above
// an ordinary app version.
ForceUpdateForm DecideForceUpdate(const ForceUpdateConfig& config, std::string_view appVersion) {
    if (CompareVersion(config.v_core_popupUpdate_minVersion_android, appVersion) > 0) return ForceUpdateForm::OkOnly;
    if (CompareVersion(config.v_core_popupUpdate_targetVersion_android, appVersion) > 0) return ForceUpdateForm::OkCancel;
    return ForceUpdateForm::None;
}

std::string ForceUpdateStoreLink(std::string_view configuredUrl, std::string_view applicationId) {
    if (!configuredUrl.empty()) {
        if (IsSafeLink(configuredUrl)) return std::string(configuredUrl);
        TH_LOG_WARNING("Vantor: the configured store link '", engine::TextExcerpt(configuredUrl, 80),
                       "' is not a market:// or https link; the store page is used");
    }
    const std::string fallback = "market://details?id=" + std::string(applicationId);
    // The id is checked separately because the bare prefix with an empty id would still pass the
    // link test.
    return IsSafeLink(fallback) && !applicationId.empty() ? fallback : std::string();
}

}  // namespace Vantor
