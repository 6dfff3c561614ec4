/*
 * Tests the UTF-8 helpers. Decoding forward and backward must agree on every case, and each
 * malformed byte becomes one replacement character. That byte counts as one code point for length
 * and slicing. Every scalar value round-trips through to_utf8, and is_ascii, is_valid_utf8, slice,
 * byte_offset and the padding functions count in code points.
 */
#include "text/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vantiro::text {
namespace {

std::vector<char32_t> decode_forward(std::string_view s) {
    std::vector<char32_t> cps;
    // next_code_point advances pos past what it decoded; the loop ends only because each call
    // moves pos forward.
    for (std::size_t pos = 0; pos < s.size();) cps.push_back(next_code_point(s, pos));
    return cps;
}

std::vector<char32_t> decode_backward(std::string_view s) {
    std::vector<char32_t> cps;
    // previous_code_point moves pos back, and inserting at the front keeps the result in forward
    // order for comparison.
    for (std::size_t pos = s.size(); pos > 0;) cps.insert(cps.begin(), previous_code_point(s, pos));
    return cps;
}

constexpr char32_t R = kReplacementChar;

TEST(CodePoints, DecodeWellFormedAndReplaceEachMalformedByte) {
    struct Case {
        std::string_view bytes;
        std::vector<char32_t> cps;
    };
    // Each rejected byte stands alone: the overlong E0 9F BF gives three replacements, one for the
    // lead and one per continuation byte.
    const Case cases[] = {
        {"a\x7F", {'a', 0x7F}},
        {"\xC2\x80\xDF\xBF", {0x80, 0x7FF}},
        {"\xE0\xA0\x80\xEF\xBF\xBF", {0x800, 0xFFFF}},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", {0x10000, 0x10FFFF}},
        {"\x80" "a", {R, 'a'}},                      // stray continuation byte
        {"\xC0\x80", {R, R}},                        // overlong NUL
        {"\xC1\xBF", {R, R}},                        // overlong
        {"\xE0\x9F\xBF", {R, R, R}},                 // overlong three-byte form
        {"\xED\xA0\x80", {R, R, R}},                 // surrogate U+D800
        {"\xF0\x8F\xBF\xBF", {R, R, R, R}},          // overlong four-byte form
        {"\xF4\x90\x80\x80", {R, R, R, R}},          // above U+10FFFF
        {"\xF5\x80", {R, R}},
        {"\xFF\xFE", {R, R}},
        {"\xE2\x82", {R, R}},                        // truncated at the end
        {"\xE2\x82" "a", {R, R, 'a'}},               // truncated before ASCII
        {"\xC3\xA9\xA9", {0xE9, R}},                 // one continuation byte too many
        {"\xF0\xE2\x80\xA8", {R, 0x2028}},           // broken lead before a valid character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_forward(c.bytes), c.cps) << c.bytes;
        EXPECT_EQ(decode_backward(c.bytes), c.cps) << c.bytes;
        EXPECT_EQ(length(c.bytes), c.cps.size()) << c.bytes;
        const bool well_formed = std::find(c.cps.begin(), c.cps.end(), R) == c.cps.end();
        EXPECT_EQ(is_valid_utf8(c.bytes), well_formed) << c.bytes;
    }
}

// Surrogates cannot be encoded, so to_utf8 gives bytes that still validate and decode to the
// replacement, as 0x110000 just past the range does.
TEST(CodePoints, EveryScalarValueRoundTripsAndSurrogatesBecomeReplacement) {
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const std::string bytes = to_utf8(cp);
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        std::size_t pos = 0;
        ASSERT_EQ(next_code_point(bytes, pos), surrogate ? R : cp);
        ASSERT_EQ(pos, bytes.size());
        ASSERT_TRUE(is_valid_utf8(bytes));
    }
    EXPECT_EQ(to_utf8(0x110000), to_utf8(R));
}

