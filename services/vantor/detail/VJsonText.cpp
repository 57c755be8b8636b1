/*
 * Checks a text before the JSON library sees it: first its size, then its nesting in a scan that
 * allocates nothing, and only then is it parsed. A refusal at any of these points, a parser
 * exception included, goes through one lambda that puts the source before the reason. Callers
 * therefore get an empty optional and a message, not a JSON exception.
 */
#include "services/vantor/detail/VJsonText.h"

namespace Vantor::detail {

namespace {
// Deepest nesting of arrays and objects, strings skipped; stops counting past the limit.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // Exactly 64 levels pass; the 65th already decides the refusal.
            if (deepest > kMaxJsonDepth) return deepest;
        } else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}
}  // namespace

std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, std::string_view source, std::string& error) {
    auto fail = [&](std::string why) {
        error = std::string(source) + ": " + why;
        return std::nullopt;
    };
    if (text.size() > kMaxJsonBytes)
        return fail("too large (" + std::to_string(text.size()) + " bytes, at most " + std::to_string(kMaxJsonBytes) + ")");
    if (NestingDepth(text) > kMaxJsonDepth) return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("not valid JSON (") + Cut(e.what()) + ")");
    }
}

std::string Cut(std::string_view text, size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    return std::string(text.substr(0, maxChars)) + "...";
}

}  // namespace Vantor::detail
