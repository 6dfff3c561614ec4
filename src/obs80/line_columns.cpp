/*
 * Maps the 1-based character columns of one line to byte ranges of that same line, so field and
 * from return views without copying. In an ASCII line a column's byte offset is its index. Any
 * other line is decoded once in the constructor, which records where each character starts and its
 * code point.
 */
#include "obs80/line_columns.hpp"

#include "text/utf8.hpp"

namespace vantiro::obs80 {

LineColumns::LineColumns(std::string_view line) : line_(line), ascii_(text::is_ascii(line)) {
    if (ascii_) {
        return;
    }
    std::size_t offset = 0;
    while (offset < line.size()) {
        starts_.push_back(offset);
        characters_.push_back(text::next_code_point(line, offset));
    }
    // This end offset makes size() equal to starts_.size() - 1.
    starts_.push_back(line.size());
}

std::size_t LineColumns::byteOffset(std::size_t index) const noexcept {
    // An index past the last character gives the end of the line. This is how field(78, 85) on an
    // 80-character line comes back as columns 78-80.
    if (index >= size()) {
        return line_.size();
    }
    return ascii_ ? index : starts_[index];
}

std::string_view LineColumns::field(std::size_t first, std::size_t last) const noexcept {
    // Column 0 or a reversed range gives an empty view.
    if (first == 0 || last < first) {
        return {};
    }
    const std::size_t begin = byteOffset(first - 1);
    const std::size_t end = byteOffset(last);
    return line_.substr(begin, end - begin);
}

std::string_view LineColumns::from(std::size_t first) const noexcept {
    return first == 0 ? line_ : line_.substr(byteOffset(first - 1));
}

}  // namespace vantiro::obs80
