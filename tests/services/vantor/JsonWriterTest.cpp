/*
 * Writes objects with JsonWriter and checks them in two ways: texts are parsed back and compared,
 * numbers and empty values are compared with the exact output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "services/vantor/detail/JsonWriter.h"

namespace {

using Vantor::detail::JsonWriter;

// What the writer produces reads back as the same values, whatever the text holds.
TEST(JsonWriterTest, TextsAndNumbersReadBackUnchanged) {
    // The length 8 keeps the zero byte and the four letters after it; without it the text would
    // end at "nul".
    const std::string texts[] = {"plain", "quote \" and backslash \\", "line\nbreak\ttab\r", std::string("nul\0byte", 8),
                                 "\x01\x1f control", "ünïcødé 文字", ""};
    for (const std::string& text : texts) {
        JsonWriter out;
        out.BeginObject();
        out.String("t", text);
        out.EndObject();
        const auto back = nlohmann::json::parse(out.text());
        EXPECT_EQ(back["t"].get<std::string>(), text) << out.text();
    }
    JsonWriter out;
    out.BeginObject();
    // The smallest 64-bit value has no positive counterpart, so a writer that negates first would
    // overflow.
    out.Int("big", INT64_MIN);
    // Must come out as 96.1, although the float widened to double is about 96.0999985.
    out.Float("dpi", 96.1f);
    out.Double("rev", 0.0125);
    // JSON has no NaN or infinity, so both become null.
    out.Double("nan", std::nan(""));
    out.Double("inf", std::numeric_limits<double>::infinity());
    out.OptionalString("none", std::nullopt);
    out.OptionalDouble("ltv", 0.5);
    out.Bool("flag", false);
    out.EndObject();
    EXPECT_EQ(out.text(),
              R"({"big":-9223372036854775808,"dpi":96.1,"rev":0.0125,"nan":null,"inf":null,"none":null,"ltv":0.5,"flag":false})");
}

}  // namespace
