#pragma once
// A small in-memory element, enough for the context part of an ADES document, and the helpers
// that read it. Observations are read as a stream and never become elements.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

struct XmlElement {
    std::string name;  // local name, without namespace or prefix
    std::string text;  // character data before the first child element, untrimmed
    std::vector<XmlElement> children;
    std::size_t line = 0;  // of the input, where its start tag ends (0 when not known)
};

// The name without its namespace: "obsBlock" for "{urn:ades}obsBlock" and for "a:obsBlock".
std::string_view _local_name(std::string_view name) noexcept;

// The element's leading text, trimmed.
std::string_view _text(const XmlElement& element) noexcept;

// The element's own text when that is not empty, else the non-empty texts of its direct
// children joined with single blanks.
std::string _context_text(const XmlElement& element);

// Whether `name` can name an element the writer writes: context names come from the input (a PSV
// group line may hold anything), and only those of letters, digits, "_", "-" and "." not opening
// with a digit, "-" or "." are written.
bool is_xml_element_name(std::string_view name) noexcept;

}  // namespace vantiro
