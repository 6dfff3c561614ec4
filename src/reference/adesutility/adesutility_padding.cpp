#include "reference/adesutility/adesutility_padding.hpp"

#include <algorithm>

#include "reference/AdesError.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

int characterCount(std::string_view s) {
    return static_cast<int>(vantiro::text::length(s));
}

void appendBlanks(std::string& out, int count) {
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
    const std::size_t point = s.find('.');
    if (point != std::string_view::npos && s.find('.', point + 1) != std::string_view::npos) {
        throw AdesError("Illegal string " + std::string(s) + " for decimal value");
    }
    const std::string_view integerPart = s.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : s.substr(point + 1);

    int leftPad = dpos - 1 - characterCount(integerPart);
    int decimalColumn = dpos;
    if (leftPad < 0) {
        decimalColumn = dpos - leftPad;
        leftPad = 0;
    }
    const int rightPad = l - decimalColumn - characterCount(fraction);

    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(l, 0)) + s.size());
    appendBlanks(text, leftPad);
    text += s;
    // Without a point the decimal column itself stays blank.
    appendBlanks(text, point == std::string_view::npos ? rightPad + 1 : rightPad);
    return finish(std::move(text), decimalColumn);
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
    return finish(std::move(text), dpos);
}

}  // namespace ades
