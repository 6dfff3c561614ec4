#pragma once
// A small in-memory element, enough for the context part of an ADES document, and the helpers
// that read it. Observations are read as a stream and never become elements.

#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

struct XmlElement {
    std::string name;  // local name, without namespace or prefix
    std::string text;  // character data before the first child element, untrimmed
    std::vector<XmlElement> children;
};

// The name without its namespace: "obsBlock" for "{urn:ades}obsBlock" and for "a:obsBlock".
std::string_view _local_name(std::string_view name) noexcept;

// The element's leading text, trimmed.
std::string_view _text(const XmlElement& element) noexcept;

// The element's own text when that is not empty, else the non-empty texts of its direct
// children joined with single blanks.
std::string _context_text(const XmlElement& element);

}  // namespace vantiro
