/*
 * Computes the blanks before and after a value for a column of given width, justification and
 * decimal column. place picks the rule by the single justification letter, with placeDecimal
 * handling "D". measureLayout adds that padding to the value's length, and appendLayout writes the
 * same padding around the value, so both agree. A value longer than its column gets no padding and
 * overflows it, which is how measured widths grow.
 */
#include "reference/xmltopsv_layout.hpp"

#include <algorithm>
#include <utility>

#include "reference/AdesError.hpp"

namespace ades {
namespace {

// The blanks before and after a value.
struct Padding {
    int before = 0;
    int after = 0;
    int decimalColumn = 0;
};

// The failures live apart from the layout arithmetic, which runs for every value of a file.
[[noreturn]] void failJustification(std::string_view justification) {
    throw AdesError("Illegal justification string " + std::string(justification));
}

[[noreturn]] void failDecimalValue(std::string_view value) {
    throw AdesError("Illegal string " + std::string(value) + " for decimal value");
}

Padding placeDecimal(std::string_view value, const ValueShape& shape, int width, int decimal) {
    if (decimal < 0) {
        failJustification("D");
    }
    if (shape.points > 1) {
        failDecimalValue(value);
    }
    const int fractionLength = shape.points == 1 ? shape.length - shape.integerLength - 1 : 0;
    // Example: "12.5" (length 4, integer part 2) in width 6 at decimal 4 gets 1 blank before and 1
    // after, placing the point in column 4; "123.5" at decimal 3 gives -1 before, so the decimal
    // column moves to 4.
    Padding padding{decimal - 1 - shape.integerLength, 0, decimal};
    if (padding.before < 0) {
        padding.decimalColumn = decimal - padding.before;
        padding.before = 0;
    }
    // Without a point, "42" in that column gets rightPad 2 plus 1, so 3 blanks after.
    const int rightPad = width - padding.decimalColumn - fractionLength;
    // Without a point the decimal column itself stays blank.
    padding.after = std::max(0, shape.points == 1 ? rightPad : rightPad + 1);
    return padding;
}

// The single letter of a justification, or 0 for any other text.
char justificationLetter(std::string_view justification) noexcept {
    return justification.size() == 1 ? justification.front() : '\0';
}

Padding place(std::string_view value, const ValueShape& shape, int width, std::string_view justification,
              int decimal) {
    const int surplus = width - shape.length;
    switch (justificationLetter(justification)) {
    case 'D':
        return placeDecimal(value, shape, width, decimal);
    case 'L':
        return {0, std::max(0, surplus), decimal};
    case 'R':
        return {std::max(0, surplus), 0, decimal};
    case 'C': {
        // Halving rounds down, also for a negative surplus.
        const int before = surplus >= 0 ? surplus / 2 : (surplus - 1) / 2;
        // An odd surplus puts the extra blank after: 5 gives 2 before and 3 after, while -3 gives
        // -2 and -1, both clamped to 0.
        const int after = surplus % 2 != 0 ? before + 1 : before;
        return {std::max(0, before), std::max(0, after), decimal};
    }
    default:
        failJustification(justification);
    }
}

}  // namespace

LayoutExtent measureLayout(std::string_view value, const ValueShape& shape, int width,
                           std::string_view justification, int decimal) {
    const Padding padding = place(value, shape, width, justification, decimal);
    return {padding.before + shape.length + padding.after, padding.decimalColumn};
}

void appendLayout(std::string& out, std::string_view value, const ValueShape& shape, int width,
                  std::string_view justification, int decimal) {
    const Padding padding = place(value, shape, width, justification, decimal);
    out.append(static_cast<std::size_t>(padding.before), ' ');
    out.append(value);
    out.append(static_cast<std::size_t>(padding.after), ' ');
}

}  // namespace ades
