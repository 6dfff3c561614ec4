#include "text/lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantiro::text {
namespace {

using Lines = std::vector<std::string_view>;

struct LinesCase {
    std::string_view input;
    Lines lines;
};

const LinesCase kCases[] = {
    {"", {}},
    {"\n", {""}},
    {"a", {"a"}},
    {"a\n", {"a"}},
    {"a\n\nb", {"a", "", "b"}},
    {"a\r\nb\r\n", {"a", "b"}},
    {"a\rb\r", {"a", "b"}},
    {"a\r\rb", {"a", "", "b"}},
    {"a\n\rb", {"a", "", "b"}},
    {"a\r\n\nb", {"a", "", "b"}},
    {"a\vb\fc\x1C" "d\x1D" "e\x1E" "f", {"a", "b", "c", "d", "e", "f"}},
    {"a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9" "d", {"a", "b", "c", "d"}},
    // Not breaks: U+001F, tab, U+00A0, Å (C3 85), U+2027, U+202A, a truncated E2 80.
    {"a\x1F\t\xC2\xA0\xC3\x85\xE2\x80\xA7\xE2\x80\xAA\xE2\x80",
     {"a\x1F\t\xC2\xA0\xC3\x85\xE2\x80\xA7\xE2\x80\xAA\xE2\x80"}},
    {"\xE2\x80\xA8", {""}},
    {"\xC3\xA9\r\n\xC3\xA9", {"\xC3\xA9", "\xC3\xA9"}},
};

TEST(SplitLines, BreaksAtEveryLineSeparator) {
    for (const LinesCase& c : kCases) EXPECT_EQ(split_lines(c.input), c.lines) << c.input;
}

TEST(LineCursor, YieldsTheSameLinesAndTracksTheConsumedBytes) {
    for (const LinesCase& c : kCases) {
        LineCursor cursor(c.input);
        Lines lines;
        std::string_view line;
        while (cursor.next(line)) {
            lines.push_back(line);
            // The line lies in the consumed part of the text, just before its break.
            EXPECT_LE(static_cast<std::size_t>(line.data() - c.input.data()) + line.size(),
                      cursor.consumed(c.input));
        }
        EXPECT_EQ(lines, c.lines) << c.input;
        EXPECT_EQ(cursor.consumed(c.input), c.input.size());
        EXPECT_FALSE(cursor.next(line));
    }
}

TEST(LineCursor, FindsBreaksAtEveryPlaceOfALongLine) {
    // Long lines are scanned several bytes at a time: every case again after runs of ASCII and
    // of non-ASCII characters of every length up to four words.
    for (const std::string_view unit : {std::string_view("x"), std::string_view("\xC3\xA9")}) {
        std::string prefix;
        for (int length = 0; length <= 32; ++length, prefix += unit) {
            for (const LinesCase& c : kCases) {
                const std::string input = prefix + std::string(c.input);
                std::vector<std::string> expected(c.lines.begin(), c.lines.end());
                if (expected.empty() && !prefix.empty()) expected.emplace_back();
                if (!expected.empty()) expected.front().insert(0, prefix);
                LineCursor cursor(input);
                std::vector<std::string> lines;
                std::string_view line;
                while (cursor.next(line)) lines.emplace_back(line);
                EXPECT_EQ(lines, expected) << input;
            }
        }
    }
}

// Every byte value beside line feeds at every place of a word, against a byte-wise count: the
// word-wise count must neither miss a line feed nor take a byte near one (0x00, 0x0B, 0x8A) for it.
TEST(CountLineFeeds, CountsEveryLineFeedAndNothingElse) {
    for (int other = 0; other < 256; ++other) {
        for (std::size_t length = 0; length <= 19; ++length) {
            for (std::size_t feed = 0; feed < length; ++feed) {
                std::string text(length, static_cast<char>(other));
                text[feed] = '\n';
                if (feed + 2 < length) text[feed + 2] = '\n';
                const auto expected = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
                ASSERT_EQ(count_line_feeds(text), expected) << other << " " << length << " " << feed;
            }
        }
    }
}

TEST(LineCursor, ConsumedStopsAfterEachBreak) {
    const std::string_view text = "ab\r\nc\xE2\x80\xA8" "d";
    LineCursor cursor(text);
    std::string_view line;
    ASSERT_TRUE(cursor.next(line));
    EXPECT_EQ(cursor.consumed(text), 4u);
    ASSERT_TRUE(cursor.next(line));
    EXPECT_EQ(cursor.consumed(text), 8u);
    ASSERT_TRUE(cursor.next(line));
    EXPECT_EQ(line, "d");
    EXPECT_EQ(cursor.consumed(text), 9u);
}

}  // namespace
}  // namespace vantiro::text
