#pragma once
// An input line a reader left out or changed, so that the caller can say so.

#include <cstddef>
#include <string>
#include <vector>

namespace vantiro {

struct SkippedLine {
    std::size_t line_number = 0;  // 1-based line of the input; 0 when the note names no line
    std::string reason;           // a complete English message, as the core's messages are
    std::string text;             // the input line as read (may be empty)
    // The lines this entry stands for: it and count - 1 later lines of the same reason, which a
    // reader that meets many of them counts here rather than listing each.
    std::size_t count = 1;

    friend bool operator==(const SkippedLine&, const SkippedLine&) = default;
};

using SkippedLines = std::vector<SkippedLine>;

}  // namespace vantiro