TEST(IsAscii, ChecksEveryByteIncludingTheTailOfLongTexts) {
    EXPECT_TRUE(is_ascii(""));
    EXPECT_TRUE(is_ascii(std::string(100, 'x')));
    EXPECT_FALSE(is_ascii(std::string(100, 'x') + "\xC3\xA9"));
    EXPECT_FALSE(is_ascii("\x80" + std::string(100, 'x')));
    // Non-ASCII bytes at the end, at the start and at an odd offset inside a longer text must all
    // be found.
    EXPECT_FALSE(is_ascii(std::string(37, 'x') + "\xFF" + std::string(5, 'x')));
}

TEST(IsValidUtf8, FindsAMalformedByteAfterALongAsciiRun) {
    const std::string ascii(1000, 'a');
    EXPECT_TRUE(is_valid_utf8(ascii + "\xC3\xA9" + ascii));
    EXPECT_FALSE(is_valid_utf8(ascii + "\xC3" + ascii));
    // ED BF BF would encode a surrogate, so it is rejected after the ASCII run.
    EXPECT_FALSE(is_valid_utf8(ascii + "\xED\xBF\xBF"));
}

TEST(Slicing, CountsCodePointsNotBytes) {
    const std::string_view word = "Stra\xC3\x9F" "e \xF0\x9F\x94\xAD!";  // "Straße 🔭!"
    EXPECT_EQ(length(word), 9u);
    EXPECT_EQ(slice(word, 4, 6), "\xC3\x9F" "e");
    EXPECT_EQ(slice(word, 7), "\xF0\x9F\x94\xAD!");
    EXPECT_EQ(slice(word, 7, 8), "\xF0\x9F\x94\xAD");
    EXPECT_EQ(slice(word, 0, 100), word);
    // Positions at or past the end, and a start after the end, give an empty slice.
    EXPECT_EQ(slice(word, 9), "");
    EXPECT_EQ(slice(word, 50, 60), "");
    EXPECT_EQ(slice(word, 5, 3), "");
    // Code point 5 is the e after the two-byte ß at bytes 4 and 5, so it starts at byte 6; the
    // four-byte character moves code point 8 to byte 12.
    EXPECT_EQ(byte_offset(word, 5), 6u);
    EXPECT_EQ(byte_offset(word, 8), 12u);
    EXPECT_EQ(byte_offset(word, 99), word.size());
}

TEST(Slicing, TakesTheAsciiFastPathUpToTheFirstNonAsciiCharacter) {
    // Column-style access to a long ASCII line with one non-ASCII character late in it.
    const std::string line = std::string(20, 'a') + "\xC3\xA9" + std::string(20, 'b');
    EXPECT_EQ(length(line), 41u);
    EXPECT_EQ(slice(line, 19, 22), "a\xC3\xA9" "b");
    EXPECT_EQ(slice(line, 21, 41), std::string(20, 'b'));
    // Code point 21 is the first b, one byte later than its index because é takes two bytes.
    EXPECT_EQ(byte_offset(line, 21), 22u);
}

TEST(Slicing, CountsEachMalformedByteAsOneCodePoint) {
    const std::string_view bytes = "a\xE2\x82" "b";
    EXPECT_EQ(length(bytes), 4u);
    EXPECT_EQ(slice(bytes, 1, 3), "\xE2\x82");
    // Slicing from code point 2 starts at the continuation byte 82 on its own.
    EXPECT_EQ(slice(bytes, 2), "\x82" "b");
}

TEST(Padding, PadsToAWidthInCodePoints) {
    // é is one code point, so two spaces reach width 3; a text already wider is returned
    // unchanged.
    EXPECT_EQ(pad_right("\xC3\xA9", 3), "\xC3\xA9  ");
    EXPECT_EQ(pad_left("\xC3\xA9", 3), "  \xC3\xA9");
    EXPECT_EQ(pad_right("", 2), "  ");
    EXPECT_EQ(pad_right("abcd", 2), "abcd");
    EXPECT_EQ(pad_left("\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
}

}  // namespace
}  // namespace vantiro::text
