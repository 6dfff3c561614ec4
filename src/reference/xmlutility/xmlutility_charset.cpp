/*
 * Checks what libxml2 is asked to store, so bad input surfaces as XmlError before any node is
 * touched. Names go through libxml2's own QName and NCName validators, and texts are walked code
 * point by code point.
 */
#include "reference/xmlutility/xmlutility_charset.hpp"

#include <cstdio>
#include <string>

#include <libxml/tree.h>

#include "reference/xmlutility/xmlutility_errors.hpp"
#include "text/utf8.hpp"
#include "text/xml_escape.hpp"

namespace ades::xml {
namespace {

std::string codePointName(char32_t c) {
    char buffer[16];
    // At least four hex digits are written: code point 0x1 gives "U+0001" and 0x1F600 gives
    // "U+1F600".
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

bool isValidName(std::string_view name, bool allowPrefix) {
    // libxml2 would see a name only up to its first NUL byte.
    if (name.empty() || name.find('\0') != std::string_view::npos) {
        return false;
    }
    // The copy supplies the terminating NUL that the libxml2 validators read up to; the validators
    // return 0 for a valid name.
    const std::string copy(name);
    const auto* raw = reinterpret_cast<const xmlChar*>(copy.c_str());
    return (allowPrefix ? xmlValidateQName(raw, 0) : xmlValidateNCName(raw, 0)) == 0;
}

}  // namespace

SplitTag checkedTag(std::string_view tag) {
    SplitTag split{{}, tag};
    // "{urn:x}obs" splits into the URI "urn:x" and the local name "obs". A tag with no leading
    // brace stays whole, and either way the local name must contain no colon.
    if (!tag.empty() && tag.front() == '{') {
        const std::size_t close = tag.find('}');
        if (close == std::string_view::npos) {
            throw XmlError("Invalid tag name '" + std::string(tag) + "'");
        }
        split.namespaceUri = tag.substr(1, close - 1);
        split.localName = tag.substr(close + 1);
        checkText(split.namespaceUri);
    }
    if (!isValidName(split.localName, false)) {
        throw XmlError("Invalid tag name '" + std::string(tag) + "'");
    }
    return split;
}

void checkAttributeName(std::string_view name) {
    if (!isValidName(name, true)) {
        throw XmlError("Invalid attribute name '" + std::string(name) + "'");
    }
}

void checkText(std::string_view text) {
    // Validity is checked first so that the loop below only walks complete sequences;
    // next_code_point moves position past each one.
    if (!vantiro::text::is_valid_utf8(text)) {
        throw XmlError("text is not valid UTF-8, which XML cannot carry");
    }
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t c = vantiro::text::next_code_point(text, position);
        if (!vantiro::text::is_xml_char(c)) {
            throw XmlError("text holds the character " + codePointName(c) +
                           ", which XML cannot carry");
        }
    }
}

}  // namespace ades::xml
