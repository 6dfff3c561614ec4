#pragma once
// Prints an XML file as an indented element tree.

#include <filesystem>
#include <ostream>

namespace ades {

// Reads `xmlFile` and writes one line per element to `out`, the root at depth 0: 2·depth + 1
// blanks, the tag ("{namespace}name" for a name in a namespace), then ": TEXT" when the
// element's text is not only white space and ": {'name': 'value', ...}" when it has
// attributes. The children of an `optical` element are listed instead as "TAG = TEXT" lines
// one level deeper, after the line "OPTICAL ELEMENT LIST FOUND", and not visited further.
// Throws XmlError when the file cannot be read or is not well-formed.
void readxmlpy(const std::filesystem::path& xmlFile, std::ostream& out);

}  // namespace ades
