#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/psv/ades_record.hpp"
#include "text/utf8.hpp"

namespace vantiro {
namespace {

using Fields = std::vector<std::string>;

TEST(SplitPsvFields, SplitsAtPipesHonouringLeadingQuotes) {
    struct Case {
        const char* name;
        std::string line;
        Fields expected;
    };
    const Case cases[] = {
        {"padded names trimmed", " permID | obsTime |ra| dec ", {"permID", "obsTime", "ra", "dec"}},
        {"trailing pipe gives empty field", "a|b|", {"a", "b", ""}},
        {"two pipes in a row", "a||b", {"a", "", "b"}},
        {"quoted pipe stays in the field", "a|\"x|y\"|b", {"a", "x|y", "b"}},
        {"doubled quote inside quotes", "\"say \"\"hi\"\"\"|b", {"say \"hi\"", "b"}},
        {"quote in the middle is ordinary", "ab\"c|d", {"ab\"c", "d"}},
        {"quote after a blank is ordinary", " \"x|y\"", {"\"x", "y\""}},
        {"text after the closing quote is kept", "\"ab\"cd\"e|f", {"abcd\"e", "f"}},
        {"open quote takes the rest of the line", "a|\"b|c", {"a", "b|c"}},
        {"two quoted fields", "\"a|b\"|x|\"c\"\"d\" |e", {"a|b", "x", "c\"d", "e"}},
        {"quoted field trimmed after unquoting", "\" x \"|y", {"x", "y"}},
        {"empty quoted field", "\"\"|y", {"", "y"}},
        {"unicode white space trimmed", "\u00a0a\u3000|b", {"a", "b"}},
        {"single pipe", "|", {"", ""}},
        {"empty line", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_psv_fields(c.line), c.expected) << c.name;
    // Splitting into the fields of the line before gives the same, whatever that line held.
    Fields reused = {"stale", "a much longer stale field", "\"", "y", "z", "w", "v"};
    for (const Case& c : cases) {
        split_psv_fields(c.line, reused);
        EXPECT_EQ(reused, c.expected) << c.name << " (into the fields of the line before)";
    }
    // As views, into the line or the one buffer of unquoted fields, both reused line after line.
    std::vector<std::string_view> views = {"stale"};
    std::string unquoted = "stale";
    for (const Case& c : cases) {
        split_psv_fields(c.line, views, unquoted);
        EXPECT_EQ(Fields(views.begin(), views.end()), c.expected) << c.name << " (as views)";
    }
}

// Lines are split eight bytes at a time: every case again after a first field of every length
// up to two words, ASCII and not, so that each delimiter, quote and blank falls at every place of
// a word. The split also tells whether the line is ASCII.
TEST(SplitPsvFields, SplitsTheSameAtEveryPlaceOfAWord) {
    const std::pair<std::string, Fields> cases[] = {
        {" permID | obsTime |ra| dec ", {"permID", "obsTime", "ra", "dec"}},
        {"a||b|", {"a", "", "b", ""}},
        {"a|\"x|y\"|b", {"a", "x|y", "b"}},
        {"ab\"c|\" d\"\"\"|", {"ab\"c", "d\"", ""}},
        {"\u00a0a\u3000|\xC3\xA9|\t", {"a", "\xC3\xA9", ""}},
        {"\"open|quote", {"open|quote"}},
        {"no delimiter", {"no delimiter"}},
    };
    std::vector<std::string_view> views;
    std::string unquoted;
    for (const std::string_view unit : {std::string_view("x"), std::string_view("\xC3\xA9")}) {
        std::string first;
        for (int length = 0; length <= 16; ++length, first += unit) {
            for (const auto& [rest, rest_fields] : cases) {
                const std::string line = first + "|" + rest;
                Fields expected = {first};
                expected.insert(expected.end(), rest_fields.begin(), rest_fields.end());
                const PsvLineScan scan = split_psv_fields(line, views, unquoted);
                EXPECT_EQ(Fields(views.begin(), views.end()), expected) << line;
                EXPECT_EQ(scan.ascii, text::is_ascii(line)) << line;
            }
        }
    }
}

TEST(IsPsvColumnHeader, NeedsObsTimeAndRaOrDecInAnyCase) {
    EXPECT_TRUE(_is_psv_column_header({"permID", "obsTime", "ra"}));
    EXPECT_TRUE(_is_psv_column_header({"OBSTIME", "DEC"}));
    EXPECT_TRUE(_is_psv_column_header({"ob\u017ftime", "Ra"}));  // long s folds to s
    EXPECT_FALSE(_is_psv_column_header({"obsTime", "mag"}));
    EXPECT_FALSE(_is_psv_column_header({"433", "2024-01-01T00:00:00Z", "10.5", "-3.2"}));
    EXPECT_FALSE(_is_psv_column_header({}));
}

}  // namespace
}  // namespace vantiro
