#pragma once
// The columns of one 80-column line, numbered from 1 and counted in characters. ASCII lines,
// nearly all real ones, are read byte by byte; other lines go through their code points.

#include <cstddef>
#include <string_view>
#include <vector>

namespace vantiro::obs80 {

class LineColumns {
public:
    explicit LineColumns(std::string_view line);

    // The number of characters.
    std::size_t size() const noexcept { return ascii_ ? line_.size() : starts_.size() - 1; }

    // The character in `column`, or U+0000 past the end.
    char32_t at(std::size_t column) const noexcept {
        if (column == 0 || column > size()) {
            return U'\0';
        }
        return ascii_ ? static_cast<char32_t>(static_cast<unsigned char>(line_[column - 1])) : characters_[column - 1];
    }

    // Columns `first` to `last`, both included, cut at the end of the line.
    std::string_view field(std::size_t first, std::size_t last) const noexcept;
    // Column `first` to the end of the line.
    std::string_view from(std::size_t first) const noexcept;

    std::string_view line() const noexcept { return line_; }

private:
    std::size_t byteOffset(std::size_t index) const noexcept;  // of the character at 0-based index

    std::string_view line_;
    bool ascii_;
    std::vector<std::size_t> starts_;  // byte offsets of every character and of the end (non-ASCII)
    std::vector<char32_t> characters_;
};

}  // namespace vantiro::obs80
