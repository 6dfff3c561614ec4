#pragma once
// Which layout an 80-column line has: the hand-written equivalents of the patterns in
// line_patterns.hpp.

#include <optional>
#include <string_view>

#include "obs80/line_columns.hpp"

namespace vantiro::obs80 {

enum class LineKind { Optical, RadarFirst, RadarSecond, SatelliteSecond, RoverSecond };

struct HeaderLine {
    std::string_view keyword;
    std::string_view value;
};

// The keyword and value when headerRegex matches from the start of `line`.
std::optional<HeaderLine> match_header_line(std::string_view line) noexcept;

// The kind of data line whose pattern matches a line of 80 characters, tried in the order optical, radar
// first, radar second, satellite second, roving second; nothing when none matches.
std::optional<LineKind> match_data_line(const LineColumns& columns) noexcept;

}  // namespace vantiro::obs80
