#pragma once
// The second reading of jsontoxml: the XML written as the JSON text is read, the same text that
// making the whole tree and writing it gives. The large elements of the outline are made member
// by member and written around their children; every other element is read whole, made, written
// and let go.

#include <istream>
#include <string>

#include "reference/json/jsontoxml_outline.hpp"
#include "reference/xmlutility/xmlutility_write.hpp"

namespace ades {

// Writes the XML of the JSON text of `input`, whose first reading gave `root` (not null), to
// `out`, and finishes it. Throws what making the tree throws (AdesError, XmlError) and what `out`
// throws.
void writeJsonAsXml(std::istream& input, const JsonOutline& root, XmlDocumentWriter& out);

}  // namespace ades
