// The hand-written JSON text reads back as what was written, and strings come out as the JSON
// library writes them with its replace handler (the analytics log's readers saw those).
#include "engine/core/json_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

using nlohmann::json;

// Malformed UTF-8 makes the library's default dump throw; with the replace handler it writes
// U+FFFD instead, and the engine's writer has to put the same number of replacements in the same
// places.
TEST(JsonTextTest, StringsMatchTheLibrarysReplacingDump) {
    const std::string cases[] = {
        "",
        "plain",
        "quote \" and backslash \\ and slash /",
        "\b\f\n\r\t",
        std::string("nul \0 bell \x07 unit \x1f del \x7f", 27),
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",  // two, three and four bytes
        "lone \xC3 cut",                              // a lead byte without its follower
        "stray \x80\xBF continuation",
        "overlong \xC0\xAF slash",
        "surrogate \xED\xA0\x80 half",
        "past the end \xF4\x90\x80\x80",
        "cut short \xE2\x82 inside",
        "four cut \xF0\x9F\x98 short",
        "truncated at the end \xE2\x82",
    };
    for (const std::string& text : cases) {
        // The leading x shows that the function appends and keeps what the string already held.
        std::string out = "x";
        engine::AppendJsonString(out, text);
        const std::string expected =
            "x" + json(text).dump(-1, ' ', false, json::error_handler_t::replace);
        // The input is printed with ASCII escaping on, so broken bytes stay readable in the
        // failure message.
        EXPECT_EQ(out, expected) << "input: "
                                 << json(text).dump(-1, ' ', true, json::error_handler_t::replace);
    }
}

TEST(JsonTextTest, NumbersReadBackExactlyAndFloatsStayFloats) {
    const int64_t integers[] = {0, -1, 42, std::numeric_limits<int64_t>::min(),
                                std::numeric_limits<int64_t>::max()};
    for (int64_t value : integers) {
        std::string out;
        engine::AppendJsonNumber(out, value);
        const json read = json::parse(out);
        // Both ends of the int64 range must survive as integers, without a detour through double.
        EXPECT_TRUE(read.is_number_integer()) << out;
        EXPECT_EQ(read.get<int64_t>(), value) << out;
    }
    const double doubles[] = {0.0, 1.0, -2.5, 0.1, 1e-7, 123456789.0, 1e300, 0.0011235};
    for (double value : doubles) {
        std::string out;
        engine::AppendJsonNumber(out, value);
        const json read = json::parse(out);
        // A whole value such as 1.0 needs a fraction or exponent in its text, since a bare 1 would
        // parse as an integer.
        EXPECT_TRUE(read.is_number_float()) << out;
        EXPECT_EQ(read.get<double>(), value) << out;
    }
    // JSON has no notation for NaN or infinity, so both become null.
    for (double value : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        std::string out;
        engine::AppendJsonNumber(out, value);
        EXPECT_EQ(out, "null");
    }
}

}  // namespace
