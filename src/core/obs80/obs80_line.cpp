/*
 * Obs80Line keeps the first 80 code points of a line, padded with blanks to 80 code points, and
 * maps column numbers to byte offsets. For an ASCII line, column n starts at byte n-1 and
 * `offsets_` stays unused. Otherwise the constructor records the start byte of every code point,
 * plus the end, in `offsets_`, and `columns` slices through that table.
 */
#include "core/obs80/obs80_line.hpp"

#include "text/utf8.hpp"

namespace vantiro {

Obs80Line::Obs80Line(std::string_view line) {
    // A line of at most 80 bytes cannot hold more than 80 code points, so it is kept whole without
    // counting.
    const std::size_t end = line.size() <= width ? line.size() : text::byte_offset(line, width);
    truncated_ = end < line.size();
    const std::string_view kept = line.substr(0, end);
    ascii_ = text::is_ascii(kept);
    // The padding brings the kept text to 80 code points, not 80 bytes.
    const std::size_t blanks = width - (ascii_ ? kept.size() : text::length(kept));
    padded_.reserve(kept.size() + blanks);
    padded_.assign(kept);
    padded_.append(blanks, ' ');
    if (ascii_) {
        return;
    }
    std::size_t position = 0;
    for (std::size_t index = 0; index < width; ++index) {
        // At most 80 code points of up to four bytes each fit within uint16_t offsets.
        offsets_[index] = static_cast<std::uint16_t>(position);
        text::next_code_point(padded_, position);
    }
    offsets_[width] = static_cast<std::uint16_t>(position);
}

std::string_view Obs80Line::columns(std::size_t first, std::size_t last) const noexcept {
    // Columns are counted from 1, so column `first` starts at offset `first - 1`, and the slice
    // ends where column `last + 1` would start.
    const std::size_t begin = offset(first - 1);
    return std::string_view(padded_).substr(begin, offset(last) - begin);
}

}  // namespace vantiro
