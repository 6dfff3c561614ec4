#pragma once
// What XML 1.0 can carry, and escaping character data for it. The forms are those of the
// common serialisers: "&", "<" and ">" always as entity references, CR as a character reference
// (so that it survives the parser's line-end normalisation), and in attribute values also the
// double quote, LF and tab.

#include <optional>
#include <string>
#include <string_view>

namespace vantiro::text {

// True for a character that XML 1.0 allows: tab, LF, CR, U+0020..U+D7FF, U+E000..U+FFFD and
// U+10000..U+10FFFF.
constexpr bool is_xml_char(char32_t c) noexcept {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// What keeps a text out of an XML document: bytes that are not UTF-8, or a character XML does
// not allow (`character` names it).
struct XmlTextFault {
    enum class Kind { NotUtf8, Character };
    Kind kind;
    char32_t character = 0;
};

// The first fault of `text`, or nothing when XML can carry all of it.
std::optional<XmlTextFault> find_xml_text_fault(std::string_view text) noexcept;

// True when XML can carry every character of `text`.
inline bool is_xml_text(std::string_view text) noexcept { return !find_xml_text_fault(text); }

// Appends `text` as the content of an element: "&", "<", ">" and CR escaped.
void append_xml_text(std::string& out, std::string_view text);

// append_xml_text and find_xml_text_fault in one pass: appends `text` escaped when XML can
// carry all of it, and gives nothing; otherwise gives its first fault, and `out` holds an
// unfinished part of the text, for the caller to cut off.
std::optional<XmlTextFault> append_checked_xml_text(std::string& out, std::string_view text);

// Appends `value` as an attribute value between double quotes (the quotes not included): "&",
// "<", ">", the double quote, LF, CR and tab escaped.
void append_xml_attribute(std::string& out, std::string_view value);

}  // namespace vantiro::text
