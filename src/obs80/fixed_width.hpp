#pragma once
// Laying a decimal value out in a fixed-width field with its point at a given column, as the
// magnitude (columns 66-70) and other decimal fields of the 80-column format are written.

#include <optional>
#include <string>
#include <string_view>

namespace vantiro::obs80 {

struct AlignedDecimal {
    std::string text;
    int decimal_column = 0;  // 1-based column the point went to
};

// Puts the point of `value` at column `point_column` (1-based, at least 0) of a field of `width`
// characters: blanks before the integer part and after the fraction as needed. An integer part
// too long for that moves the point right, and 0 puts it right after the integer part; a value
// without a point leaves the point's column blank. A value that does not fit comes back longer
// than `width`. Nothing when `value` holds more than one point.
std::optional<AlignedDecimal> align_decimal(std::string_view value, int width, int point_column);

}  // namespace vantiro::obs80
