#pragma once
// Laying values out in PSV columns without building a text per value: the same results as
// applyPaddingAndJustification, measured or appended straight into a line. The PSV writer
// lays out every value of a file twice, so this is its hot path and lives here inline; a
// value's shape is taken once and reused for each layout.

#include <algorithm>
#include <string>
#include <string_view>

namespace ades {

// What a layout needs to know of a value, in characters.
struct ValueShape {
    int length = 0;
    int integerLength = 0;  // before the first ".", or the whole value without one
    int points = 0;         // number of "."
};

inline ValueShape shapeOf(std::string_view value) noexcept {
    int length = 0;
    int integerLength = -1;
    int points = 0;
    for (const char c : value) {
        if (c == '.') {
            integerLength = points++ == 0 ? length : integerLength;
        }
        length += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;  // not a continuation byte
    }
    return {length, points == 0 ? length : integerLength, points};
}

struct LayoutExtent {
    int width = 0;          // characters the laid-out value takes
    int decimalColumn = 0;  // the decimal column the layout used
};

namespace layout_detail {

// The blanks before and after a value, and the decimal column used.
struct Padding {
    int before = 0;
    int after = 0;
    int decimalColumn = 0;
};

// Throw the AdesError of applyPaddingAndJustification.
[[noreturn]] void failJustification(std::string_view justification);
[[noreturn]] void failDecimalValue(std::string_view value);

inline Padding placeDecimal(std::string_view value, const ValueShape& shape, int width, int decimal) {
    if (decimal < 0) {
        failJustification("D");
    }
    if (shape.points > 1) {
        failDecimalValue(value);
    }
    const int fractionLength = shape.points == 1 ? shape.length - shape.integerLength - 1 : 0;
    Padding padding{decimal - 1 - shape.integerLength, 0, decimal};
    if (padding.before < 0) {
        padding.decimalColumn = decimal - padding.before;
        padding.before = 0;
    }
    const int rightPad = width - padding.decimalColumn - fractionLength;
    // Without a point the decimal column itself stays blank.
    padding.after = std::max(0, shape.points == 1 ? rightPad : rightPad + 1);
    return padding;
}

inline Padding place(std::string_view value, const ValueShape& shape, int width, std::string_view justification,
                     int decimal) {
    const int surplus = width - shape.length;
    switch (justification.size() == 1 ? justification.front() : '\0') {
    case 'D':
        return placeDecimal(value, shape, width, decimal);
    case 'L':
        return {0, std::max(0, surplus), decimal};
    case 'R':
        return {std::max(0, surplus), 0, decimal};
    case 'C': {
        // Halving rounds down, also for a negative surplus.
        const int before = surplus >= 0 ? surplus / 2 : (surplus - 1) / 2;
        const int after = surplus % 2 != 0 ? before + 1 : before;
        return {std::max(0, before), std::max(0, after), decimal};
    }
    default:
        failJustification(justification);
    }
}

}  // namespace layout_detail

// The width and decimal column of applyPaddingAndJustification(value, width, justification,
// decimal), for the value of shape `shape`. Throws the same AdesError as that function.
inline LayoutExtent measureLayout(std::string_view value, const ValueShape& shape, int width,
                                  std::string_view justification, int decimal) {
    const layout_detail::Padding padding = layout_detail::place(value, shape, width, justification, decimal);
    return {padding.before + shape.length + padding.after, padding.decimalColumn};
}

// Appends the text of applyPaddingAndJustification(value, width, justification, decimal), for
// the value of shape `shape`. Throws the same AdesError as that function.
inline void appendLayout(std::string& out, std::string_view value, const ValueShape& shape, int width,
                         std::string_view justification, int decimal) {
    const layout_detail::Padding padding = layout_detail::place(value, shape, width, justification, decimal);
    out.append(static_cast<std::size_t>(padding.before), ' ');
    out.append(value);
    out.append(static_cast<std::size_t>(padding.after), ' ');
}

}  // namespace ades
