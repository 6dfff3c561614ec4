// The hand-written layout matchers of sexVals against the quoted patterns on generated texts.
// White space: the matchers take the white space of the text layer, which also holds
// U+001C-U+001F and U+0085 where the regex engine's \s does not; the generator leaves those
// five out here, and one test below pins them down.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "text/regex.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

using vantiro::text::Regex;

// Fuzzes checkSexagesimal and sexDateToISO against regular expressions for the layouts they
// accept. mutate applies one to three random edits at code-point boundaries, inserting, replacing
// or erasing with the pieces below, and fixed seeds make every run repeat. Each mutated text is
// classified by the expressions; the hand-written function must accept exactly what they accept
// and, for sexagesimals, raise only the counter of the first matching layout. The pieces mix ASCII
// digits and separators, non-ASCII digits and spaces, control white space and the byte 0xff, which
// on its own is not valid UTF-8.
const std::vector<std::string> pieces{" ", " ", "0", "1", "5", "9", ".", ".", "-", "+", ":", "a",
                                      "\u0663",  // ARABIC-INDIC DIGIT THREE
                                      "\u00b2",  // SUPERSCRIPT TWO: not a decimal digit
                                      "\u00a0", "\u3000", "\t", "\n", "\xff"};

std::string mutate(std::string text, std::mt19937& random) {
    // below(n) draws uniformly from 0 to n-1; every caller passes a non-empty size.
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const std::size_t edits = 1 + below(3);
    for (std::size_t i = 0; i < edits; ++i) {
        std::vector<std::size_t> boundaries{0};
        for (std::size_t offset = 0; offset < text.size();) {
            vantiro::text::next_code_point(text, offset);
            boundaries.push_back(offset);
        }
        const std::size_t at = below(boundaries.size());
        const std::size_t start = boundaries[at];
        // Choosing the final boundary gives an empty range, so replace acts as an insert and erase
        // does nothing.
        const std::size_t end = at + 1 < boundaries.size() ? boundaries[at + 1] : start;
        const std::string& piece = pieces[below(pieces.size())];
        switch (below(3)) {
        case 0: text.replace(start, end - start, piece); break;
        case 1: text.insert(start, piece); break;
        default: text.erase(start, end - start); break;
        }
    }
    return text;
}

// Adds the five layout counters; a total of 1 after one accepted text shows that exactly one
// layout was counted.
long layoutTotal(const SexagesimalCounts& c) {
    return c.countNormal + c.countIntegerSeconds + c.countMinutesHundredths + c.countMinutesTenths +
           c.countIntegerMinutes;
}

TEST(SexagesimalPatterns, TheFirstMatchingLayoutDecides) {
    // Order matters because the first match decides: "12 34 56" fails the first layout, which
    // needs a decimal point, and matches the second.
    const Regex layouts[] = {
        Regex(R"(^\s*(\d{1,2})\s+(\d{1,2})\s+(\d{1,2}\.(\d*))\s*$)"),
        Regex(R"(^\s*(\d{1,2})\s+(\d{1,2})\s+(\d{1,2})\s*$)"),
        Regex(R"(^\s*(\d{1,2})\s+(\d{1,2}\.\d{2})\s*$)"),
        Regex(R"(^\s*(\d{1,2})\s+(\d{1,2}\.\d)\s*$)"),
        Regex(R"(^\s*(\d{1,2})\s+(\d{1,2})\s*$)"),
    };
    // Pointers to members in the same order as the layouts, so counters[k] is the counter for
    // layouts[k].
    long SexagesimalCounts::*const counters[] = {
        &SexagesimalCounts::countNormal,       &SexagesimalCounts::countIntegerSeconds,
        &SexagesimalCounts::countMinutesHundredths, &SexagesimalCounts::countMinutesTenths,
        &SexagesimalCounts::countIntegerMinutes};
    const std::vector<std::string> seeds{"12 34 56.789", " 1  2  3.4  ", "12 34 56", "12 34.56", "12 34.5",
                                         "12 34", "12 34 56.   "};
    std::mt19937 random(5);
    int matched = 0;
    for (int i = 0; i < 50'000; ++i) {
        std::string text = mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();  // "$" also matches before a final line feed; the layouts mean the end
        }
        int expected = -1;
        for (int layout = 0; layout < 5 && expected < 0; ++layout) {
            if (layouts[layout].matches(text)) {
                expected = layout;
            }
        }
        // Fresh counts each time so the chosen counter is exactly 1.
        SexagesimalCounts counts;
        try {
            checkSexagesimal(text, counts);
            ASSERT_GE(expected, 0) << "accepted: '" << text << "'";
            EXPECT_EQ(counts.*counters[expected], 1) << text;
            EXPECT_EQ(layoutTotal(counts), 1) << text;
            ++matched;
        } catch (const AdesError&) {
            EXPECT_EQ(expected, -1) << "refused: '" << text << "'";
        }
    }
    // Guards against mutations so harsh that the accepting path is barely exercised.
    EXPECT_GT(matched, 5'000);
}

TEST(SexagesimalPatterns, WhiteSpaceIsTheTextLayersSet) {
    SexagesimalCounts counts;
    // U+0085 leads, U+001F separates and U+3000 trails, all white space in the text layer; the
    // literal is split so that \x1f does not swallow the digits 34 into one hex escape.
    EXPECT_EQ(checkSexagesimal("\u008512\x1f" "34\u3000", counts).minutes, 34);
    EXPECT_EQ(counts.countIntegerMinutes, 1);
    EXPECT_THROW(checkSexagesimal("12\u200b34", counts), AdesError);  // ZERO WIDTH SPACE is not white space
}

TEST(DatePattern, MatchesExactlyTheQuotedLayout) {
    const Regex date(
        R"(^(?P<year>(?P<century>16|17|18|19|[2-9]\d)\d\d) (?P<month>0[1-9]|10|11|12) (?P<days>(?P<day>0[1-9]|[12]\d|30|31)\.(?P<fractional_day>\d+)) *$)");
    const std::vector<std::string> seeds{"2014 09 23.12345 ", "1600 01 01.5", "2020 12 31.99999999", "1999 10 30.1",
                                         "2000 02 29.0"};
    std::mt19937 random(9);
    int matched = 0;
    for (int i = 0; i < 50'000; ++i) {
        std::string text = mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        SexagesimalCounts counts;
        std::string message;
        try {
            sexDateToISO(text, counts);
        } catch (const AdesError& error) {
            message = error.what();
        }
        // Only messages with this prefix count as a refused layout; any other AdesError, from
        // checks after the layout, leaves the text counted as matching.
        const bool refusedLayout = message.starts_with("Invalid Sexagesimal string (date must be");
        EXPECT_EQ(date.matches(text), !refusedLayout) << "'" << text << "': " << message;
        matched += !refusedLayout;
    }
    EXPECT_GT(matched, 2'000);
}

}  // namespace
}  // namespace ades
