/*
 * Tests the white-space helpers. is_space is checked against its exact set over every code point.
 * Trimming removes only that set at the ends without cutting into UTF-8 sequences, and the
 * splitting functions cut at runs of it.
 */
#include "text/whitespace.hpp"

#include <gtest/gtest.h>

#include <set>

#include "text/utf8.hpp"

namespace vantiro::text {
namespace {

using Pieces = std::vector<std::string_view>;

TEST(IsSpace, MatchesTheWhiteSpaceSetExactlyOverAllCodePoints) {
    std::set<char32_t> expected = {0x20,   0x85,   0xA0,   0x1680, 0x2028,
                                   0x2029, 0x202F, 0x205F, 0x3000};
    for (char32_t cp = 0x09; cp <= 0x0D; ++cp) expected.insert(cp);
    for (char32_t cp = 0x1C; cp <= 0x1F; ++cp) expected.insert(cp);
    for (char32_t cp = 0x2000; cp <= 0x200A; ++cp) expected.insert(cp);
    // Every code point is checked, so any extra or missing member of the set fails with its U+
    // number in hex.
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        ASSERT_EQ(is_space(cp), expected.count(cp) == 1) << "U+" << std::hex << unsigned(cp);
    }
}

TEST(Trim, RemovesWhiteSpaceAtBothEndsOnly) {
    struct Case {
        std::string_view input, both, left, right;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {" \t\r\n", "", "", ""},
        {" a b ", "a b", "a b ", " a b"},
        {"\x1C\x1F" "a\x1D", "a", "a\x1D", "\x1C\x1F" "a"},
        // U+00A0, U+3000, U+0085, U+2003 around non-ASCII content
        {"\xC2\xA0\xC3\xA9t\xC3\xA9\xE3\x80\x80", "\xC3\xA9t\xC3\xA9",
         "\xC3\xA9t\xC3\xA9\xE3\x80\x80", "\xC2\xA0\xC3\xA9t\xC3\xA9"},
        {"\xC2\x85x\xE2\x80\x83", "x", "x\xE2\x80\x83", "\xC2\x85x"},
        // U+FEFF is not white space.
        {"\xEF\xBB\xBFx ", "\xEF\xBB\xBFx", "\xEF\xBB\xBFx ", "\xEF\xBB\xBFx"},
        // Å (C3 85) ends in the same byte as U+0085 (C2 85) and must stay.
        {"x\xC3\x85", "x\xC3\x85", "x\xC3\x85", "x\xC3\x85"},
        // A lone Latin-1 byte 0xA0 is malformed UTF-8, not a no-break space.
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trim(c.input), c.both) << c.input;
        EXPECT_EQ(trim_left(c.input), c.left) << c.input;
        EXPECT_EQ(trim_right(c.input), c.right) << c.input;
    }
}

TEST(SplitWhitespace, SplitsAtRunsAndDropsEmptyPieces) {
    EXPECT_EQ(split_whitespace(""), Pieces{});
    EXPECT_EQ(split_whitespace(" \n\t "), Pieces{});
    EXPECT_EQ(split_whitespace("  COD  568\tx\n"), (Pieces{"COD", "568", "x"}));
    EXPECT_EQ(split_whitespace("a\xE3\x80\x80\xC2\xA0" "b\x1F" "c"), (Pieces{"a", "b", "c"}));
    // U+FEFF is not white space, so it stays inside the first piece.
    EXPECT_EQ(split_whitespace("\xC3\xA9\xEF\xBB\xBF\xC3\xA9 \xCE\xA9"),
              (Pieces{"\xC3\xA9\xEF\xBB\xBF\xC3\xA9", "\xCE\xA9"}));
}

TEST(SplitFirstWord, GivesTheFirstWordAndTheRestAfterItsSeparator) {
    using Parts = std::pair<std::string_view, std::string_view>;
    EXPECT_EQ(split_first_word(""), (Parts{"", ""}));
    EXPECT_EQ(split_first_word("   "), (Parts{"", ""}));
    EXPECT_EQ(split_first_word("word"), (Parts{"word", ""}));
    // The whole run after the word is skipped, but the rest keeps its trailing blanks.
    EXPECT_EQ(split_first_word("  COD  568 x  "), (Parts{"COD", "568 x  "}));
    // A three-byte separator after the word is skipped whole, not byte by byte.
    EXPECT_EQ(split_first_word("\xC3\xA9t\xC3\xA9\xE2\x80\xA8rest"),
              (Parts{"\xC3\xA9t\xC3\xA9", "rest"}));
}

}  // namespace
}  // namespace vantiro::text
