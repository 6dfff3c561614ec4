#pragma once
// The first reading of xmltojson: what the JSON form of a large element needs to know before its
// children come (children of one name gather in one array, at the place of the first of them,
// so how many there are and in which order the names first occur decide where each goes).
//
// Only elements with more than a given number of descendants are outlined; the others are small
// enough to be read whole when the second reading meets them.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reference/json/xmltojson_reader.hpp"

namespace ades {

struct XmlOutline {
    struct Group {
        std::string name;  // as the JSON form spells it ("prefix:local")
        std::size_t count = 0;
    };
    // The names of the child elements in the order each first occurs, with how many there are.
    std::vector<Group> groups;
    // Whether the element carries its text: some of it is not white space.
    bool keepsText = false;
    // The outlines of the large children, by their position among the child elements.
    std::vector<std::pair<std::size_t, std::unique_ptr<XmlOutline>>> largeChildren;
};

// Reads `reader` through (a well-formed document, else XmlError) and gives the outline of its root
// element, or nothing when the root has no more than `largeDescendants` descendants. Throws the
// error of an excessive entity expansion for a document of `textSize` bytes as readXML does.
std::unique_ptr<XmlOutline> outlineXml(DecodedXmlReader& reader, const std::string& name, std::size_t textSize,
                                       std::size_t largeDescendants);

}  // namespace ades
