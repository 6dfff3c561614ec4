/*
 * Validates one XML file against the schema produced by running a stylesheet on the master
 * definition, with no report file or console output.
 */
#include "reference/validators/valades.hpp"

#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmlutility/xmlutility_schema.hpp"

namespace ades {

// Both data files are read and the schema is built before the candidate is touched, and
// assertValidFile throws on an invalid candidate.
void valades(const std::filesystem::path& adesmaster, const std::filesystem::path& xsltschema,
             const std::filesystem::path& xmlfile) {
    const ElementTree master = readXML(adesmaster);
    const ElementTree stylesheet = readXML(xsltschema);
    const XmlSchema schema = XMLtoSchemaViaXSLT(master, stylesheet);
    schema.assertValidFile(xmlfile);
}

}  // namespace ades
