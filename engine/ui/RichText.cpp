/*
 * Splits marked-up text into coloured runs in a single left-to-right scan. Text since the last
 * accepted tag stays pending and is flushed in the current colour when the next tag is accepted or
 * the text ends. A stack of open colours makes nesting work: a closing tag returns to the
 * enclosing colour.
 */
#include "engine/ui/RichText.h"

#include <cctype>

namespace engine {

namespace {

// The prefix must be lower case, since only the text's characters are lowered, and at must not lie
// past the end of s.
bool StartsWithNoCase(std::string_view s, size_t at, std::string_view prefix) {
    if (s.size() - at < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[at + i])) != prefix[i]) return false;
    return true;
}

struct Builder {
    std::vector<TextRun> runs;
    void Append(std::string_view text, Color color, bool tagged) {
        if (text.empty()) return;
        // Merging also joins text across an empty tag pair. Tagged text in the base colour still
        // stays a run of its own.
        if (!runs.empty() && runs.back().color == color && runs.back().tagged == tagged) {
            runs.back().text.append(text);
            return;
        }
        runs.push_back({std::string(text), color, tagged});
    }
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color base, bool markup) {
    const Color plain{base.r, base.g, base.b, 1};
    Builder out;
    if (!markup) {
        out.Append(text, plain, false);
        return out.runs;
    }
    std::vector<Color> stack;
    size_t literalStart = 0;
    auto current = [&] { return stack.empty() ? plain : stack.back(); };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i);
        // No later '<' can be completed either, so the rest goes out as literal text below.
        if (close == std::string_view::npos) break;
        bool consumed = false;
        if (StartsWithNoCase(text, i, "<color=")) {
            std::string_view value = text.substr(i + 7, close - (i + 7));
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            Color c;
            if (Color::ParseHex(value, c)) {
                out.Append(text.substr(literalStart, i - literalStart), current(), !stack.empty());
                stack.push_back(c);
                consumed = true;
            }
        } else if (close == i + 7 && StartsWithNoCase(text, i, "</color>") && !stack.empty()) {
            out.Append(text.substr(literalStart, i - literalStart), current(), true);
            stack.pop_back();
            consumed = true;
        }
        if (consumed) {
            i = close + 1;
            literalStart = i;
        } else {
            // Advances one character rather than past the '>', so in "<<color=#FF0000>" the second
            // '<' is still tried as a tag.
            ++i;  // not a tag of ours: the '<' stays literal
        }
    }
    out.Append(text.substr(literalStart), current(), !stack.empty());
    return out.runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (auto& run : Parse(text, Color::White())) out += run.text;
    return out;
}

}  // namespace engine
