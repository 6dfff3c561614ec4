#pragma once
// Which layout an 80-column line has, under the toolkit's names; the rules are those of
// obs80/line_kind.

#include <optional>
#include <string_view>

#include "obs80/line_kind.hpp"
#include "reference/mpc80col/mpc80col_columns.hpp"

namespace ades {

using LineKind = vantiro::obs80::LineKind;
using HeaderLine = vantiro::obs80::HeaderLine;

// The keyword and value when headerRegex matches from the start of `line`.
inline std::optional<HeaderLine> matchHeaderLine(std::string_view line) noexcept {
    return vantiro::obs80::match_header_line(line);
}

// The kind of data line whose pattern matches a line of 80 characters; nothing when none does.
inline std::optional<LineKind> matchDataLine(const LineColumns& columns) noexcept {
    return vantiro::obs80::match_data_line(columns);
}

}  // namespace ades
