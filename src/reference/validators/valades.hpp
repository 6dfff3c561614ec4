#pragma once
// Validates an ADES XML file against the schema that a chosen stylesheet generates from a
// chosen master definition.

#include <filesystem>

namespace ades {

// Reads `adesmaster` and the stylesheet `xsltschema`, generates the schema, reads `xmlfile`
// and validates it. Writes nothing and has no report file. Throws XmlError when a file cannot
// be read or is not well-formed, when the stylesheet gives no usable schema, and when the
// candidate is invalid (with the validator's messages).
void valades(const std::filesystem::path& adesmaster, const std::filesystem::path& xsltschema,
             const std::filesystem::path& xmlfile);

}  // namespace ades
