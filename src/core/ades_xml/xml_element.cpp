/*
 * Reads the small element tree of an ADES context: it strips namespace forms from names, gives
 * trimmed text, gathers text from one level down, and checks whether a name the writer would emit
 * is a legal element name.
 */
#include "core/ades_xml/xml_element.hpp"

#include <algorithm>

#include "text/whitespace.hpp"

namespace vantiro {

std::string_view _local_name(std::string_view name) noexcept {
    // A Clark-form "{uri}" goes first, then everything up to the first colon, so "{urn:ades}a:obs"
    // becomes "a:obs" and then "obs"; a brace never closed is left in place.
    if (name.starts_with('{')) {
        const auto closing = name.find('}');
        if (closing != std::string_view::npos) {
            name.remove_prefix(closing + 1);
        }
    }
    const auto colon = name.find(':');
    if (colon != std::string_view::npos) {
        name.remove_prefix(colon + 1);
    }
    return name;
}

std::string_view _text(const XmlElement& element) noexcept {
    return text::trim(element.text);
}

std::string _context_text(const XmlElement& element) {
    const std::string_view own = _text(element);
    if (!own.empty()) {
        return std::string(own);
    }
    std::string joined;
    // Only direct children are read; text nested deeper is not joined.
    for (const XmlElement& child : element.children) {
        const std::string_view child_text = _text(child);
        if (child_text.empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += child_text;
    }
    return joined;
}

bool is_xml_element_name(std::string_view name) noexcept {
    if (name.empty()) return false;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(name.front())) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

}  // namespace vantiro
