#pragma once
// Laying values out in PSV columns without building a text per value: the same results as
// applyPaddingAndJustification, measured or appended straight into a line. The PSV writer
// lays out every value of a file two or three times, so this is its hot path; a value's shape
// is taken once and reused for each layout.

#include <string>
#include <string_view>

namespace ades {

// What a layout needs to know of a value, in characters.
struct ValueShape {
    int length = 0;
    int integerLength = 0;  // before the first ".", or the whole value without one
    int points = 0;         // number of "."
};

// Inline: it runs for every value, and a call would hand the small result back through memory.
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

// The width and decimal column of applyPaddingAndJustification(value, width, justification,
// decimal), for the value of shape `shape`. Throws the same AdesError as that function.
LayoutExtent measureLayout(std::string_view value, const ValueShape& shape, int width,
                           std::string_view justification, int decimal);

// Appends the text of applyPaddingAndJustification(value, width, justification, decimal), for
// the value of shape `shape`. Throws the same AdesError as that function.
void appendLayout(std::string& out, std::string_view value, const ValueShape& shape, int width,
                  std::string_view justification, int decimal);

}  // namespace ades
