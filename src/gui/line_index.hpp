#pragma once
// Where each line of a large text starts, in one flat vector, and how wide the widest line is:
// what a view needs to show any line of the text at once. Lines end at LF; a text of n line
// feeds has n + 1 lines (the last one empty when the text ends with LF), as a text pane shows it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vantiro::gui {

// A tab advances to the next multiple of this many columns.
inline constexpr std::size_t TAB_COLUMNS = 8;

class LineIndex {
public:
    LineIndex();  // of the empty text: one empty line
    explicit LineIndex(std::string_view text);

    std::size_t line_count() const noexcept { return starts_.size(); }
    std::size_t text_size() const noexcept { return text_size_; }
    // Byte offset of the first character of `line`.
    std::size_t line_start(std::size_t line) const noexcept;
    // Byte offset just past the last character of `line`, before its LF.
    std::size_t line_end(std::size_t line) const noexcept;
    // The line that holds byte `offset` (the last line for the text's end).
    std::size_t line_of(std::size_t offset) const noexcept;
    // Columns of the widest line (a code point takes one column, a tab up to TAB_COLUMNS).
    std::size_t widest_line_columns() const noexcept { return widest_; }
    // Whether every line is printable ASCII, so that a line's column is its byte.
    bool plain() const noexcept { return plain_; }

private:
    // The low 32 bits of each line's start; wraps_ holds the first line of each further 4 GiB,
    // so that a text of any size costs four bytes a line.
    std::vector<std::uint32_t> starts_;
    std::vector<std::size_t> wraps_;
    std::size_t text_size_ = 0;
    std::size_t widest_ = 0;
    bool plain_ = true;
};

// Columns that `line` (without its LF) takes.
std::size_t columns_of(std::string_view line) noexcept;

// A character of a line: its byte offset in the line and the column it starts at.
struct ColumnSpot {
    std::size_t offset = 0;
    std::size_t column = 0;
};

// The character that covers `column` of `line` (a tab covers several), or the line's end when
// the line is narrower.
ColumnSpot spot_at_column(std::string_view line, std::size_t column) noexcept;
// The column at which the character at byte `offset` of `line` starts.
std::size_t column_of_offset(std::string_view line, std::size_t offset) noexcept;

}  // namespace vantiro::gui
