/*
 * Calls one main function from each text module once, so a broken build or link of any of them
 * shows up apart from the detailed tests.
 */
#include <gtest/gtest.h>

#include "text/case.hpp"
#include "text/decode.hpp"
#include "text/lines.hpp"
#include "text/numbers.hpp"
#include "text/regex.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro::text {
namespace {

TEST(TextSmoke, EachModuleDoesItsMainJob) {
    EXPECT_EQ(trim(" \t abc\xC2\xA0\n"), "abc");
    EXPECT_EQ(split_lines("a\r\nb\rc\n"), (std::vector<std::string_view>{"a", "b", "c"}));
    EXPECT_EQ(length("Stra\xC3\x9F" "e"), 6u);
    EXPECT_EQ(slice("\xC3\xA9t\xC3\xA9", 1, 3), "t\xC3\xA9");
    EXPECT_EQ(casefold("Stra\xC3\x9F" "e"), "strasse");
    EXPECT_EQ(decode_file_bytes("\xEF\xBB\xBF" "a\r\nb"), "a\nb");
    // Bytes that are not UTF-8 are re-encoded: the lone E9 becomes the two bytes C3 A9.
    EXPECT_EQ(decode_file_bytes("caf\xE9"), "caf\xC3\xA9");
    // 2.675 is stored as a double just below it, so two decimals give 2.67.
    EXPECT_EQ(format_fixed(2.675, 2), "2.67");
    EXPECT_EQ(format_shortest(100.0), "100");
    EXPECT_EQ(parse_double(" +1.5e3 "), 1500.0);
    EXPECT_EQ(parse_double("1e"), std::nullopt);
    const Regex regex(R"(^(?P<word>\w+)\s+(\d+)$)");
    const auto match = regex.full_match("\xC3\xA9t\xC3\xA9 42");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->group("word"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(match->group(2), "42");
}

}  // namespace
}  // namespace vantiro::text
