#pragma once
// Reading an XML file through, node after node, without building its tree, so that a file of
// any size takes the same memory: for checks of a whole file. The parser settings are
// readXML's (no network, no DTD loading, no entity substitution).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <libxml/xmlreader.h>

namespace ades {

// The messages of the checks plugged into a reading ("file:line: Element 'x': problem").
using CheckMessages = std::vector<std::string>;

// Reads `xmlFile` through. `plugIn`, when given, is called with the reader before the first
// node, to plug in a validator; the messages of such checks are given back. Throws XmlError
// when the file cannot be read or is not well-formed, with the first problem, as readXML does.
CheckMessages readXMLThrough(const std::filesystem::path& xmlFile,
                             const std::function<void(xmlTextReader* reader)>& plugIn = {});

}  // namespace ades
