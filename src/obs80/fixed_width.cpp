/*
 * Places a decimal text in a field so that its point lands on a chosen column. Columns are counted
 * in characters with text::length rather than in bytes, so a multibyte character takes one column.
 * align_decimal pads on the left until the integer part ends just before the point column, and
 * pads on the right until the fraction fills the width.
 */
#include "obs80/fixed_width.hpp"

#include <algorithm>

#include "text/utf8.hpp"

namespace vantiro::obs80 {
namespace {

int character_count(std::string_view s) { return static_cast<int>(text::length(s)); }

void append_blanks(std::string& out, int count) {
    if (count > 0) {
        out.append(static_cast<std::size_t>(count), ' ');
    }
}

}  // namespace

std::optional<AlignedDecimal> align_decimal(std::string_view value, int width, int point_column) {
    const std::size_t point = value.find('.');
    if (point != std::string_view::npos && value.find('.', point + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view integer_part = value.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : value.substr(point + 1);

    // Example: "12.34" with width 8 and point_column 4 has an integer part of 2 characters, so
    // left_pad is 4-1-2 = 1. With "12345.6" left_pad is -2, and the point moves to column 6.
    int left_pad = point_column - 1 - character_count(integer_part);
    int decimal_column = point_column;
    if (left_pad < 0) {
        decimal_column = point_column - left_pad;
        left_pad = 0;
    }
    // This can be negative when the fraction runs past the width. append_blanks then adds nothing
    // and the text comes out longer than width. For "12.34" it is 8-4-2 = 2, which gives " 12.34
    // ".
    const int right_pad = width - decimal_column - character_count(fraction);

    AlignedDecimal aligned{std::string(), decimal_column};
    aligned.text.reserve(static_cast<std::size_t>(std::max(width, 0)) + value.size());
    append_blanks(aligned.text, left_pad);
    aligned.text += value;
    // Without a point the decimal column itself stays blank.
    append_blanks(aligned.text, point == std::string_view::npos ? right_pad + 1 : right_pad);
    return aligned;
}

}  // namespace vantiro::obs80
