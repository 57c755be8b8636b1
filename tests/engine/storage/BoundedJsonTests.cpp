// The reader of outside JSON: depth and size caps before anything walks the value, errors that name
// the source and stay short, files that are not regular refused without blocking, and excerpts of
// values that never build more text than they show.
#include "engine/storage/BoundedJson.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/storage/AtomicWrite.h"
#include "engine/storage/ScopedDataFolder.h"

namespace {

// Nested(2, "1") gives "[[1]]". With nothing inside, the innermost array is empty, so the text is
// valid JSON at any depth above 0.
std::string Nested(int depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

struct ParseCase {
    const char* name;
    std::string text;
    bool ok;
    // Read only when ok is false; cases that pass leave it empty.
    const char* says;  // a fragment of the error
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseBoundedJsonTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseBoundedJsonTest, RefusesDeepLargeOrBrokenTextNamingTheSource) {
    const ParseCase& c = GetParam();
    engine::JsonLimits limits;
    limits.maxBytes = 1000;
    const engine::JsonReadResult read = engine::ParseBoundedJson(c.text, "remote_config.json", limits);
    EXPECT_EQ(read.ok(), c.ok) << read.error;
    if (c.ok) {
        EXPECT_TRUE(read.error.empty());
        return;
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(read.error.rfind("remote_config.json: ", 0), 0u) << read.error;
    EXPECT_NE(read.why.find(c.says), std::string::npos) << read.why;
    EXPECT_LT(read.error.size(), 260u) << "errors are cut, whatever the input";
    // A refused text must not leave a partly parsed value behind.
    EXPECT_TRUE(read.value.is_null());
}

// The 200 open braces are also broken JSON, yet depth must be the reported reason, so nesting is
// checked before the parser's verdict. The 300 brackets inside a string exceed 128 but do not
// count, and the escaped quote must not end that string. The padded array is valid JSON refused
// for its size alone: 1200 spaces and 2 brackets make 1202 bytes against a cap of 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseBoundedJsonTest,
    ::testing::Values(
        ParseCase{"at_the_depth_limit", Nested(engine::JsonLimits::kMaxDepth), true, ""},
        ParseCase{"one_past_the_depth_limit", Nested(engine::JsonLimits::kMaxDepth + 1), false, "deeper than 128"},
        ParseCase{"objects_count_like_arrays", std::string(200, '{'), false, "deeper than 128"},
        ParseCase{"brackets_in_strings_do_not_count", "[\"" + std::string(300, '[') + "\\\"[\"]", true, ""},
        ParseCase{"over_the_size_cap", "[" + std::string(1200, ' ') + "]", false, "more than the 1000 allowed"},
        ParseCase{"not_json", "{\"a\": tru}", false, "not valid JSON"},
        ParseCase{"long_broken_token_is_cut", "[\"" + std::string(900, 'x'), false, "not valid JSON"},
        ParseCase{"empty", "", false, "not valid JSON"}),
    [](const auto& info) { return info.param.name; });

TEST(ReadBoundedJsonFile, ReadsRegularFilesAndRefusesTheRestWithoutBlocking) {
    engine::ScopedDataFolder folder;
    const auto good = folder.Path() / "good.json";
    ASSERT_TRUE(engine::AtomicWrite(good, R"({"a": [1, 2]})"));
    const engine::JsonReadResult read = engine::ReadBoundedJsonFile(good);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value["a"][1], 2);

    const auto missing = engine::ReadBoundedJsonFile(folder.Path() / "none.json");
    EXPECT_FALSE(missing);
    // This flag lets a caller tell an absent file from one that exists but was refused, as the
    // FIFO below is.
    EXPECT_TRUE(missing.missing);

    const auto fifo = folder.Path() / "fifo.json";
    // Opening a FIFO for reading normally waits until a writer appears, and this test never opens
    // one.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto fromFifo = engine::ReadBoundedJsonFile(fifo);  // would hang if it opened the FIFO blocking
    EXPECT_FALSE(fromFifo);
    EXPECT_FALSE(fromFifo.missing);
    EXPECT_NE(fromFifo.error.find(fifo.string() + ": is not a regular file"), std::string::npos) << fromFifo.error;
    EXPECT_FALSE(engine::ReadFile(fifo));  // the plain reader refuses it the same way

    EXPECT_NE(engine::ReadBoundedJsonFile(folder.Path()).error.find("not a regular file"), std::string::npos);

    const auto deep = folder.Path() / "deep.json";
    // Nesting this deep could exhaust the stack of code that recurses once per level, so it has to
    // be refused early.
    ASSERT_TRUE(engine::AtomicWrite(deep, Nested(100000)));
    EXPECT_NE(engine::ReadBoundedJsonFile(deep).error.find(deep.string() + ": nests"), std::string::npos);

    engine::JsonLimits small;
    // The file read successfully above is 13 bytes long, so only the smaller cap makes it fail.
    small.maxBytes = 4;
    EXPECT_NE(engine::ReadBoundedJsonFile(good, small).why.find("more than the 4 allowed"), std::string::npos);
}

TEST(JsonExcerpt, ShowsShortValuesWholeAndCutsLongOrDeepOnes) {
    EXPECT_EQ(engine::JsonExcerpt(nlohmann::json::parse(R"({"a":[1,"x",true,null]})")), R"({"a":[1,"x",true,null]})");
    // The limit covers the dots as well: one quote, six letters and three dots make 10. The
    // closing quote is lost in the cut.
    EXPECT_EQ(engine::JsonExcerpt(std::string(1 << 20, 'y'), 10), "\"yyyyyy...");

    nlohmann::json deep = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) {
        nlohmann::json outer = nlohmann::json::array();
        // Each level is moved into the next; copying would walk the whole nesting again on every
        // pass.
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    const std::string cut = engine::JsonExcerpt(deep, 40);
    EXPECT_LE(cut.size(), 40u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");

    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) wide.push_back(i);
    // "[0,1,2,3," takes 9 characters and the dots bring it to exactly 12.
    EXPECT_EQ(engine::JsonExcerpt(wide, 12), "[0,1,2,3,...");

    // A cut never splits a UTF-8 sequence.
    EXPECT_EQ(engine::TextExcerpt("ab\xC3\xA9\xC3\xA9\xC3\xA9", 6), "ab...");
    EXPECT_EQ(engine::TextExcerpt("short", 7), "short");
}

}  // namespace
