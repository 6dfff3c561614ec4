/*
 * Lays out a value in a fixed-width field. L, R and C pad with blanks counted in characters (UTF-8
 * length, not bytes). D hands alignment to align_decimal. finish measures the result in
 * characters, so width gives the actual layout, which exceeds l when the text does not fit.
 */
#include "reference/adesutility/adesutility_padding.hpp"

#include <optional>

#include "obs80/fixed_width.hpp"
#include "reference/AdesError.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

int characterCount(std::string_view s) {
    return static_cast<int>(vantiro::text::length(s));
}

void appendBlanks(std::string& out, int count) {
    // A negative count (text longer than the field) adds nothing, so the text is never cut.
    if (count > 0) {
        out.append(static_cast<std::size_t>(count), ' ');
    }
}

PaddedText finish(std::string text, int decimalColumn) {
    const int width = characterCount(text);
    return {std::move(text), width, decimalColumn};
}

PaddedText alignDecimal(std::string_view s, int l, int dpos) {
    if (dpos < 0) {
        throw AdesError("Illegal justification string D");
    }
    std::optional<vantiro::obs80::AlignedDecimal> aligned = vantiro::obs80::align_decimal(s, l, dpos);
    // align_decimal gives nothing for a string it cannot align, such as one with two points.
    if (!aligned) {
        throw AdesError("Illegal string " + std::string(s) + " for decimal value");
    }
    return finish(std::move(aligned->text), aligned->decimal_column);
}

}  // namespace

PaddedText applyPaddingAndJustification(std::string_view s, int l, std::string_view jtype, int dpos) {
    if (jtype == "D") {
        return alignDecimal(s, l, dpos);
    }
    const int surplus = l - characterCount(s);
    std::string text;
    if (jtype == "L") {
        text = s;
        appendBlanks(text, surplus);
    } else if (jtype == "R") {
        appendBlanks(text, surplus);
        text += s;
    } else if (jtype == "C") {
        // Halving rounds down, also for a negative surplus.
        const int before = surplus >= 0 ? surplus / 2 : (surplus - 1) / 2;
        appendBlanks(text, before);
        text += s;
        appendBlanks(text, surplus % 2 != 0 ? before + 1 : before);
    } else {
        throw AdesError("Illegal justification string " + std::string(jtype));
    }
    // For L, R and C, decimalColumn is dpos unchanged.
    return finish(std::move(text), dpos);
}

}  // namespace ades
