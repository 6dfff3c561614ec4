#pragma once
// XML Schemas: compiling them and validating element trees against them.

#include <filesystem>
#include <string>
#include <vector>

#include "reference/xmlutility/xmlutility_element.hpp"
#include "reference/xmlutility/xmlutility_handles.hpp"

namespace ades {

class XmlSchema {
public:
    XmlSchema(xml::DocumentPtr schemaDocument, xml::SchemaPtr schema) noexcept
        : schemaDocument_(std::move(schemaDocument)), schema_(std::move(schema)) {}

    // The validator's messages for `document` ("file:line:column: Element 'x': problem"),
    // empty when the document is valid.
    std::vector<std::string> validationErrors(const ElementTree& document) const;
    bool isValid(const ElementTree& document) const { return validationErrors(document).empty(); }
    // The same for the file `xmlFile`, checked while it is read through without building its
    // tree, so that memory does not grow with its size. Throws XmlError as readXML does when
    // it cannot be read or is not well-formed.
    std::vector<std::string> validationErrorsOfFile(const std::filesystem::path& xmlFile) const;
    // Throws XmlError carrying the validator's messages, one per line, unless valid.
    void assertValid(const ElementTree& document) const;
    void assertValidFile(const std::filesystem::path& xmlFile) const;

private:
    xml::DocumentPtr schemaDocument_;
    xml::SchemaPtr schema_;
};

// Compiles the XML Schema held by `xmlTree`. Throws XmlError when it is not a usable schema.
XmlSchema XMLtoSchema(const ElementTree& xmlTree);

// Transforms `xmlTree` with the stylesheet `xsltTree`, serialises the result to text, parses
// that text again and compiles it as a schema: the schema is exactly what the stylesheet
// writes, not the in-memory result tree.
XmlSchema XMLtoSchemaViaXSLT(const ElementTree& xmlTree, const ElementTree& xsltTree);

}  // namespace ades
