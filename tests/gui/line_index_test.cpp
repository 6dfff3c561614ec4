// The line index of the large-text view, and the columns of a line.
#include "gui/line_index.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantiro::gui {
namespace {

// Checks LineIndex, which splits a text into lines, and the column helpers columns_of,
// spot_at_column and column_of_offset. Each case gives the byte offset where every line starts.
// The loop derives each line end and maps both ends back to their line. The column cases show a
// tab moving to the next multiple of 8 and a multi-byte UTF-8 character taking one column.
TEST(LineIndex, FindsEveryLineAsATextPaneShowsIt) {
    const struct {
        std::string text;
        std::vector<std::size_t> starts;
        std::size_t widest;
        bool plain;
    } cases[] = {
        {"", {0}, 0, true},
        {"abc", {0}, 3, true},
        {"abc\n", {0, 4}, 3, true},
        {"a\n\nlonger line\n", {0, 2, 3, 15}, 11, true},
        {"\t|x\nPrüfung", {0, 4}, 10, false},  // a tab to column 8, then two; ü is one column
    };
    for (const auto& expected : cases) {
        const LineIndex index(expected.text);
        ASSERT_EQ(index.line_count(), expected.starts.size()) << expected.text;
        for (std::size_t line = 0; line < expected.starts.size(); ++line) {
            EXPECT_EQ(index.line_start(line), expected.starts[line]) << expected.text;
            const std::size_t end = line + 1 < expected.starts.size() ? expected.starts[line + 1] - 1
                                                                      : expected.text.size();
            EXPECT_EQ(index.line_end(line), end) << expected.text;
            EXPECT_EQ(index.line_of(expected.starts[line]), line) << expected.text;
            // The newline's offset belongs to the line it ends, not to the next one.
            EXPECT_EQ(index.line_of(end), line) << expected.text;
        }
        EXPECT_EQ(index.widest_line_columns(), expected.widest) << expected.text;
        // Only the case with a tab and a ü expects plain() to be false.
        EXPECT_EQ(index.plain(), expected.plain) << expected.text;
    }
    // Even with no text there is one line, as in the "" case.
    EXPECT_EQ(LineIndex().line_count(), 1u);
}

TEST(LineIndex, ColumnsCountCodePointsAndTabStops) {
    const std::string line = "ab\tü€x";  // a b, tab to 8, ü at 8, € at 9, x at 10
    // x starts at column 10 and takes one column, so the line is 11 wide.
    EXPECT_EQ(columns_of(line), 11u);
    const struct {
        std::size_t column;
        std::size_t offset;
        std::size_t starts_at;
    } spots[] = {
        {0, 0, 0}, {2, 2, 2}, {5, 2, 2},  // inside the tab: the tab
        {8, 3, 8}, {9, 5, 9}, {10, 8, 10}, {11, 9, 11}, {40, 9, 11},
    };
    // ü takes bytes 3–4 and € bytes 5–7, so x is at byte 8; column 5 lies inside the tab spanning
    // 2–7 and yields the tab's offset 2, and column 40 is clamped to the end, offset 9 and column
    // 11.
    for (const auto& spot : spots) {
        const ColumnSpot found = spot_at_column(line, spot.column);
        EXPECT_EQ(found.offset, spot.offset) << spot.column;
        EXPECT_EQ(found.column, spot.starts_at) << spot.column;
        // For each character start, column_of_offset gives back the column that spot_at_column
        // found.
        EXPECT_EQ(column_of_offset(line, spot.offset), spot.starts_at) << spot.column;
    }
}

}  // namespace
}  // namespace vantiro::gui
