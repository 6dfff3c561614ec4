#include "text/xml_escape.hpp"

#include <algorithm>

#include "text/utf8.hpp"

namespace vantiro::text {
namespace {

// The reference for a character that must be escaped, or nothing.
std::string_view text_reference(char c) noexcept {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '\r': return "&#13;";
        default: return {};
    }
}

std::string_view attribute_reference(char c) noexcept {
    switch (c) {
        case '"': return "&quot;";
        case '\n': return "&#10;";
        case '\t': return "&#9;";
        default: return text_reference(c);
    }
}

// Copies runs of characters that need no escape in one step; real texts rarely hold any other.
template <typename Reference>
void append_escaped(std::string& out, std::string_view text, Reference reference) {
    auto start = text.begin();
    const auto special = [&](char c) { return !reference(c).empty(); };
    for (auto found = std::find_if(start, text.end(), special); found != text.end();
         found = std::find_if(start, text.end(), special)) {
        out.append(start, found);
        out += reference(*found);
        start = found + 1;
    }
    out.append(start, text.end());
}

}  // namespace

std::optional<XmlTextFault> find_xml_text_fault(std::string_view text) noexcept {
    std::size_t position = 0;
    while (position < text.size()) {
        const auto byte = static_cast<unsigned char>(text[position]);
        if (byte >= 0x20 && byte < 0x80) {
            ++position;
            continue;
        }
        const std::size_t start = position;
        const char32_t c = next_code_point(text, position);
        if (c == kReplacementChar && position - start == 1) {  // a malformed byte, not U+FFFD itself
            return XmlTextFault{XmlTextFault::Kind::NotUtf8};
        }
        if (!is_xml_char(c)) {
            return XmlTextFault{XmlTextFault::Kind::Character, c};
        }
    }
    return std::nullopt;
}

void append_xml_text(std::string& out, std::string_view text) {
    append_escaped(out, text, text_reference);
}

void append_xml_attribute(std::string& out, std::string_view value) {
    append_escaped(out, value, attribute_reference);
}

}  // namespace vantiro::text
