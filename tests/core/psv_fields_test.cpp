#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/psv/ades_record.hpp"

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
