#pragma once
// Laying a value out in a fixed-width field: left, right, centred, or with its decimal point
// at a given column.

#include <string>
#include <string_view>

namespace ades {

struct PaddedText {
    std::string text;
    int width = 0;          // length of text in characters
    int decimalColumn = 0;  // 1-based column of the decimal point ("D"), else dpos as passed in
};

// Pads `s` to `l` characters. `jtype` is "L", "R", "C" (an odd surplus puts the extra blank on
// the right) or "D" (the decimal point at column `dpos`; an integer part too long for that
// moves the point right, and dpos 0 puts it right after the integer part). A text that does
// not fit comes back longer than `l`. Throws AdesError for another `jtype`, for "D" with a
// negative `dpos`, and for "D" with a text holding more than one point.
PaddedText applyPaddingAndJustification(std::string_view s, int l, std::string_view jtype, int dpos = 0);

}  // namespace ades
