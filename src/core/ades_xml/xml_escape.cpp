/*
 * Copies a value into XML output, escaping the four markup characters and refusing anything XML
 * 1.0 cannot carry. append_xml_escaped copies runs of plain ASCII in bulk and replaces each
 * special character with its entity. It decodes every other sequence as one UTF-8 code point and
 * copies it unchanged or throws ConversionError. ValuePlace lets the error message name the
 * element, and the attribute when there is one.
 */
#include "core/ades_xml/xml_escape.hpp"

#include <cstdio>

#include "core/errors.hpp"
#include "text/utf8.hpp"

namespace vantiro {
namespace {

bool is_plain_ascii(unsigned char byte) noexcept {
    // Printable ASCII without markup characters; control bytes and bytes from 0x80 up take the
    // slower path below.
    return byte >= 0x20 && byte < 0x80 && byte != '&' && byte != '<' && byte != '>' && byte != '"';
}

bool is_xml_char(char32_t cp) noexcept {
    // The XML 1.0 Char set: surrogates, U+FFFE, U+FFFF and C0 controls other than tab, LF and CR
    // are excluded.
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

struct ValuePlace {
    std::string_view element;
    std::string_view attribute;

    std::string describe() const {
        if (attribute.empty()) {
            return "the text of <" + std::string(element) + ">";
        }
        return "the " + std::string(attribute) + " attribute of <" + std::string(element) + ">";
    }
};

[[noreturn]] void fail_not_xml(const ValuePlace& place, std::string_view problem) {
    throw ConversionError("Cannot write ADES XML: " + place.describe() + " " + std::string(problem) +
                          ", which XML 1.0 does not allow.");
}

[[noreturn]] void fail_character(const ValuePlace& place, char32_t cp) {
    char code[16];
    // At least four hex digits, so control byte 0x1 is reported as "U+0001".
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    fail_not_xml(place, std::string("contains the character ") + code);
}

// The replacement character is allowed; a malformed sequence that decodes to it is not.
bool is_encoded_replacement_char(std::string_view value, std::size_t start, std::size_t end) noexcept {
    return value.substr(start, end - start) == "\xEF\xBF\xBD";
}

}  // namespace

void append_xml_escaped(std::string& out, std::string_view value, std::string_view element,
                        std::string_view attribute) {
    const ValuePlace place{element, attribute};
    std::size_t position = 0;
    while (position < value.size()) {
        std::size_t run_end = position;
        while (run_end < value.size() && is_plain_ascii(static_cast<unsigned char>(value[run_end]))) {
            ++run_end;
        }
        // Emits the whole plain run in one append, then deals with the byte that ended it.
        out.append(value, position, run_end - position);
        position = run_end;
        if (position == value.size()) {
            break;
        }

        const unsigned char byte = static_cast<unsigned char>(value[position]);
        switch (byte) {
            case '&': out += "&amp;"; ++position; continue;
            case '<': out += "&lt;"; ++position; continue;
            case '>': out += "&gt;"; ++position; continue;
            case '"': out += "&quot;"; ++position; continue;
            default: break;
        }

        const std::size_t start = position;
        // next_code_point moves position past the sequence, so start..position is the encoded span
        // that is copied unchanged below.
        const char32_t cp = text::next_code_point(value, position);
        // Malformed input decodes to the replacement character, so only a real U+FFFD, written as
        // its three bytes, passes this check.
        if (cp == text::kReplacementChar && !is_encoded_replacement_char(value, start, position)) {
            fail_not_xml(place, "contains bytes that are not UTF-8");
        }
        if (!is_xml_char(cp)) {
            fail_character(place, cp);
        }
        out.append(value, start, position - start);
    }
}

}  // namespace vantiro
