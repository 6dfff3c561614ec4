#pragma once
// One observation line as the reader sees it: the first 80 characters, padded with blanks to
// 80, addressed by column number (1 to 80) whatever the UTF-8 length of its characters.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantiro {

class Obs80Line {
public:
    static constexpr std::size_t width = 80;

    explicit Obs80Line(std::string_view line);

    // Columns first to last, both counted from 1 and included.
    std::string_view columns(std::size_t first, std::size_t last) const noexcept;
    std::string_view column(std::size_t number) const noexcept { return columns(number, number); }

    // True when the line had more than 80 characters.
    bool truncated() const noexcept { return truncated_; }

    const std::string& padded() const noexcept { return padded_; }

private:
    std::size_t offset(std::size_t index) const noexcept { return ascii_ ? index : offsets_[index]; }

    std::string padded_;
    bool truncated_ = false;
    bool ascii_ = true;
    // Byte offset of every column (and of the end) when the line is not ASCII.
    std::array<std::uint16_t, width + 1> offsets_{};
};

}  // namespace vantiro
