#pragma once
// The toolkit's XML layer: reading XML, applying XSLT stylesheets, compiling XML Schemas and
// building element trees. libxml2 and libxslt do the work; this module adds the toolkit's
// conventions on top.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reference/xmlutility/ElementStack.hpp"
#include "reference/xmlutility/xmlutility_element.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmlutility/xmlutility_schema.hpp"
#include "reference/xmlutility/xmlutility_write.hpp"
#include "reference/xmlutility/xmlutility_xslt.hpp"

namespace ades {

// The empty text for an absent or empty text, otherwise the text trimmed of white space.
std::string regularizeWhiteSpace(std::optional<std::string_view> text);

struct TagText {
    std::string tag;
    std::string text;
};
struct TagTextTail {
    std::string tag;
    std::string text;
    std::string tail;
};

// The element's tag and its regularised text (and tail).
TagText getElementTagText(const Element& element);
TagTextTail getElementTagTextTail(const Element& element);

// A new element that belongs to no tree. Its text is set only when `text` is present and not
// empty, its tail likewise, so an element made with an empty text is written as an empty
// element. Throws XmlError for a tag, attribute or text that XML cannot carry.
Element newElement(std::string_view tag, std::optional<std::string_view> text = std::nullopt,
                   const Attributes& attrib = {},
                   std::optional<std::string_view> tail = std::nullopt);

// newElement(tag, value) for every pair, in order; repeated tags are kept.
std::vector<Element> makeElementList(
    const std::vector<std::pair<std::string, std::string>>& pairs);

// A tree whose root is `element` itself (not a copy).
ElementTree makeTree(const Element& element);

}  // namespace ades
