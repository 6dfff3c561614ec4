#pragma once
// The toolkit's XML layer: reading XML, applying XSLT stylesheets, compiling XML Schemas and
// building element trees. libxml2 and libxslt do the work; this module adds the toolkit's
// conventions on top.

#include <optional>
#include <string>
#include <string_view>

#include "reference/xmlutility/ElementStack.hpp"
#include "reference/xmlutility/xmlutility_build.hpp"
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

}  // namespace ades
