#pragma once
// Converts the JSON form of an ADES document (see jsonmapping) into XML.

#include <filesystem>
#include <string>

namespace ades {

// Reads `jsonfile` as text in `jsonencoding`, keeps the order of its object members, and
// writes the XML document, indented, with a declaration naming `xmlencoding` by its standard
// name (canonicalEncodingName), to `xmlfile` in that encoding (characters the encoding lacks
// become character references). Nothing is
// validated against a schema. Throws AdesError for text that is not valid in its encoding,
// JSON that does not parse or does not fit the mapping, and a file that cannot be read or
// written; the output file is not touched then. The text is read and the XML written a piece
// at a time (see jsontoxml_outline for the rare texts that are converted whole).
void jsontoxml(const std::filesystem::path& jsonfile, const std::filesystem::path& xmlfile,
               const std::string& jsonencoding = "utf-8", const std::string& xmlencoding = "utf-8");

}  // namespace ades
