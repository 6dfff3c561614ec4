#pragma once
// Building elements and trees that belong to no document yet.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reference/xmlutility/xmlutility_element.hpp"

namespace ades {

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
