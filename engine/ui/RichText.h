#pragma once
// Colour markup of labels: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, nestable. A tag that is
// not well formed (bad hex, unknown name, a closing tag with nothing open) is shown as written; an
// opening tag that is never closed colours the rest of the text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

struct TextRun {
    std::string text;  // UTF-8
    Color color;       // untagged runs: the base colour with alpha 1 (the label's alpha applies on top)
    bool tagged = false;
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Runs in order; neighbours of the same colour are merged, empty runs dropped. With markup off
    // the whole text is one untagged run.
    static std::vector<TextRun> Parse(std::string_view text, Color base, bool markup = true);
    // The visible text without markup.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
