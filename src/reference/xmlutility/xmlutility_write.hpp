#pragma once
// Writing element trees as XML text.

#include <filesystem>
#include <string>

#include "reference/xmlutility/xmlutility_element.hpp"

namespace ades {

// The tree as XML text in `encoding`: an XML declaration with version "1.0" and the encoding
// name exactly as given, then the elements pretty-printed (one element per line, two blanks of
// indentation per level, text-only elements on one line, empty elements self-closing).
// Throws XmlError for an encoding the library does not know.
std::string toXMLString(const ElementTree& tree, const std::string& encoding = "UTF-8");

// Writes toXMLString(tree, encoding) to `file`. The text goes to a temporary file beside it
// that replaces `file` only when complete, so a failure never leaves a partial file.
void writeXML(const ElementTree& tree, const std::filesystem::path& file,
              const std::string& encoding = "UTF-8");

}  // namespace ades
