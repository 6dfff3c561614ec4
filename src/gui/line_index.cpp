/*
 * Indexes a text in one pass: memchr finds each LF, each line start is kept as its low 32 bits,
 * wraps_ records the line at which each further 4 GiB begins, and the widest line is measured in
 * columns. line_start rebuilds a full offset from those two vectors, and line_end and line_of
 * build on it. The free column functions share walk, which skips UTF-8 continuation bytes and
 * moves a tab to the next multiple of TAB_COLUMNS.
 */
#include "gui/line_index.hpp"

#include <algorithm>
#include <cstring>

namespace vantiro::gui {

namespace {

constexpr std::size_t WRAP_BITS = 32;

bool is_continuation_byte(char byte) noexcept {
    // A byte of the form 10xxxxxx continues a UTF-8 sequence and starts no column.
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// Printable ASCII, and line feeds when `line_feeds` allows them: one byte, one column. One pass
// without early exit, which the compiler can vectorise.
bool is_plain(std::string_view text, bool line_feeds = false) noexcept {
    unsigned char outside = 0;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        // Sets the bit for any byte below 0x20, other than an allowed LF, or above 0x7E.
        outside |= static_cast<unsigned char>(((value < 0x20U) && !(line_feeds && value == '\n')) ||
                                              value > 0x7EU);
    }
    return outside == 0;
}

std::size_t next_tab_stop(std::size_t column) noexcept {
    // Column 3 goes to 8; column 8 goes to 16.
    return (column / TAB_COLUMNS + 1) * TAB_COLUMNS;
}

// Calls `visit(offset, column, next_column)` for each character of `line` in turn until it
// returns true, and gives that character's spot; else the line's end and its width.
template <typename Visit>
ColumnSpot walk(std::string_view line, Visit visit) noexcept {
    std::size_t column = 0;
    for (std::size_t offset = 0; offset < line.size(); ++offset) {
        if (is_continuation_byte(line[offset])) {
            continue;
        }
        const std::size_t next = line[offset] == '\t' ? next_tab_stop(column) : column + 1;
        if (visit(offset, column, next)) {
            return {offset, column};
        }
        column = next;
    }
    return {line.size(), column};
}

}  // namespace

LineIndex::LineIndex() : starts_{0} {}

LineIndex::LineIndex(std::string_view text)
    : text_size_(text.size()), plain_(is_plain(text, true)) {
    starts_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    while (true) {
        // Pushes the number of the line about to be stored once for each 4 GiB boundary its start
        // has passed, so wraps_[k] is the first line starting at or past (k + 1) << 32.
        while ((start >> WRAP_BITS) > wraps_.size()) {
            wraps_.push_back(starts_.size());
        }
        starts_.push_back(static_cast<std::uint32_t>(start));
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        const std::size_t end =
            found == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        const std::string_view line = text.substr(start, end - start);
        // In a plain text a line's bytes are its columns, so walk runs only on lines holding other
        // bytes.
        widest_ = std::max(widest_, plain_ || is_plain(line) ? line.size() : columns_of(line));
        if (found == nullptr) {
            break;
        }
        start = end + 1;
    }
}

std::size_t LineIndex::line_start(std::size_t line) const noexcept {
    const auto wrap = static_cast<std::size_t>(
        std::upper_bound(wraps_.begin(), wraps_.end(), line) - wraps_.begin());
    return (wrap << WRAP_BITS) | starts_[line];
}

std::size_t LineIndex::line_end(std::size_t line) const noexcept {
    // A line other than the last ends one byte before the next line's start, at its LF.
    return line + 1 < line_count() ? line_start(line + 1) - 1 : text_size_;
}

std::size_t LineIndex::line_of(std::size_t offset) const noexcept {
    // The last line that starts at or before `offset`.
    std::size_t low = 0;
    std::size_t high = line_count();
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (line_start(middle) <= offset) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

std::size_t columns_of(std::string_view line) noexcept {
    return walk(line, [](std::size_t, std::size_t, std::size_t) { return false; }).column;
}

ColumnSpot spot_at_column(std::string_view line, std::size_t column) noexcept {
    // For a tab at column 0, any column from 0 to 7 gives offset 0.
    return walk(line, [column](std::size_t, std::size_t, std::size_t next) { return next > column; });
}

std::size_t column_of_offset(std::string_view line, std::size_t offset) noexcept {
    return walk(line, [offset](std::size_t at, std::size_t, std::size_t) { return at >= offset; })
        .column;
}

}  // namespace vantiro::gui
