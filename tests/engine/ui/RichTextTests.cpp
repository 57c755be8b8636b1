// Colour markup: what becomes a coloured run and what stays literal text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

// Feeds markup strings to the parser and compares the runs that come back, in order, with their
// text, colour and a flag that is true for runs coloured by a tag. A table covers well-formed,
// nested and malformed tags against one base colour, and a second test covers parsing with markup
// off and stripping tags. The base has an alpha of 0.5 so that a run wrongly carrying it over
// would differ from kPlain.
constexpr Color kBase{0.1f, 0.2f, 0.3f, 0.5f};
constexpr Color kPlain{0.1f, 0.2f, 0.3f, 1};  // untagged runs: base colour, alpha left to the label
constexpr Color kRed{1, 0, 0, 1};

struct Case {
    const char* markup;
    // Expected runs in text order; an empty list means that nothing is produced, as for empty
    // markup.
    std::vector<TextRun> runs;
};

TEST(RichText, ParseTable) {
    const Color green{0, 1, 0, 1};
    // Two extra hex digits give the alpha: 80 is 128 of 255. With six digits the alpha is 1.
    const Color halfBlue{0, 0, 1, 128 / 255.0f};
    // Nested tags behave like a stack: closing the inner one returns to the outer colour, not to
    // the base. When an opening tag is malformed, its closing tag stays literal too, and the whole
    // string remains one run.
    const Case cases[] = {
        {"plain", {{"plain", kPlain, false}}},
        {"", {}},
        {"a <color=#FF0000>red</color> b", {{"a ", kPlain, false}, {"red", kRed, true}, {" b", kPlain, false}}},
        {"<color=#ff0000>lower case hex</color>", {{"lower case hex", kRed, true}}},
        {"<COLOR=#00FF00>tag name in capitals</COLOR>", {{"tag name in capitals", green, true}}},
        {"<color=#0000FF80>with alpha</color>", {{"with alpha", halfBlue, true}}},
        {"<color=\"#FF0000\">quoted</color>", {{"quoted", kRed, true}}},
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
         {{"a", kRed, true}, {"b", green, true}, {"c", kRed, true}, {"d", kPlain, false}}},
        {"<color=#FF0000>never closed", {{"never closed", kRed, true}}},
        {"<color=#FF0000></color>empty run dropped", {{"empty run dropped", kPlain, false}}},
        // Malformed: shown as written.
        {"<color=#FF00>short hex</color>", {{"<color=#FF00>short hex</color>", kPlain, false}}},
        {"<color=#GG0000>bad digits", {{"<color=#GG0000>bad digits", kPlain, false}}},
        {"<color=red>named</color>", {{"<color=red>named</color>", kPlain, false}}},
        {"stray </color> close", {{"stray </color> close", kPlain, false}}},
        {"<color=#FF0000 unterminated", {{"<color=#FF0000 unterminated", kPlain, false}}},
        {"<b>other tags</b> a < b > c", {{"<b>other tags</b> a < b > c", kPlain, false}}},
        {"x <<color=#FF0000>y</color>", {{"x <", kPlain, false}, {"y", kRed, true}}},
        {"中文<color=#FF0000>红色</color>", {{"中文", kPlain, false}, {"红色", kRed, true}}},
    };
    // The markup is printed on failure, since the rows have no names.
    for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.markup, kBase), c.runs) << c.markup;
}

TEST(RichText, MarkupOffKeepsTagsAsText) {
    auto runs = RichText::Parse("<color=#FF0000>red</color>", kBase, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<color=#FF0000>red</color>");
    // Stripping follows the same rule as parsing: the valid pair disappears, while the tag with
    // only two digits stays as text.
    EXPECT_EQ(RichText::Strip("a <color=#FF0000>b</color> <color=#12>c"), "a b <color=#12>c");
}

}  // namespace
