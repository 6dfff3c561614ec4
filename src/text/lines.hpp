#pragma once
// Line splitting: breaks at LF, CR, CR LF (one break), U+000B, U+000C, U+001C, U+001D, U+001E,
// U+0085, U+2028 and U+2029. Breaks belong to no line; a final break does not start an empty
// last line; an empty text has no lines.

#include <cstddef>
#include <string_view>
#include <vector>

namespace vantiro::text {

std::vector<std::string_view> split_lines(std::string_view s);

// The number of line feeds (0x0A) in a text, eight bytes at a time: what line numbers of texts
// whose lines end in LF are counted by.
std::size_t count_line_feeds(std::string_view s) noexcept;

// Streaming form of split_lines: yields the same lines one at a time without allocating.
class LineCursor {
public:
    explicit LineCursor(std::string_view s) noexcept : rest_(s) {}
    // Stores the next line in `line` and returns true, or returns false at the end.
    bool next(std::string_view& line) noexcept;
    // Byte offset of the unread rest within the original text.
    std::size_t consumed(std::string_view original) const noexcept {
        return original.size() - rest_.size();
    }

private:
    std::string_view rest_;
};

}  // namespace vantiro::text
