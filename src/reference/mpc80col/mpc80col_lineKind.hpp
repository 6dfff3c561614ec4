#pragma once
// Which layout an 80-column line has: the hand-written equivalents of the patterns in
// mpc80col_patterns.hpp.

#include <optional>
#include <string_view>

#include "reference/mpc80col/mpc80col_columns.hpp"

namespace ades {

enum class LineKind { Optical, RadarFirst, RadarSecond, SatelliteSecond, RoverSecond };

struct HeaderLine {
    std::string_view keyword;
    std::string_view value;
};

// The keyword and value when headerRegex matches from the start of `line`.
std::optional<HeaderLine> matchHeaderLine(std::string_view line) noexcept;

// The kind of data line whose pattern matches a line of 80 characters, tried in the order optical, radar
// first, radar second, satellite second, roving second; nothing when none matches.
std::optional<LineKind> matchDataLine(const LineColumns& columns) noexcept;

}  // namespace ades
