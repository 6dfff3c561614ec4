/*
 * Compiles XML Schemas and checks element trees and files against them. XMLtoSchema copies a
 * tree's document, compiles it with errors captured from both the structured and the generic
 * channels, and keeps the copy and the schema together in one XmlSchema. validationErrors checks a
 * tree through a DocumentView, while validationErrorsOfFile plugs the same kind of validation
 * context into a streaming reading so that no tree is built. The assert forms join the messages
 * into one XmlError.
 */
#include "reference/xmlutility/xmlutility_schema.hpp"

#include <new>

#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmlutility/xmlutility_stream.hpp"
#include "reference/xmlutility/xmlutility_tree.hpp"
#include "reference/xmlutility/xmlutility_xslt.hpp"

namespace ades {

std::vector<std::string> XmlSchema::validationErrors(const ElementTree& document) const {
    const xml::DocumentView view(document);
    const xml::SchemaValidContextPtr context(xmlSchemaNewValidCtxt(schema_.get()));
    if (!context) {
        throw std::bad_alloc();
    }
    xml::ErrorCollector errors;
    xmlSchemaSetValidStructuredErrors(context.get(), &xml::ErrorCollector::receiveStructured,
                                      &errors);
    // xmlSchemaValidateDoc returns 0 when valid, a positive number when the document is invalid
    // and a negative one for an internal failure; the two fallbacks below keep the two kinds of
    // failure apart when no message arrived.
    const int outcome = xmlSchemaValidateDoc(context.get(), view.get());
    if (outcome == 0) {
        return {};
    }
    if (!errors.hasErrors()) {
        return {outcome > 0 ? "the document is not valid"
                            : "the validator failed with an internal error"};
    }
    return errors.errors();
}

std::vector<std::string> XmlSchema::validationErrorsOfFile(const std::filesystem::path& xmlFile) const {
    const xml::SchemaValidContextPtr context(xmlSchemaNewValidCtxt(schema_.get()));
    if (!context) {
        throw std::bad_alloc();
    }
    bool plugged = true;
    // The callback runs before the first node is read, so the validator sees the whole file;
    // readXMLThrough gives back only the validator's messages, since well-formedness problems are
    // thrown.
    std::vector<std::string> errors = readXMLThrough(xmlFile, [&](xmlTextReader* reader) {
        plugged = xmlTextReaderSchemaValidateCtxt(reader, context.get(), 0) == 0;
    });
    if (!plugged) {
        throw XmlError("the validator failed with an internal error");
    }
    // A reading can end invalid without any message; without this line an invalid file would count
    // as valid.
    if (errors.empty() && xmlSchemaIsValid(context.get()) == 0) {
        errors.push_back("the document is not valid");
    }
    return errors;
}

namespace {

// Joins the messages with line feeds, e.g. {"a", "b"} becomes "a\nb"; an empty list throws
// nothing.
void throwUnlessEmpty(const std::vector<std::string>& errors) {
    if (errors.empty()) {
        return;
    }
    std::string message;
    for (const std::string& error : errors) {
        if (!message.empty()) {
            message += '\n';
        }
        message += error;
    }
    throw XmlError(message);
}

}  // namespace

void XmlSchema::assertValid(const ElementTree& document) const { throwUnlessEmpty(validationErrors(document)); }

void XmlSchema::assertValidFile(const std::filesystem::path& xmlFile) const {
    throwUnlessEmpty(validationErrorsOfFile(xmlFile));
}

XmlSchema XMLtoSchema(const ElementTree& xmlTree) {
    const xml::DocumentView view(xmlTree);
    // The copy moves into the XmlSchema with the schema. Since schema_ is declared after
    // schemaDocument_, it is destroyed first, while its document still exists.
    xml::DocumentPtr document = xml::copyDocument(view.get());
    const xml::SchemaParserContextPtr context(xmlSchemaNewDocParserCtxt(document.get()));
    if (!context) {
        throw std::bad_alloc();
    }
    xml::ErrorCollector errors;
    xmlSchemaSetParserStructuredErrors(context.get(), &xml::ErrorCollector::receiveStructured,
                                       &errors);
    xml::SchemaPtr schema;
    {
        // Problems inside the schema's own definitions come through the generic channel.
        const xml::ScopedGenericErrorCapture capture(errors);
        schema.reset(xmlSchemaParse(context.get()));
    }
    if (!schema) {
        throw XmlError(errors.report("the document is not a usable XML Schema"));
    }
    return XmlSchema(std::move(document), std::move(schema));
}

XmlSchema XMLtoSchemaViaXSLT(const ElementTree& xmlTree, const ElementTree& xsltTree) {
    const XsltResult result = transformViaXSLT(xmlTree, xsltTree);
    // Parsing the serialised text, not the result tree, makes the schema exactly what the
    // stylesheet writes.
    return XMLtoSchema(parseXMLText(result.toString()));
}

}  // namespace ades
