#pragma once
// Whether a text holds a line break, by the same breaks as split_lines.

#include <string_view>

#include "text/lines.hpp"

namespace vantiro::text {

inline bool contains_line_break(std::string_view s) noexcept {
    LineCursor cursor(s);
    std::string_view first_line;
    return cursor.next(first_line) && first_line.size() != s.size();
}

}  // namespace vantiro::text
