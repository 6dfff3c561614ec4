#pragma once
// What XML can carry: element and attribute names, and the characters of texts.

#include <string_view>
#include <utility>

namespace ades::xml {

// A tag "{namespace URI}local name" split into its parts; the URI is empty for a plain tag.
struct SplitTag {
    std::string_view namespaceUri;
    std::string_view localName;
};

// Throws XmlError unless `tag` is a valid element name, optionally preceded by a namespace
// URI in braces.
SplitTag checkedTag(std::string_view tag);

// Throws XmlError unless `name` is a valid attribute name (a plain or prefixed XML name).
void checkAttributeName(std::string_view name);

// Throws XmlError unless `text` is valid UTF-8 made only of characters XML allows (no NUL,
// no control characters other than tab, line feed and carriage return, no U+FFFE/U+FFFF).
void checkText(std::string_view text);

}  // namespace ades::xml
