#include "text/xml_escape.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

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

// What a byte of element content asks for: nothing, its reference, or a look at the code point
// it begins (a control character or a byte beyond ASCII).
enum class TextByte : std::uint8_t { Plain, Escaped, Checked };

constexpr std::array<TextByte, 256> text_byte_table() {
    std::array<TextByte, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        const bool plain = (byte >= 0x20 && byte < 0x80) || byte == '\t' || byte == '\n';
        table[byte] = plain ? TextByte::Plain : TextByte::Checked;
    }
    for (const char escaped : {'&', '<', '>', '\r'}) table[static_cast<unsigned char>(escaped)] = TextByte::Escaped;
    return table;
}

constexpr std::array<TextByte, 256> kTextBytes = text_byte_table();

// The fault of the code point starting at `position`, which it moves past that code point.
std::optional<XmlTextFault> code_point_fault(std::string_view text, std::size_t& position) noexcept {
    const std::size_t start = position;
    const char32_t c = next_code_point(text, position);
    if (c == kReplacementChar && position - start == 1) {  // a malformed byte, not U+FFFD itself
        return XmlTextFault{XmlTextFault::Kind::NotUtf8};
    }
    if (!is_xml_char(c)) {
        return XmlTextFault{XmlTextFault::Kind::Character, c};
    }
    return std::nullopt;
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
        if (const std::optional<XmlTextFault> fault = code_point_fault(text, position)) return fault;
    }
    return std::nullopt;
}

std::optional<XmlTextFault> append_checked_xml_text(std::string& out, std::string_view text) {
    std::size_t run = 0;  // the start of the bytes not yet appended
    std::size_t position = 0;
    while (position < text.size()) {
        const char byte = text[position];
        const TextByte kind = kTextBytes[static_cast<unsigned char>(byte)];
        if (kind == TextByte::Plain) {
            ++position;
            continue;
        }
        out.append(text.data() + run, position - run);
        if (kind == TextByte::Escaped) {
            out += text_reference(byte);
            run = ++position;
            continue;
        }
        run = position;  // a character XML allows is appended as it is, with the run it starts
        if (const std::optional<XmlTextFault> fault = code_point_fault(text, position)) return fault;
    }
    out.append(text.data() + run, text.size() - run);
    return std::nullopt;
}

void append_xml_text(std::string& out, std::string_view text) {
    append_escaped(out, text, text_reference);
}

void append_xml_attribute(std::string& out, std::string_view value) {
    append_escaped(out, value, attribute_reference);
}

}  // namespace vantiro::text
